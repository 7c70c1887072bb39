/*
 * Builds a strip with three groups of nodes, for combat, crew and room, and fills one of them at a
 * time from the object it is given. init() creates the parts once and parks the bar above the
 * window. A setInfo method then hides all three groups, turns its own one on, writes its texts and
 * has the bar slide in. The hidden_ flag tells which of two positions the bar is at or heading
 * for, so repeated calls do not restart a slide. Taps on the two buttons are passed on to the
 * GameLayer.
 */
#include "classes/hud/TopBarOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/hud/OverlayParts.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShip.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {
namespace {

constexpr int kDepth = 700;
constexpr int kTagButton = 96;
constexpr float kShowSeconds = 0.1f;
constexpr float kHideSeconds = 0.4f;
constexpr float kHiddenHeight = 1.875f;      // window heights
constexpr float kRoomNameHeight = 0.00625f;  // window heights, from the bar's middle
constexpr Point kLeftMiddle{0, 0.5f};
constexpr Point kRoomButtonAt{10, -20};
constexpr Point kRoomButtonOutOfSight{-1000, -20};

/// `at` is in design units from the bar's origin, the middle of its left end.
template <class T>
T* addPart(Node* group, T* part, Point at, Point anchor = kLeftMiddle) {
    // The scale sizes the picture and the factor below places it, so both follow the window while
    // callers think in design units.
    part->setScale(exactScale());
    part->setAnchorPoint(anchor);
    part->setPosition(at * exactFactor());
    group->addChild(part);
    return part;
}

/// `width` is the wrap width in the bar's own space.
BitmapLabel* addSmallText(Node* group, const std::string& text, float width, Point at, Point anchor,
                          TextAlignment alignment = TextAlignment::Left) {
    return addPart(group, BitmapLabel::create(text, fonts::kSmall, width, alignment), at, anchor);
}

// Scales the wrap width itself, so callers pass design units; callers of addSmallText have to
// scale theirs where it matters.
BitmapLabel* addLargeText(Node* group, const std::string& text, float width, Point at) {
    return addPart(group, BitmapLabel::create(text, fonts::kMedium, width * exactFactor()), at);
}

MenuItemSprite* addButton(Node* group, const std::string& normal, const std::string& pressed, Point at,
                          MenuCallback callback) {
    // The button gets a menu of its own with anchor and position at zero, so its coordinates are
    // those of the group. tutorialPointFromOffset() relies on that when it adds the bar's position
    // to the button's.
    Menu* menu = Menu::create();
    menu->setAnchorPoint({});
    menu->setPosition({});
    group->addChild(menu);

    Sprite* pressedPicture = pictureOrBlank(pressed);
    pressedPicture->setColor(battle_view::kPressedTint);
    MenuItemSprite* button = MenuItemSprite::create(pictureOrBlank(normal), pressedPicture, std::move(callback));
    button->setTag(kTagButton);
    return addPart(menu, button, at, {0, 1});
}

Color roomColor(AssignmentType type) {
    switch (type) {
        case kAssignmentEng: return {248, 248, 0};
        case kAssignmentSci: return {0, 0, 248};
        case kAssignmentTac: return {248, 0, 0};
        default: return {248, 248, 248};
    }
}

// Rounds both numbers up, so a remainder of 0.2 out of 100 reads "1/100" and not "0/100".
std::string ratioText(float value, float maximum) {
    return formatText("%.0f/%.0f", std::ceil(value), std::ceil(maximum));
}

// Rounds down, unlike ratioText: 45.3 of 60 is 75.5 percent and gives 75, while the text says
// "46/60". A maximum of zero gives an empty bar instead of a division by zero.
float wholePercent(float value, float maximum) {
    return maximum > 0 ? std::floor(value / maximum * 100) : 0;
}

}  // namespace

bool TopBarOverlay::init() {
    setVertexZ(kDepth);
    setZOrder(kDepth);
    shownPosition_ = winSize().at(0, 1);
    // In a window 320 high this is 600, well above the top edge.
    hiddenPosition_ = winSize().at(0, kHiddenHeight);
    if (Sprite* background = CreateWithSpriteFrameNameOrFile("topbar_568x25.png")) {
        background->setScaleX(fullWidthScale());
        background->setScaleY(uiScale());
        background->setPosition(winSize().at(0.5f, 0));
        addChild(background);
        // The bar's origin is at its vertical middle, so it has to rest half the picture's height
        // below the window's top edge. Without the picture it rests on the edge itself.
        shownPosition_.y -= background->getContentSize().height * 0.5f * exactScale();
    }

    buildCombatGroup();
    buildCrewGroup();
    buildRoomGroup();

    // Has to agree with the initial hidden_ = true; otherwise the first show() would not slide the
    // bar in from above.
    setPosition(hiddenPosition_);
    return true;
}

void TopBarOverlay::buildCombatGroup() {
    Node* group = combat_.group = Node::create();
    addChild(group);

    combat_.race = addSmallText(group, "ANTORIAN", 70 * exactFactor(), {47, 1.9f}, kLeftMiddle);
    addSmallText(group, "HULL", 90, {122, 6}, {0.1f, 0.1f});
    // The values scale with the bar: at 90 they would break in two on windows from 960 points high.
    combat_.hullValue = addSmallText(group, "100/100", 90 * exactFactor(), {208, 6}, {1, 0.1f});
    addSmallText(group, "SHLD", 90, {219, 6}, {0.1f, 0.1f});
    combat_.armorValue = addSmallText(group, "100/100", 90 * exactFactor(), {305, 6}, {1, 0.1f});

    combat_.hull = addGauge("hull_empty.png", {121, -3}, "hull_bar.png", {122, -3});
    combat_.armor = addGauge("shield_empty.png", {218, -3}, "shield_bar.png", {219, -3});
    // The dividers stand between and after the hull and armour gauges, 97 units apart like the
    // gauges themselves.
    for (const int x : {117, 214, 311}) addPart(group, pictureOrBlank("topbar_divider.png"), {x, 1});
    combat_.weapon = addGauge("weapon_empty.png", {315, 6}, "weapon_bar.png", {324, 6});
    combat_.boarding = addGauge("weapon_empty.png", {315, -5}, "invader_bar.png", {324, -5});
    addSmallText(group, "W", 20, {316.7f, 4.93f}, {0.2f, 0.2f}, TextAlignment::Center);
    addSmallText(group, "I", 20, {316.7f, -6.08f}, {0.2f, 0.2f}, TextAlignment::Center);

    combat_.findShipButton = addButton(group, "ship_button_off.png", "ship_button_on.png", {-4, 16},
                                       [this](Node* sender) { toggleFindShip(sender); });
}

// Needs combat_.group to exist already. The frame is added before the bar, so the bar is drawn
// over it.
TopBarOverlay::Gauge TopBarOverlay::addGauge(const std::string& framePicture, Point frameAt,
                                             const std::string& barPicture, Point barAt) {
    Gauge gauge;
    gauge.frame = addPart(combat_.group, pictureOrBlank(framePicture), frameAt);
    gauge.bar = addPart(combat_.group, ProgressBar::create(pictureOrBlank(barPicture)), barAt);
    // A midpoint at the left end and a change rate in x only make the bar shrink towards the left
    // at its full height.
    gauge.bar->setMidpoint(kLeftMiddle);
    gauge.bar->setBarChangeRate({1, 0});
    gauge.bar->setPercentage(100);
    return gauge;
}

void TopBarOverlay::buildCrewGroup() {
    Node* group = crew_.group = Node::create();
    addChild(group);

    crew_.roomButton = addButton(group, "room_icon_bridge_off.png", "room_icon_bridge_on.png", kRoomButtonAt,
                                 [this](Node* sender) { panToRoom(sender); });
    // Replaces the scale that addPart has set; the button's position still follows exactFactor().
    crew_.roomButton->setScale(largeScale());
    addPart(group, pictureOrBlank("topbar_skills_bg.png"), {0, 1});
    crew_.name = addLargeText(group, "NAME", 280, {110, 0});
    crew_.tactical = addLargeText(group, "00", 33, {8, 0});
    crew_.science = addLargeText(group, "00", 33, {40, 0});
    crew_.engineering = addLargeText(group, "00", 33, {72, 0});
}

void TopBarOverlay::buildRoomGroup() {
    room_.group = Node::create();
    // This group sits at the middle of the window's width, while the other two keep the bar's
    // origin. Its plate and name are both centred on the group's own origin.
    room_.group->setPosition(winSize().at(0.5f, kRoomNameHeight));
    addChild(room_.group);

    constexpr Point kMiddle{0.5f, 0.5f};
    room_.plate = addPart(room_.group, pictureOrBlank("topbar_name_plate.png"), {}, kMiddle);
    room_.name =
        addPart(room_.group, BitmapLabel::create("ROOM NAME", fonts::kMediumShadow, 300 * exactFactor()), {}, kMiddle);
}

// Does nothing if the bar is already shown or sliding in. Called during a slide out, it turns the
// bar round from wherever it is.
void TopBarOverlay::show() {
    if (!std::exchange(hidden_, false)) return;
    // A slide still running would go on moving the bar towards the other position.
    stopAllActions();
    runAction(moveTo(kShowSeconds, shownPosition_));
}

void TopBarOverlay::hide() {
    if (std::exchange(hidden_, true)) return;
    stopAllActions();
    runAction(moveTo(kHideSeconds, hiddenPosition_));
}

void TopBarOverlay::showCombatInfo(bool visible) {
    combat_.group->setVisible(visible);
    // Showing the combat group also brings the bar in; the inline methods for the crew and the
    // room do not, so their callers call show() themselves.
    if (visible) show();
}

// Empties the bar but does not move it; sliding it away is up to hide().
void TopBarOverlay::hideInfo() {
    showCrewInfo(false);
    showCombatInfo(false);
    showRoomDetail(false);
}

// Without a member the bar keeps what it shows. Skill levels are rounded down, so 3.9 reads "3".
void TopBarOverlay::setInfoWithCrew(CrewMember* member, const std::string& /*title*/) {
    if (!member) return;
    hideInfo();
    showCrewInfo(true);
    crew_.name->setString(formatText("%s [%s]", member->fullName(), member->characterRankShort()));
    const HVResource& skills = member->getSkillLevels();
    crew_.engineering->setString(formatText("%.0f", std::floor(skills.getEng())));
    crew_.science->setString(formatText("%.0f", std::floor(skills.getSci())));
    crew_.tactical->setString(formatText("%.0f", std::floor(skills.getTac())));

    const HVRoom* room = member->getRoomAssignment();
    if (room) {
        // Both states of the button take the room's icon. The cast holds because addButton makes
        // both images from sprites.
        for (Node* picture : {crew_.roomButton->getNormalImage(), crew_.roomButton->getSelectedImage()}) {
            SpriteFrameCache::shared().updateSprite(static_cast<Sprite*>(picture), room->getIconFilename());
        }
    }
    // Without a room the button is moved far off to the left rather than hidden, which also puts
    // it out of reach of taps.
    crew_.roomButton->setPosition((room ? kRoomButtonAt : kRoomButtonOutOfSight) * exactFactor());
    show();
}

void TopBarOverlay::setInfoWithRoomDetail(HVRoom* room) {
    if (!room) return;
    hideInfo();
    showRoomDetail(true);
    room_.name->setString(room->getName());
    room_.name->setColor(roomColor(room->getAssignmentType()));
    // The plate belongs to the one type that roomColor() paints blue, so a change of colours there
    // has to be matched here.
    room_.plate->setVisible(room->getAssignmentType() == kAssignmentSci);
    show();
}

void TopBarOverlay::setInfoWithEnemyShip(HVShip* ship) {
    if (!ship) return;
    hideInfo();
    // This also calls show(), so no call is needed at the end.
    showCombatInfo(true);
    const std::string& shipClass = ship->getShipClass();
    combat_.race->setString(shipClass.empty() ? ship->getShipRace() : ship->getShipRace() + " " + shipClass);

    // A beaten ship keeps a sliver of hull until it has blown up; that reads as 0.
    const float hull = ship->getShipHp();
    combat_.hullValue->setString(ratioText(hull >= 1 ? hull : 0, ship->getShipHpMax()));
    combat_.armorValue->setString(ratioText(ship->getShipArmor(), ship->getShipArmorMax()));
    combat_.hull.bar->setPercentage(wholePercent(hull, ship->getShipHpMax()));
    combat_.armor.bar->setPercentage(wholePercent(ship->getShipArmor(), ship->getShipArmorMax()));
    // The two charges are used as percentages as they are, with no maximum to divide by.
    combat_.weapon.bar->setPercentage(std::floor(ship->getWeaponCharge()));
    combat_.boarding.bar->setPercentage(std::floor(ship->getInvasionCharge()));
}

// Looks the offset up among five fixed points, which it has to equal. The answer uses the bar's
// present position, so during a slide it gives where the part is at that moment.
Point TopBarOverlay::tutorialPointFromOffset(Point offset) const {
    const std::pair<Point, const Node*> namedParts[] = {
        {{25, 270}, combat_.findShipButton}, {{170, 290}, combat_.hull.frame},     {{280, 290}, combat_.armor.frame},
        {{340, 315}, combat_.weapon.frame},  {{340, 305}, combat_.boarding.frame},
    };
    for (const auto& [name, part] : namedParts) {
        if (name != offset) continue;
        // Adding the two is enough because the combat group lies unscaled at the bar's origin.
        const Point point = getPosition() + part->boundingBox().center();
        // Goes through fractions of the window: in one of 960 x 640, the point (480, 600) becomes
        // (240, 300) on the design screen.
        return kDesignSize.at(point.x / winSize().width, point.y / winSize().height);
    }
    return offset;
}

void TopBarOverlay::panToRoom(Node* /*sender*/) {
    GameLayer* view = GameManager::gameLayer();
    // The tap is dropped while the tutorial takes touches or when there is no game layer.
    if (!battle_view::tutorialTakesTouch() && view) view->panToRoomForSelectedCrewMember();
}

void TopBarOverlay::toggleFindShip(Node* /*sender*/) {
    GameLayer* view = GameManager::gameLayer();
    if (!battle_view::tutorialTakesTouch() && view) view->toggleFindShip();
}

}  // namespace halvane
