/*
 * Lets the player pick a captain from a tree of options in which each choice decides what the next
 * level offers. levels_ holds the index taken at each of the four levels, and chooseLevels walks
 * the tree from those indices. The arrows change one index and randomize draws all four; both end
 * in updateMenu, which brings the indices into range and redraws. accept stores the name and look
 * in the GameManager and opens the ship builder.
 */
#include "classes/menus/CrewCreatorMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/RenamePanel.h"
#include "classes/menus/ShipBuilderMenu.h"

namespace halvane {

namespace {

constexpr int kBackgroundDepth = -1000;

}  // namespace

bool CrewCreatorMenu::init() {
    if (!LayoutScreen::init()) return false;
    if (Sprite* background = addCoveringBackground(this, kBackgroundDepth)) background->setVertexZ(kBackgroundDepth);
    // Bindings are registered before the layout is read, and dressLayout uses the bound members
    // only after it. The options have to be loaded before randomize walks them.
    bindLayout();
    Node* root = readLayout("CrewCreatorMenu", CrewCreatorMenuLoader::loader());
    scaleNodes({root}, exactFactor());
    addChild(root);
    options_ = loadPropertyList("captain-options.plist");
    dressLayout();
    randomize();
    return true;
}

void CrewCreatorMenu::bindLayout() {
    bindMembers({
        {"crewBg", crewBg_},
        {"bodySprite", bodySprite_},
        {"headSprite", headSprite_},
        {"nameLabel", nameLabel_},
        {"genderLabel", levels_[kGender].label},
        {"skinLabel", levels_[kSkin].label},
        {"hairLabel", levels_[kThird].label},
        {"colorLabel", levels_[kFourth].label},
        {"randomizeMenuItem", randomizeItem_},
        {"randomizeNameMenuItem", randomizeNameItem_},
    });
    // The layout numbers its buttons from 1 and levels_ counts from 0, so leftButton3 belongs to
    // kThird.
    for (int level = 0; level < kLevelCount; ++level) {
        bindMembers({{formatText("leftButton%d", level + 1), levels_[level].leftButton},
                     {formatText("rightButton%d", level + 1), levels_[level].rightButton}});
    }
    bindSelectors({
        {"prevItem:", [this](Node* sender) { prevItem(sender); }},
        {"nextItem:", [this](Node* sender) { nextItem(sender); }},
        {"accept:", [this](Node* sender) { accept(sender); }},
        {"decline:", [this](Node* sender) { decline(sender); }},
        {"randomizeAction",
         [this] {
             playSound("left_right_arrow");
             randomize();
         }},
        {"randomizeName:", [this] { randomizeName(); }},
    });
}

void CrewCreatorMenu::dressLayout() {
    scaleNodes({crewBg_, bodySprite_, headSprite_, nameLabel_}, contentScale());
    for (const Level& level : levels_) scaleNodes({level.label, level.leftButton, level.rightButton}, contentScale());
    scaleNodes({randomizeNameItem_}, contentScale() * 2);

    setLabel(nameLabel_, name_);
    nameBox_ = replaceLabelWithNameBox(this, nameLabel_, "Touch To Rename", kLongestCrewName);
    labelMenuItem(randomizeItem_, "RANDOMIZE",
                  {.scale = contentScale(), .font = fonts::kMedium, .labelOffset = buttonLabelOffset(0)});
}

// A level's choices are the keys of a dictionary or, at the leaf, the texts of an array. The
// choice is looked up in its original case and only the copy in level.choice is lowered. An empty
// level gets index 0 and count 0 without calling pick, so pick can rely on a count of at least 1.
void CrewCreatorMenu::chooseLevels(const std::function<int(int, int)>& pick) {
    Value node = options_;
    for (Level& level : levels_) {
        const std::vector<std::string> choices = node.isDict() ? node.keys() : node.asStrings();
        level.count = static_cast<int>(choices.size());
        level.index = choices.empty() ? 0 : pick(level.index, level.count);
        const std::string choice = choices.empty() ? "" : choices[level.index];
        level.choice = lowercaseString(choice);
        node = node[choice];
    }
}

void CrewCreatorMenu::randomize() {
    chooseLevels([](int /*index*/, int count) { return static_cast<int>(randomIndex(count)); });
    updateMenu();
}

void CrewCreatorMenu::step(const Node* arrow, int by) {
    const int level = arrow ? arrow->getTag() - 1 : -1;
    if (level < 0 || level >= kLevelCount) return;
    // The index may leave its range here, as updateMenu wraps it: with 4 choices, 3 + 1 becomes 0
    // and 0 - 1 becomes 3.
    levels_[level].index += by;
    updateMenu();
}

void CrewCreatorMenu::updateMenu() {
    // Every level is checked, not just the one stepped, because a change higher up can shorten the
    // lists below: index 5 of 6 hair choices falls back to 0 under a skin that has 4.
    chooseLevels([](int index, int count) { return index >= count ? 0 : index < 0 ? count - 1 : index; });

    const auto showCount = [](const Level& level, const char* format) {
        setLabel(level.label, formatText(format, level.index + 1, level.count));
    };
    // The third and fourth levels mean different things for each gender, so their captions change
    // with it.
    const bool male = getGender() == "male";
    setLabel(levels_[kGender].label, getGender());
    showCount(levels_[kSkin], "Skin %d/%d");
    showCount(levels_[kThird], male ? "Hair Color %d/%d" : "Hair Style %d/%d");
    showCount(levels_[kFourth], male ? "Facial Hair %d/%d" : "Hair Color %d/%d");
    showCaptain(bodySprite_, headSprite_, getGender(), getLook());
}

std::string CrewCreatorMenu::getLook() const {
    // Nothing separates the third and fourth choices: "a", "b" and "c" give "a_bc". The result
    // picks the head shown and is also stored as the captain's skin.
    return formatText("%s_%s%s", levels_[kSkin].choice, levels_[kThird].choice, levels_[kFourth].choice);
}

void CrewCreatorMenu::randomizeName() {
    // The gender is told by its index here, so the female entry has to come first among the keys.
    name_ = randomName(levels_[kGender].index == 0 ? HVGlobals::humanFemaleNames : HVGlobals::humanMaleNames);
    setLabel(nameLabel_, name_);
    if (nameBox_) nameBox_->setText(name_);
}

void CrewCreatorMenu::accept(Node* sender) {
    LayoutScreen::accept(sender);
    name_ = nameBox_ ? nameBox_->getText() : "";
    // An empty name, or a missing name box, is replaced by a random name of the chosen gender
    // before anything is stored.
    if (name_.empty()) randomizeName();

    GameManager* game = GameManager::sharedManager();
    game->setCaptainName(name_);
    game->setCaptainGender(getGender());
    game->setCaptainRace("human");
    game->setCaptainSkin(getLook());
    Director::shared().pushScene(ShipBuilderMenu::scene());
}

void CrewCreatorMenu::decline(Node* sender) {
    LayoutScreen::decline(sender);
    dismiss();
}

}  // namespace halvane
