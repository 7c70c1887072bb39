/*
 * Lets the player type a new name for a crew member or the ship, in a text box over a dimmed
 * screen. The create methods build the panel with the old name, openOver puts it on a screen and
 * opens the box, and close takes it off again. The ship's panel adds dice that draw from a list of
 * names, and applyShipName stores the result in the game.
 */
#include "classes/menus/RenamePanel.h"

#include "classes/helpers/NameList.h"
#include "classes/layers/HVLayer.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/objects/HVShipHUD.h"

namespace halvane {

namespace {

// An alpha of 204 out of 255 is 80 percent black.
constexpr Color kDimming{0, 0, 0, 204};
constexpr float kFrameHeight = 0.8125f;  // of the window: above the keyboard
constexpr float kFrameBorder = 12;       // both sides together
constexpr float kFontSize = 20;
constexpr std::size_t kShortestShipName = 2;

// A frame of 200 by 60 leaves 188 by 48, which is 6 on each side.
Size inside(Size frame) {
    return {frame.width - kFrameBorder, frame.height - kFrameBorder};
}

TextBox* makeNameBox(const Node& frame, Size size, float fontSize, std::size_t maxLength) {
    TextBox* box = TextBox::create(size);
    // This is a position in the window, so the box has to go to a parent whose origin is the
    // window's corner.
    box->setPosition(frame.worldBoundingBox().center());
    box->setFont(fonts::kTrueType, fontSize);
    box->setFontColor(kWhite);
    box->setMaxLength(maxLength);
    return box;
}

}  // namespace

std::vector<std::string> readShipNames() {
    return readNameList("names-ships.txt", kShortestShipName);
}

std::string randomName(const std::vector<std::string>& names) {
    return names.empty() ? std::string() : names[randomIndex(names.size())];
}

TextBox* replaceLabelWithNameBox(Node* screen, Label* label, const std::string& placeholder, std::size_t maxLength) {
    if (!label || !label->getParent()) return nullptr;
    label->setVisible(false);
    const Node& frame = *label->getParent();
    TextBox* box =
        makeNameBox(frame, inside(frame.getContentSize()) * exactFactor(), kFontSize * uiFactor(), maxLength);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontColor(kWhite);
    screen->addChild(box);
    return box;
}

RenamePanel* RenamePanel::createForCrew(const std::string& name, int boxTouchPriority) {
    auto* panel = makeInitialised<RenamePanel>(name, kLongestCrewName, largeScale());
    // Set after init, which gives the box its usual priority and would overwrite this one.
    if (panel) panel->box_->setTouchPriority(boxTouchPriority);
    return panel;
}

RenamePanel* RenamePanel::createForShip(float frameScale, float diceScale) {
    auto* panel =
        makeInitialised<RenamePanel>(GameManager::sharedManager()->getShipName(), kLongestShipName, frameScale);
    if (panel) panel->addDice(diceScale);
    return panel;
}

bool RenamePanel::init(const std::string& name, std::size_t maxLength, float frameScale) {
    if (!Layer::init()) return false;
    addChild(LayerColor::create(kDimming));

    frame_ = addPicture(this, "box_name.png", winSize().at(0.5f, kFrameHeight), frameScale);
    // Without the picture the panel itself serves as the frame, so box_ exists in any case.
    const Node& frame = frame_ ? static_cast<Node&>(*frame_) : *this;
    box_ = makeNameBox(frame, inside(frame.boundingBox().size), kFontSize * largeFactor(), maxLength);
    box_->setText(name);
    // An emptied box still shows the old name.
    box_->setPlaceHolder(name);
    box_->setTouchPriority(kBoxTouchPriority);
    addChild(box_);
    return true;
}

void RenamePanel::addDice(float scale) {
    shipNames_ = readShipNames();
    if (!frame_) return;

    MenuItem* dice = MenuItemSprite::createWithPictures("icons_randomize_off.png", "icons_randomize_on.png",
                                                        [this] { randomizeShipName(); });
    dice->setScale(scale);
    // Puts the dice flush with the frame's right edge: a frame of 300 and dice of 40 give 130 from
    // the middle, and 130 + 20 = 150.
    const float rightEnd = (frame_->boundingBox().size.width - dice->boundingBox().size.width) / 2;
    Menu* menu = Menu::create({dice});
    menu->setPosition(frame_->getPosition() + Point(rightEnd, largeFactor() / 2));
    menu->setTouchPriority(HVLayer::kScreenTouchPriority);
    addChild(menu);
}

void RenamePanel::openOver(HVLayer* screen, int zOrder) {
    screen->addChild(this, zOrder);
    box_->open();
    screen->showDecline(true);
    screen->showAccept(true);
    playSound("left_right_arrow");
}

void RenamePanel::close() {
    // The parent is looked up before the panel is removed, and removal comes last because it may
    // free the panel.
    if (auto* screen = dynamic_cast<HVLayer*>(getParent())) {
        screen->showDecline(true);
        screen->showAccept(false);
    }
    removeFromParent();
}

void RenamePanel::randomizeShipName() {
    if (!shipNames_.empty()) box_->setText(randomName(shipNames_));
}

bool RenamePanel::applyShipName() const {
    // An empty name is refused and changes nothing.
    if (getText().empty()) return false;
    GameManager* game = GameManager::sharedManager();
    game->setShipName(getText());
    if (HVShipHUD* stats = game->getShipStats()) stats->setTitle(getText());
    return true;
}

}  // namespace halvane
