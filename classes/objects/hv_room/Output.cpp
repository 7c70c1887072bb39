// How well a room works with the crew inside it, and the label that shows a change of that.
#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVWeapon.h"

namespace halvane {
namespace {

// Outputs are in percent.
constexpr float kOutputPerCrew = 25;
constexpr float kBoostPerCoreCrew = 6.25f;
constexpr float kMaxBoostPerCoreRoom = 25;
constexpr float kMaxOutput = 99;
// With 25 percent per crew point and no boost, one point shows red, two yellow and three green.
constexpr float kGoodOutputAbove = 67;
constexpr float kFairOutputAbove = 33.3f;
constexpr float kLeastShownChange = 0.1f;

constexpr float kOfflineDamage = 300;
constexpr float kDamagesOfAWreck = 20;
constexpr float kSkillPerPoint = 0.001f;

constexpr int kLabelZ = 200;
constexpr float kLabelScale = 5;
constexpr float kLabelHeight = 80;
constexpr float kLabelPauseSeconds = 1;  // before the count, and again after it
constexpr float kLabelStepSeconds = 0.05f;

constexpr Color kRed{255, 0, 0};
constexpr Color kYellow{255, 255, 0};
constexpr Color kGreen{0, 255, 0};

/// Behind the figures, so that they read over the room's highlight, which may be of their own colour.
void fitLabelPlate(BitmapLabel* label) {
    constexpr int kTagPlate = 1;
    constexpr float kMargin = 1;                   // in the label's own units
    constexpr Color kPlateColor{17, 17, 34, 170};  // the palette's ink, see-through
    auto* plate = label->getChildByTag<LayerColor>(kTagPlate);
    if (!plate) label->addChild(plate = LayerColor::create(kPlateColor), -1, kTagPlate);
    // The bounds start inverted so that the first visible letter sets both; with none, the
    // negative height is clamped to 0 and the plate is just its margins.
    float bottom = label->getContentSize().height;
    float top = 0;
    for (const Node* letter : label->getChildren()) {
        if (letter == plate || !letter->isVisible()) continue;
        bottom = std::min(bottom, letter->boundingBox().minY());
        top = std::max(top, letter->boundingBox().maxY());
    }
    plate->setContentSize({label->getContentSize().width + 2 * kMargin, std::max(top - bottom, 0.0f) + 2 * kMargin});
    plate->setPosition({-kMargin, bottom - kMargin});
}

float clampOutput(float output) {
    return std::clamp(output, 0.0f, kMaxOutput);
}

/// Runs a pause down; true while this call was still part of it.
bool waitOut(float& seconds, float dt) {
    if (seconds <= 0) return false;
    seconds = std::max(seconds - dt, 0.0f);
    return true;
}

}  // namespace

// Counts assigned crew who stand inside the room, a captain as two, and caps the sum: a captain
// and two others in a room for three give 4, cut to 3.
int HVRoom::crewInside() const {
    int points = 0;
    for (Character* character : assignments_) {
        if (!containsTile(character->getCurrentTile())) continue;
        const auto* crew = dynamic_cast<const CrewMember*>(character);
        points += crew && crew->getIsCaptain() ? 2 : 1;
    }
    return std::min(points, crewCapacity());
}

float HVRoom::currentRoomOutput() const {
    if (offline()) return 0;
    float output = kOutputPerCrew * static_cast<float>(crewInside());
    if (isCoreRoom()) return clampOutput(output);

    for (const char* id : {"bridge", "engine"}) {
        const HVRoom* core = GameManager::sharedManager()->builtRoomWithId(id);
        if (!core || core->offline()) continue;
        output += std::min(kMaxBoostPerCoreRoom, kBoostPerCoreCrew * static_cast<float>(core->crewInside()));
    }
    return clampOutput(output);
}

// The limit is inclusive: two damages of 150 put the room offline. The charge rate is refreshed
// after offline_ is set, since an offline room's output is 0.
void HVRoom::updateOfflineStatus() {
    float total = 0;
    for (const HVDamage* damage : tileDamages_) total += damage->getDamage();
    offline_ = total >= kOfflineDamage;
    if (offline_) TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeRoomOffline);
    if (emptyRoom_) refreshChargeRate();
}

void HVRoom::increaseSkillForAssigned(float amount) {
    const auto crew = assignments_;  // a level-up may set a script off
    for (Character* character : crew) {
        character->increaseBP(amount);
        // The assignment type's number is reused as the SkillType, so the two enumerations have to
        // agree. An amount of 40 adds 40 BP and 0.04 skill.
        character->increaseSkill(static_cast<SkillType>(info_.assignmentType), amount * kSkillPerPoint);
    }
}

void HVRoom::refreshWeapons() {
    for (HVWeapon* weapon : weapons_) weapon->setRoomGuid(guid_);
}

// Goes by the number of damages, not their strength: 5 give 0.75, and 20 or more give 0.
float HVRoom::roomHealth() const {
    return std::max(0.0f, 1 - static_cast<float>(tileDamages_.size()) / kDamagesOfAWreck);
}

// Does nothing once a label exists, so offsetX counts just for the call that creates it. Without a
// map the label stays null, which the other label methods allow for.
void HVRoom::ensureChargeLabel(float offsetX) {
    KVTMXTiledMap* map = currentShipMap();
    if (charge_.label || !map) return;
    charge_.label = BitmapLabel::create("0%", fonts::kSmallShadow);
    charge_.label->setVertexZ(kLabelZ);
    charge_.label->setScale(kLabelScale);
    charge_.label->setColor(kRed);
    charge_.label->setPosition(map->positionForTileCoord(centerTileCoord()) +
                               Point(offsetX, kLabelHeight) / contentScale());
    map->addChild(charge_.label, kLabelZ);
}

void HVRoom::showChargeText() {
    if (!charge_.label) return;
    charge_.label->setString(formatText("%.0f%%", std::round(charge_.current)));
    fitLabelPlate(charge_.label);
}

void HVRoom::showChargeColor() {
    const float rate = charge_.current;
    if (charge_.label)
        charge_.label->setColor(rate > kGoodOutputAbove ? kGreen : rate > kFairOutputAbove ? kYellow : kRed);
}

void HVRoom::refreshChargeRate() {
    ensureChargeLabel(22);
    charge_.current = charge_.old = charge_.target = currentRoomOutput();
    showChargeText();
    showChargeColor();
}

void HVRoom::updateChargeRate(float newOutput) {
    ensureChargeLabel(0);
    // Smaller changes are ignored, so calling this repeatedly with the same output does not
    // restart the pause or the count.
    if (std::fabs(charge_.target - newOutput) >= kLeastShownChange) {
        // Starts from the previous target, even when the count had not got there yet.
        charge_.current = charge_.old = clampOutput(charge_.target);
        charge_.target = clampOutput(newOutput);
        charge_.showDelay = charge_.hideDelay = kLabelPauseSeconds;
        charge_.changeTime = 0;
        if (charge_.label) charge_.label->setVisible(true);
    }
    showChargeText();
}

bool HVRoom::updateChargeRateLabel(float dt) {
    if (!charge_.label || !charge_.label->isVisible()) return true;
    // An exact comparison is enough, since stepChargeRate puts the target itself in when a step
    // would pass it.
    if (charge_.current == charge_.target) {
        if (waitOut(charge_.hideDelay, dt)) return false;
        charge_.label->setVisible(false);
        return true;
    }
    if (waitOut(charge_.showDelay, dt)) return false;
    charge_.changeTime -= dt;
    if (charge_.changeTime > 0) return false;

    // One point every 0.05 seconds: going from 50 to 75 takes about 1.25 seconds after the pause.
    charge_.changeTime = kLabelStepSeconds;
    return stepChargeRate();
}

// The direction comes from old and not from current, so it holds for the whole count. On the way
// up from 50 to 68.75, the step to 69 passes the target and is replaced by it.
bool HVRoom::stepChargeRate() {
    const bool rising = charge_.target > charge_.old;
    const float next = charge_.current + (rising ? 1.0f : -1.0f);
    const bool reached = rising ? std::round(next) > charge_.target : charge_.target > std::round(next);
    charge_.current = std::clamp(reached ? charge_.target : next, 0.0f, 100.0f);
    showChargeText();
    showChargeColor();
    return reached;
}

}  // namespace halvane
