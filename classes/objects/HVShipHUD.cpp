/*
 * Keeps the hull and shield values, draws them as animated bars with markers, and regenerates the
 * shield from the crew. init builds the nodes, and the value setters hand the old and the new
 * value to updateHpFrom or updateShieldFrom, which restart the animations. The pop-out is
 * separate: updateShieldOutput starts a count, and repeated calls of updateShieldOutputLabel carry
 * it to its target. Pictures may be missing, so the values are kept apart from the nodes and work
 * without them.
 */
#include "classes/objects/HVShipHUD.h"

#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameScene.h"

namespace halvane {
namespace {

constexpr float kRegenerationPeriod = 1;
constexpr float kRegenerationFactor = 0.125f;
constexpr float kOutputPerCrew = 12.5f;  // percent
constexpr float kMaxOutput = 99;

constexpr float kDepth = 700;
constexpr int kButtonPriority = -127;
// Lengths and positions here are in the same unscaled units as those in init; runMarker divides
// them by the content scale.
constexpr float kBarLength = 88;
constexpr float kBarLeft = 3;
constexpr float kHullMarkerY = 4;
constexpr float kShieldMarkerY = 17;

// Feeds both the regeneration and the shield output. A room that is not built adds nobody.
int coreCrew() {
    int crew = 0;
    for (const char* id : {"bridge", "engine"}) {
        if (const HVRoom* room = GameManager::sharedManager()->builtRoomWithId(id)) crew += room->crewInside();
    }
    return crew;
}

float bonus(std::string_view key) {
    return GameManager::sharedManager()->bonusFloatForKey(key);
}

// The check avoids a division by zero. The result is capped at 100 but has no floor, so callers
// pass values of 0 or more.
float percentOf(float value, float maximum) {
    return maximum > 0 ? std::min(value / maximum * 100, 100.0f) : 0;
}

/// Makes a node, which may be missing, drop what it was doing for this action.
void restart(Node* node, Action* action) {
    if (!node) return;
    // Without this, an animation still running from an earlier change would go on moving the node
    // along with the new one.
    node->stopAllActions();
    node->runAction(action);
}

void runBar(ProgressBar* bar, float wait, float seconds, float from, float to) {
    // Captures by value, because the tween calls it after runBar has returned. A null bar is
    // harmless here: restart then drops the action before it can run.
    const auto show = [=](float progress) { bar->setPercentage(from + (to - from) * progress); };
    restart(bar, sequence(delay(wait), tween(seconds, show)));
}

void runMarker(Sprite* marker, float wait, float percent, float y) {
    // At 50 percent x is 44. At 2 percent it would be 1.76, so the marker stops at the left end of
    // the bar, 3.
    const Point end{std::max(kBarLeft, percent * kBarLength / 100), y};
    restart(marker, sequence(delay(wait), moveTo(0.5f, end / contentScale())));
}

}  // namespace

bool HVShipHUD::init() {
    if (!GameObject::init()) return false;
    setAnchorPoint({0, 0});
    setPosition(winSize().at(0.8020833f, 0.03125f));
    setScale(exactScale());
    setVertexZ(kDepth);
    setTag(kTagShipStats);

    Sprite* background = Sprite::create("ship_hitpoints_bg.png");
    // Still a success: the display has no child nodes then, but it goes on tracking its values.
    if (!background) return true;
    // Comes before the background is added, so the pop-out precedes it among the children.
    buildPopOut();
    background->setAnchorPoint({0, 0});
    addChild(background);
    buildStatsButton(background->getContentSize());

    hull_.bar = addBar("hitpoints_full.png", {3, 4});
    hull_.trailMarker = addMarker("shield_1_indicator.png", {88, 3});
    hull_.endMarker = addMarker("shield_1_threshold.png", {88, 3});
    thresholdBar_ = addBar("shield_1_negative.png", {3, 17});
    shieldTrailBar_ = addBar("shield_1_damage.png", {3, 18});
    shield_.bar = addBar("shield_1_full.png", {3, 18});
    shield_.trailMarker = addMarker("shield_1_indicator.png", {88, 16});
    shield_.endMarker = addMarker("shield_1_threshold.png", {88, 16});

    title_ = BitmapLabel::create("Ship::Name()", fonts::kSmall);
    title_->setAnchorPoint({0, 0});
    title_->setPosition(Point(4, 30) / contentScale());
    addChild(title_);
    return true;
}

void HVShipHUD::buildPopOut() {
    output_.popOut = Sprite::create("shield_popout.png");
    if (!output_.popOut) return;
    const Size size = output_.popOut->getContentSize();
    output_.popOut->setAnchorPoint({1, 0});
    // With its anchor at the right edge, x = width puts the pop-out within the display, and x = 0
    // puts it wholly to the left. slidePopOut moves it between the two.
    output_.popOut->setPosition({size.width, 0});
    addChild(output_.popOut);

    output_.label = BitmapLabel::create("00%", fonts::kMedium);
    output_.label->setPosition(size.center());
    output_.popOut->addChild(output_.label);
}

void HVShipHUD::buildStatsButton(Size size) {
    auto* button = MenuItemSprite::create(nullptr, nullptr, [] {
        if (GameScene* scene = GameManager::gameScene()) scene->showShipStatsMenu();
    });
    // The item has no pictures to take a size from, so it gets that of the background.
    button->setContentSize(size);
    Menu* menu = Menu::create({button});
    menu->setPosition(size.center());
    menu->setTouchPriority(kButtonPriority);
    addChild(menu);
}

ProgressBar* HVShipHUD::addBar(const std::string& picture, Point position) {
    ProgressBar* bar = ProgressBar::create(Sprite::create(picture));
    if (!bar) return nullptr;
    bar->setAnchorPoint({0, 0});
    bar->setPosition(position / contentScale());
    bar->setPercentage(100);
    addChild(bar);
    return bar;
}

Sprite* HVShipHUD::addMarker(const std::string& picture, Point position) {
    Sprite* marker = Sprite::create(picture);
    if (!marker) return nullptr;
    // Centred across, so that x is the exact spot on the bar that the marker points to.
    marker->setAnchorPoint({0.5f, 0});
    marker->setPosition(position / contentScale());
    addChild(marker);
    return marker;
}

HVShipHUD* HVShipHUD::copy() const {
    HVShipHUD* display = create();
    // Only the levels carry over. The copy has its own nodes from init, and its title, timer and
    // output count start afresh.
    display->levels_ = levels_;
    return display;
}

void HVShipHUD::onEnter() {
    GameObject::onEnter();
    // The bars were built at 100 percent, so this brings them to the stored levels.
    refresh();
}

void HVShipHUD::update(float dt) {
    shieldTimer_ -= dt;
    if (shieldTimer_ > 0) return;
    shieldTimer_ = kRegenerationPeriod;

    const float before = levels_.shield;
    // Four crew members at a rate of 1.75 add 4 * 0.125 * 1.75 = 0.875 per period. With no crew
    // the value stays the same and nothing is redrawn.
    const float after = before + static_cast<float>(coreCrew()) * kRegenerationFactor * levels_.genRate;
    setShield(after);
    // Tests for the crossing, not the level, so the sound does not repeat on each later step above
    // the threshold.
    if (before < levels_.threshold && after >= levels_.threshold) {
        playSound("shieldsup");
        refresh();
    }
}

void HVShipHUD::setHp(float hp) {
    if (hp == levels_.hp) return;
    // Must run before the new value is stored, as the old one is where the animation starts.
    updateHpFrom(levels_.hp, hp);
    levels_.hp = hp;
}

void HVShipHUD::setShield(float shield) {
    // Regeneration relies on this limit: 99.5 + 0.875 is stored as 100 when the maximum is 100.
    shield = std::max(0.0f, std::min(shield, levels_.maxShield));
    updateShieldFrom(levels_.shield, shield);
    levels_.shield = shield;
}

float HVShipHUD::getMaxShield() const {
    // The stored value excludes the bonus, so do not pass this result back to setMaxShield; the
    // bonus would count twice.
    return levels_.maxShield * bonus("BonusShieldCapacity");
}

float HVShipHUD::getThreshold() const {
    return levels_.threshold * bonus("BonusShieldThreshold");
}

float HVShipHUD::getGenRate() const {
    // The two bonuses multiply: 1.2 and 1.1 turn a rate of 1.75 into 2.31.
    return levels_.genRate * bonus("BonusShieldGenRate_shield") * bonus("BonusShieldGenRate_engine");
}

void HVShipHUD::refresh() {
    constexpr float kNudge = 0.1f;  // a bar only redraws for a change
    updateHpFrom(levels_.hp, levels_.hp + kNudge);
    // Equal values would make updateShieldFrom return at once. The nudge affects the drawing
    // alone; the stored levels stay as they are.
    updateShieldFrom(levels_.shield, levels_.shield + kNudge);
}

void HVShipHUD::setTitle(const std::string& title) {
    if (title_) title_->setString(title);
}

void HVShipHUD::updateHpFrom(float from, float to) {
    // Turns damage into what is left: 1500 of 6000 gives 75 percent. Negative damage counts as
    // none.
    const auto percentLeft = [&](float damage) { return 100 - percentOf(std::max(damage, 0.0f), levels_.maxHp); };
    const float end = percentLeft(to);
    runBar(hull_.bar, 0.3f, 0.4f, percentLeft(from), end);
    runMarker(hull_.endMarker, 0, end, kHullMarkerY);
    runMarker(hull_.trailMarker, 0.5f, end, kHullMarkerY);
    // A hit on the hull also puts off the next regeneration step by a full period.
    shieldTimer_ = kRegenerationPeriod;
}

void HVShipHUD::updateShieldFrom(float from, float to) {
    if (from == to) return;
    const float start = percentOf(from, levels_.maxShield);
    const float end = percentOf(to, levels_.maxShield);
    // Starts 0.4 seconds after the main bar, so a loss stays visible for a moment as the stretch
    // between the two.
    runBar(shieldTrailBar_, 0.4f, 0.5f, start, end);
    runBar(shield_.bar, 0, 0.4f, start, end);
    restart(thresholdBar_, progressTo(0.1f, percentOf(levels_.threshold, levels_.maxShield)));
    runMarker(shield_.endMarker, 0, end, kShieldMarkerY);
    runMarker(shield_.trailMarker, 0.4f, end, kShieldMarkerY);
    shieldTimer_ = kRegenerationPeriod;
}

float HVShipHUD::currentShieldOutput() const {
    // Four crew members give 50 percent. Eight would give 100, which the cap turns into 99, so the
    // label keeps to two digits.
    return std::min(static_cast<float>(coreCrew()) * kOutputPerCrew, kMaxOutput);
}

void HVShipHUD::updateShieldOutput(float output) {
    // The last target becomes the new start, even if the previous count had not reached it.
    output_.from = output_.target;
    output_.target = output;
    showOutput(output_.from);
    slidePopOut(true);
}

bool HVShipHUD::updateShieldOutputLabel(float /*dt*/) {
    // With no label there is nothing to count, so the caller is told that it is done.
    if (!output_.label) return true;
    const bool rising = output_.target > output_.from;
    const float next = output_.shown + (rising ? 1.0f : -1.0f);
    // Ends on the step that would pass the target. From 25 to 50, the count shows 50, and the next
    // call, at 51, finishes it. When both ends are equal, the first call finishes.
    const bool done = rising ? std::round(next) > output_.target : std::round(next) < output_.target;
    showOutput(done ? output_.target : next);
    slidePopOut(!done);
    return done;
}

void HVShipHUD::resetShieldOutput() {
    output_.from = output_.target = currentShieldOutput();
    showOutput(output_.target);
    slidePopOut(false);
}

void HVShipHUD::showOutput(float output) {
    // Kept unrounded, since the next step counts on from it.
    output_.shown = output;
    if (!output_.label) return;
    output_.label->setString(formatText("%.0f%%", std::round(output)));
    output_.label->setVisible(true);
}

void HVShipHUD::slidePopOut(bool out) {
    if (!output_.popOut) return;
    const Point rest{output_.popOut->getContentSize().width, 0};
    restart(output_.popOut, out ? moveTo(0.4f, {0, 0}) : moveTo(0.6f, rest));
}

}  // namespace halvane
