/*
 * Shows one crew member on three tabs and lets the player rename them and choose a skill item for
 * each department. setCrewMember only stores whom to show; updateMenu copies their data into the
 * bound labels and pictures, and is called again after each change. Skill items carry a tag that
 * encodes department and level, which leads from a touched item to its skill's name and back to
 * the crew member's setter. A skill's detail panel and the rename panel cover the screen: while
 * one is open, accept and decline act on it instead of leaving.
 */
#include "classes/menus/CrewDetailsMenu.h"

#include "classes/characters/CrewMember.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/objects/HVRoom.h"

namespace halvane {
namespace {

constexpr float kAssignmentWidth = 150;
constexpr float kDescriptionWidth = 184;
constexpr float kSkillsNameWidth = 114;

constexpr int kLevelsPerItem = 10;
constexpr float kTopLevel = 100;
constexpr float kItemScale = 2;
constexpr float kItemPadding = 15;
constexpr int kUnknownItemOpacity = 50;
constexpr Point kListOrigin{2, 2};
constexpr float kListHeight = 172;
// A new list is slid so that the crew member's own level shows, this far into the clipped height.
constexpr float kStartingLevelDepth = 1 / 1.5f;
constexpr float kMinimumSlide = 15;
constexpr int kListTouchPriority = -1024;

/// How one skill line is reached on a crew member.
struct Department {
    const char* kind;
    AssignmentType type;
    float HVResource::*level;
    const std::string& (CrewMember::*getItem)() const;
    void (CrewMember::*setItem)(std::string);
};

// The position in this table is also the index into lines_ and the upper part of every skill tag,
// so the order here has to match wherever a line is named by number. The member pointers let one
// loop read and write all three departments.
constexpr Department kDepartments[CrewDetailsMenu::kLineCount] = {
    {"tac", kAssignmentTac, &HVResource::tac, &CrewMember::getSkillTac, &CrewMember::setSkillTac},
    {"sci", kAssignmentSci, &HVResource::sci, &CrewMember::getSkillSci, &CrewMember::setSkillSci},
    {"eng", kAssignmentEng, &HVResource::eng, &CrewMember::getSkillEng, &CrewMember::setSkillEng},
};

// Tags run through one department's items before the next begins. With ten items to a line, tag 12
// would be the third item of the second department: "sci", level 30, and so "skills_sci_30". There
// is no range check, so the tag must be one that rebuildSkillList gave out.
const Department& departmentOfTag(int tag) {
    return kDepartments[tag / CrewDetailsMenu::kItemsPerLine];
}

int levelOfTag(int tag) {
    return (tag % CrewDetailsMenu::kItemsPerLine + 1) * kLevelsPerItem;
}

std::string skillNameOfTag(int tag) {
    return formatText("skills_%s_%02d", departmentOfTag(tag).kind, levelOfTag(tag));
}

/// Hides the sprite for an empty item name.
void showSkillIcon(Sprite* sprite, const std::string& item) {
    showNodes({sprite}, !item.empty());
    if (!item.empty()) showPicture(sprite, formatText("%s_off.png", item));
}

/// The mark between two items, with the level of the one below it. Without a level it only pads the list's end.
MenuItem* makeSpacer(const Department& department, std::optional<int> level = {}) {
    auto* spacer = MenuItemSprite::createWithPictures(formatText("skills_spacer_%s.png", department.kind), {}, {});
    if (!level) {
        // Made invisible rather than left out, so that it still takes up its space in the list.
        spacer->setOpacity(0);
        return spacer;
    }
    const float width = spacer->getContentSize().width;
    BitmapLabel* label =
        addLabel(spacer->getNormalImage(), formatText("%02d", *level), fonts::kMediumShadow, {width / 2, 0}, 1);
    label->setWidth(width);
    label->setAlignment(TextAlignment::Center);
    return spacer;
}

GameManager::CrewList& crew() {
    return GameManager::sharedManager()->getCrewMembers();
}

}  // namespace

// ---- Building the screen

bool CrewDetailsMenu::init() {
    if (!LayoutScreen::init()) return false;
    // Both sets of bindings are registered before the layout is read, while scaling and the skill
    // lists wait until afterwards because they work on the bound nodes. If no layout comes back,
    // those steps are skipped and init still succeeds.
    bindLayout();
    bindTabs();
    if (Node* root = readLayout("CrewDetailsMenu", CrewDetailsMenuLoader::loader())) {
        addChild(root);
        addCoveringBackground(root, -1);
        scaleLayout();
        makeSkillLists();
    }
    showAccept(false);
    return true;
}

void CrewDetailsMenu::bindLayout() {
    bindMembers({
        {"defaultPanel", defaultPanel_},
        {"crewTypeNames", crewTypeNames_},
        {"prevMenuItem", prevItem_},
        {"nextMenuItem", nextItem_},
        {"infoMenuItem", infoItem_},
        {"skillsMenuItem", skillsItem_},
        {"contrabandMenuItem", contrabandItem_},
        {"editNameMenuItem", editNameItem_},
        {"skillDetailPanel", detail_.panel},
        {"skillDetailSprite", detail_.box},
        {"skillDetailTopStripSprite", detail_.topStrip},
        {"skillDetailTitleLabel", detail_.title},
        {"skillDetailBriefLabel", detail_.brief},
        {"skillDetailDescLabel", detail_.description},
    });
    bindSelectors({
        {"prevItem:", [this](Node* sender) { prevItem(sender); }},
        {"nextItem:", [this](Node* sender) { nextItem(sender); }},
        {"editName:", [this] { editName(); }},
        {"menuAction:", [this](Node* item) { menuAction(item); }},
    });
}

void CrewDetailsMenu::bindTabs() {
    bindMembers({
        {"infoPanel", info_.panel},
        {"nameBox", info_.nameBox},
        {"infoNameLabel", info_.name},
        {"raceBox", info_.raceBox},
        {"infoRaceLabel", info_.race},
        {"rankBox", info_.rankBox},
        {"infoRankTitleLabel", info_.rankTitle},
        {"infoRankXpLabel", info_.rankXp},
        {"infoRankXpBarBg", info_.rankXpBarBg},
        {"infoXPLabel", info_.xp},
        {"infoXPMaxLabel", info_.xpMax},
        {"roomAssignmentBox", info_.assignmentBox},
        {"infoAssignmentLabel", info_.assignment},
        {"infoAssignmentSprite", info_.roomIcon},
        {"infoAssignmentBgSprite", info_.roomIconBg},
        {"infoSkillSprite", info_.skillIcon},
        {"infoSkillBgSprite", info_.skillIconBg},
        {"infoCrewPhotoBox", info_.photoBox},
        {"infoBodySprite", info_.portrait.body},
        {"infoHeadSprite", info_.portrait.head},
        {"skillsPanel", skills_.panel},
        {"skillsNameLabel", skills_.name},
        {"skillsCrewPhotoBox1", skills_.photoBox},
        {"skillsBodySprite", skills_.portrait.body},
        {"skillsHeadSprite", skills_.portrait.head},
        {"contrabandPanel", contrabandPanel_},
        {"comingSoonLabel", comingSoonLabel_},
    });
    for (std::size_t line = 0; line < kLineCount; ++line) {
        // The layout's names hold the department with a capital, so "tac" binds infoTacLevelLabel,
        // skillsTacLevelLabel, skillsTacBox and skillsTacSkill.
        const std::string kind = capitalized(kDepartments[line].kind);
        bindMembers({
            {formatText("info%sLevelLabel", kind), lines_[line].infoLevel},
            {formatText("skills%sLevelLabel", kind), lines_[line].skillsLevel},
            {formatText("skills%sBox", kind), lines_[line].box},
            {formatText("skills%sSkill", kind), lines_[line].chosenItem},
        });
    }
}

void CrewDetailsMenu::scaleLayout() {
    // The three boxes are listed by hand, so another department would have to be added here as
    // well as to kDepartments.
    scaleNodes(
        {infoItem_, skillsItem_, contrabandItem_, info_.raceBox, info_.rankBox, info_.nameBox, info_.assignmentBox,
         info_.photoBox, skills_.photoBox, lines_[0].box, lines_[1].box, lines_[2].box, comingSoonLabel_},
        largeScale());
    scaleNodes({prevItem_, nextItem_}, uiScale());
    scaleNodes({detail_.box}, 2 * largeScale());
    wrapLabel(info_.assignment, kAssignmentWidth);
    wrapLabel(detail_.description, kDescriptionWidth);
    wrapLabel(skills_.name, kSkillsNameWidth);
    if (skills_.name) skills_.name->setAlignment(TextAlignment::Center);
}

void CrewDetailsMenu::makeSkillLists() {
    // Higher than any list can slide, so that each comes to rest showing its lowest levels.
    constexpr Point kSlidToTheBottom{0, 10000};
    for (SkillLine& line : lines_) {
        // A line without a box gets no list, which is why rebuildSkillList and getSkillItem check
        // for null.
        if (!line.box) continue;
        line.list = SlidingMenu::create();
        line.list->setMinimumTouchLengthToSlide(kMinimumSlide);
        line.list->setTouchPriority(kListTouchPriority);
        line.list->setClippingEnabled(true);
        line.list->setPosition(kSlidToTheBottom);
        line.box->addChild(line.list);
    }
}

// Changes nothing on the screen by itself: onEnter shows the member, and a change made later needs
// updateMenu after it, as in stepCrew.
void CrewDetailsMenu::setCrewMember(CrewMember* member) {
    crewMember_ = member;
}

void CrewDetailsMenu::onEnter() {
    LayoutScreen::onEnter();
    updateMenu();
    showSelected(infoItem_, true);
    tutorialManager_->setIsActive(false);
    AVManager::sharedManager()->playMusic("build_crewdetail_menu.mp3", kLoopMusic);
}

// ---- Showing the crew member

void CrewDetailsMenu::updateMenu() {
    if (!crewMember_) return;
    setLabel(info_.name, crewMember_->fullName());
    setLabel(skills_.name, crewMember_->fullName());
    setLabel(info_.race, crewMember_->getRaceName());
    updateRank();
    updateAssignment();
    updateCrewPhotoWithGender(crewMember_->getGender(), crewMember_->getSkin(), crewMember_->getUniform());
    for (std::size_t line = 0; line < kLineCount; ++line) {
        // Rounded down, so that 29.9 reads 29 and agrees with makeSkillItem, which keeps the level
        // 30 item disabled until 30 is reached.
        const int level = static_cast<int>(std::floor(crewMember_->getSkillLevels().*kDepartments[line].level));
        setLabel(lines_[line].infoLevel, formatText("%d", level));
        setLabel(lines_[line].skillsLevel, formatText("%d", level));
        // The lists are rebuilt only while their tab is selected. Choosing the tab calls
        // updateMenu too, so they are filled by the time they are seen.
        if (skillsItem_ && skillsItem_->isSelected()) rebuildSkillList(line);
    }
    if (crew().size() == 1) showNodes({prevItem_, nextItem_}, false);
}

void CrewDetailsMenu::updateRank() {
    const Value& ranks = GameManager::sharedManager()->getRanks();
    const std::size_t rank = crewMember_->getCurrentRank();
    const int xp = static_cast<int>(crewMember_->xp());
    // The second number is the experience the next rank asks for, as in 045/100. Without such a
    // figure, as at the top rank, the member's own experience is the fallback, and 250 reads
    // 250/250.
    setLabel(info_.rankXp, formatText("%03d/%03d", xp, ranks.at(rank + 1)["xp"].asInt(xp)));
    setLabel(info_.rankTitle, ranks.at(rank)["name"].asString("UNKNOWN RANK"));
}

void CrewDetailsMenu::updateAssignment() {
    const HVRoom* room = crewMember_->getRoomAssignment();
    setLabel(info_.assignment, room ? room->getName() : "Unassigned");
    showNodes({info_.roomIcon, info_.roomIconBg}, room != nullptr);
    // Hidden first, because the loop below shows the skill's icon only if the room's department
    // matches and the member has an item for it. Otherwise the icon of the member shown before
    // would stay.
    showNodes({info_.skillIcon, info_.skillIconBg}, false);
    if (!room) return;

    const std::string kind = crewMember_->assignmentTypeName();
    showPicture(info_.roomIcon, room->getIconFilename());
    showPicture(info_.roomIconBg, formatText("assign_icon_bg_%s.png", kind));
    for (const Department& department : kDepartments) {
        const std::string& item = (*crewMember_.*department.getItem)();
        if (department.type != room->getAssignmentType() || item.empty()) continue;
        showSkillIcon(info_.skillIcon, item);
        showPicture(info_.skillIconBg, formatText("name_icon_bg_%s.png", kind));
        showNodes({info_.skillIconBg}, true);
    }
}

void CrewDetailsMenu::updateCrewPhotoWithGender(const std::string& gender, const std::string& skin,
                                                const std::string& uniform) {
    // A member without a uniform is drawn in white, and the skin "white_gray" borrows the head of
    // "white_white". Both tabs' portraits are set here so that they always agree.
    const std::string outfit = crewOutfit(uniform.empty() ? "white" : uniform);
    const std::string head = skin == "white_gray" ? "white_white" : skin;
    info_.portrait.show(gender, head, outfit);
    skills_.portrait.show(gender, head, outfit);
}

// Replaces every item of one line, so that the chosen icon and the enabled items follow the crew
// member's present state. Levels are added from the lowest up, each item followed by the spacer
// that bears its level, with an invisible spacer at either end.
void CrewDetailsMenu::rebuildSkillList(std::size_t line) {
    const Department& department = kDepartments[line];
    showSkillIcon(lines_[line].chosenItem, (*crewMember_.*department.getItem)());
    SlidingMenu* list = lines_[line].list;
    if (!list) return;

    const float level = crewMember_->getSkillLevels().*department.level;
    list->removeAllChildren();
    list->addChild(makeSpacer(department));
    for (int place = 0; place < kItemsPerLine; ++place) {
        const int tag = static_cast<int>(line) * kItemsPerLine + place;
        list->addChild(makeSkillItem(tag, level), 0, tag);
        list->addChild(makeSpacer(department, levelOfTag(tag)));
    }
    list->addChild(makeSpacer(department));

    list->alignItemsVertically(kItemPadding, true);
    const Size size = list->getContentSize();
    list->setBoundaryRect({kListOrigin, Size(size.width, kListHeight)});
    if (!std::exchange(listPositioned_, true)) {
        // Puts the member's level about 115 above the bottom of the clipped 172, for a list placed
        // by its middle. With a list 1000 high and level 30 this is 500 - 300 + 114.7 = 314.7; the
        // level lies 200 below the middle, so at 114.7. Later rebuilds skip this step and leave
        // the list where the player slid it.
        list->setPosition(
            {0, size.height * 0.5f - level / kTopLevel * size.height + kListHeight * kStartingLevelDepth});
    }
    // Has to follow the boundary and the position, since it is what brings a list parked at 10000
    // back into view.
    list->fixPosition();
}

MenuItem* CrewDetailsMenu::makeSkillItem(int tag, float level) {
    const std::string name = skillNameOfTag(tag);
    MenuItem* item = nullptr;
    // A skill missing from the data still takes a place, as a faint, disabled picture without a
    // handler, so the levels above it keep their positions.
    if (GameManager::sharedManager()->getSkills().has(name)) {
        item = MenuItemSprite::createWithPictures(name + "_off.png", name + "_on.png", name + "_grey.png",
                                                  [this](MenuItem* sender) { menuSkillsAction(sender); });
        item->setEnabled(static_cast<int>(level) >= levelOfTag(tag));
    } else {
        item = MenuItemSprite::createWithPictures("skills_eng_10_grey.png", {}, {});
        item->setOpacity(kUnknownItemOpacity);
        item->setEnabled(false);
    }
    item->setScale(kItemScale);
    return item;
}

// Finds no item until the skills tab has been shown, as the items are made by rebuildSkillList.
// Each rebuild removes the old ones, so a result should not be kept across updateMenu.
MenuItem* CrewDetailsMenu::getSkillItem(int tag) const {
    const SlidingMenu* list = lines_.at(static_cast<std::size_t>(tag / kItemsPerLine)).list;
    return list ? list->getChildByTag<MenuItem>(tag) : nullptr;
}

// ---- Input

bool CrewDetailsMenu::isCovered() const {
    return isShown(detail_.panel) || isOpen(renameOverlay_);
}

void CrewDetailsMenu::prevItem(Node* sender) {
    if (isCovered()) return;
    LayoutScreen::prevItem(sender);
    stepCrew(false);
}

void CrewDetailsMenu::nextItem(Node* sender) {
    if (isCovered()) return;
    LayoutScreen::nextItem(sender);
    stepCrew(true);
}

void CrewDetailsMenu::stepCrew(bool forwards) {
    const GameManager::CrewList& members = crew();
    if (members.empty()) return;
    // Somebody who is not in the list has the index just past its end, and so steps to either end.
    const auto index =
        static_cast<std::size_t>(std::find(members.begin(), members.end(), crewMember_.get()) - members.begin());
    // Both ends wrap. Of three members, index 2 steps forwards to 0, and index 0 steps back to 3 -
    // 1 = 2; swapping 0 for the size before subtracting keeps the unsigned index from going below
    // zero. Index 3, for somebody not in the list, gives 0 or 2.
    const std::size_t next = index + 1 < members.size() ? index + 1 : 0;
    const std::size_t previous = (index > 0 ? index : members.size()) - 1;
    setCrewMember(members[forwards ? next : previous]);
    updateMenu();
}

void CrewDetailsMenu::menuAction(Node* tabItem) {
    if (isCovered()) return;
    const auto showIfChosen = [tabItem](Tab tab, Node* panel, MenuItem* item) {
        showNodes({panel}, tabItem->getTag() == tab);
        showSelected(item, tabItem->getTag() == tab);
    };
    // The tabs are marked before updateMenu runs, because it looks at the skills tab's selection
    // to decide whether to build the lists. The sender must not be null, and its tag has to be one
    // of the Tab values.
    showIfChosen(kTabInfo, info_.panel, infoItem_);
    showIfChosen(kTabSkills, skills_.panel, skillsItem_);
    showIfChosen(kTabContraband, contrabandPanel_, contrabandItem_);
    playSound("left_right_arrow");
    updateMenu();
}

void CrewDetailsMenu::menuSkillsAction(MenuItem* item) {
    if (isCovered()) {
        item->selected();
        return;
    }
    // Kept for accept, which turns the tag back into the department and the name to store.
    // Touching an item only opens its description; the crew member is unchanged until then.
    selectedSkillTag_ = item->getTag();
    if (const Value& skill = GameManager::sharedManager()->getSkills()[skillNameOfTag(selectedSkillTag_)]) {
        setLabel(detail_.title, skill["title"].asString());
        setLabel(detail_.brief, skill["bonus_info"].asString());
        setLabel(detail_.description, skill["description"].asString());
        showPicture(detail_.topStrip,
                    formatText("research_detailbox_%s_top.png", departmentOfTag(selectedSkillTag_).kind));
        setSkillDetailOpen(true);
    }
    playSound("left_right_arrow");
}

void CrewDetailsMenu::setSkillDetailOpen(bool open) {
    showNodes({detail_.panel}, open);
    // The arrows come back only if there is somebody to step to, the same rule by which updateMenu
    // hides them for a crew of one.
    showNodes({prevItem_, nextItem_}, !open && crew().size() > 1);
    showNodes({infoItem_, skillsItem_, contrabandItem_, editNameItem_}, !open);
    // The accept button is there only to take the skill being described; with the panel closed it
    // is hidden again.
    showAccept(open);
}

void CrewDetailsMenu::editName() {
    // Only the rename panel is checked here, since the edit button is hidden while a skill's
    // details are open.
    if (!crewMember_ || isOpen(renameOverlay_)) return;
    renameOverlay_ = RenamePanel::createForCrew(crewMember_->fullName());
    renameOverlay_->openOver(this);
}

void CrewDetailsMenu::accept(Node* sender) {
    LayoutScreen::accept(sender);
    if (isOpen(renameOverlay_)) {
        // An empty text leaves the name as it was, and the panel closes all the same.
        if (crewMember_ && !renameOverlay_->getText().empty()) {
            CrewName::split(renameOverlay_->getText()).giveTo(*crewMember_);
            updateMenu();
        }
        renameOverlay_->close();
        renameOverlay_.reset();
    } else if (isShown(detail_.panel)) {
        setSkillDetailOpen(false);
        // The stored text is the skill's name, such as "skills_tac_10", from which showSkillIcon
        // makes the picture's file name. updateMenu follows so that the icon shows the new choice.
        if (crewMember_) (*crewMember_.*departmentOfTag(selectedSkillTag_).setItem)(skillNameOfTag(selectedSkillTag_));
        updateMenu();
    } else {
        leave("menu_ok");
    }
}

// Unlike accept, this does not call the base class; the sound is played here, and dropping a
// rename plays none. Nothing is written to the crew member on any of the three paths.
void CrewDetailsMenu::decline(Node* /*sender*/) {
    if (isOpen(renameOverlay_)) {
        // renameOverlay_ is not reset here as it is in accept, so whether a panel is up has to be
        // asked through isOpen, not by testing the reference.
        renameOverlay_->removeFromParent();
    } else if (isShown(detail_.panel)) {
        setSkillDetailOpen(false);
        playSound("menu_cancel");
    } else {
        leave("menu_cancel");
    }
}

// Both accept and decline leave through here, so the first visit is marked as completed whichever
// way the player goes out.
void CrewDetailsMenu::leave(const char* sound) {
    tutorialManager_->firstTimeCompleted(kFirstTimeCrewDetails);
    playSound(sound);
    dismiss();
}

}  // namespace halvane
