// How a crew member looks: its animations by uniform and head, its range halo, its bar's colours and its rank marker.
#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

// What happens once the frames of a pose have played; actionAfter turns each value into an action.
enum class Then { kLoop, kRest, kNextCommand, kMoveCompleted, kLieOnFloor, kPlay };

constexpr float kBurningSpeedFactor = 1.3f;
/// Work that has less than this left no longer holds the pose.
constexpr float kWorkEndSeconds = 0.01f;

constexpr float kSelectedHaloAlpha = 0.3f;
constexpr float kHaloFadePerSecond = 0.3f;
constexpr float kFaintestHaloAlpha = 0.1f;
// Indexed by AssignmentType.
constexpr Color kHaloColors[] = {{255, 0, 0}, {255, 220, 0}, {0, 0, 255}, {255, 0, 0}};

constexpr Point kRankUpMarkerOffset{0, 90};
constexpr float kRankUpMarkerSeconds = 10;
// Among the marker's actions.
constexpr int kTagHideMarker = 1;
// Bobbing and hiding carry separate tags so that the countdown can restart without disturbing the
// movement.
constexpr int kTagBobMarker = 2;

/// Down and up by 10 points, for as long as the marker shows.
Action* bobbing() {
    return tagged(kTagBobMarker, repeatForever(sequence(moveBy(0.3f, {0, -10}), moveBy(0.3f, {0, 10}))));
}

/// A hidden marker does not bob: nobody would see it.
void hideMarker(Sprite& marker) {
    marker.setVisible(false);
    marker.stopActionByTag(kTagBobMarker);
}

// Above the first share of health left the bar is green, above the second yellow, and red below.
constexpr float kGreenHealth = 0.66f;
constexpr float kYellowHealth = 0.33f;

// Both limits belong to the lower colour: exactly 0.66 is yellow and exactly 0.33 is red. At half
// health the bar is (255, 255, 0), and its background, with a brightness of 85, is (85, 85, 0).
Color healthColor(float fraction, int brightness) {
    if (fraction > kGreenHealth) return {0, brightness, 0};
    return fraction > kYellowHealth ? Color(brightness, brightness, 0) : Color(brightness, 0, 0);
}

}  // namespace

// One row of the table in poseFor: the action asked for, the pictures that show it, and what
// follows. Without facings the animation name gets no direction suffix. The two views do not own
// their text.
struct CrewMember::Pose {
    std::string_view requested;
    std::string_view played;
    bool hasFacings;
    Then then;
    // Read only for Then::kPlay. It has to point to a string literal, because the callback keeps
    // the bare pointer after the pose is gone.
    const char* nextAnimation = nullptr;
};

// Several actions may share pictures, as "corpse" and "hit_death" do. A name that is not in the
// table is played under that same name with a facing, then followed by "stand". In that case the
// pose views the caller's string, which must outlive it.
CrewMember::Pose CrewMember::poseFor(const std::string& name) {
    static constexpr Pose kPoses[] = {
        {"stand", "stand", true, Then::kRest},
        {"walk", "walk", true, Then::kLoop},
        {"salute", "salute", false, Then::kNextCommand},
        {"onfire", "crew_on_fire", true, Then::kLoop},
        {"use", "use_ne", false, Then::kMoveCompleted},
        {"attack", "shoot", true, Then::kRest},
        {"attack_startup", "shoot_startup", true, Then::kRest},
        {"attack_shutdown", "shoot_shutdown", true, Then::kNextCommand},
        {"hit_death", "death_shooting", false, Then::kLieOnFloor},
        {"electro_death", "death_shooting", false, Then::kLieOnFloor},
        {"corpse", "death_shooting", false, Then::kLieOnFloor},
        {"repair_startup", "repair_startup", false, Then::kPlay, "repair"},
        {"repair", "repair", false, Then::kLoop},
        {"repair_shutdown", "repair_shutdown", false, Then::kNextCommand},
        {"heal_startup", "heal_startup", false, Then::kPlay, "heal"},
        {"heal", "heal", false, Then::kLoop},
        {"heal_shutdown", "heal_shutdown", false, Then::kNextCommand},
        {"flying_faceup", "flying_faceup", true, Then::kRest},
        {"laying_faceup", "laying_faceup", true, Then::kRest},
        {"flying_facedown", "flying_facedown", true, Then::kRest},
        {"laying_facedown", "laying_facedown", true, Then::kRest},
    };
    for (const Pose& pose : kPoses) {
        if (pose.requested == name) return pose;
    }
    return {name, name, true, Then::kPlay, "stand"};
}

Action* CrewMember::actionAfter(const Pose& pose) {
    switch (pose.then) {
        // Null tells changeBodyAnimation to repeat the frames for ever.
        case Then::kLoop: return nullptr;
        case Then::kRest: return delay(kAnimationRestSeconds);
        case Then::kNextCommand: return callOnSelf(&Character::startNextCommand);
        case Then::kMoveCompleted: return callOnSelf(&Character::moveCompleted);
        case Then::kLieOnFloor: return callOnSelf(&Character::placeJustAboveFloor);
        case Then::kPlay: break;
    }
    // The callback holds the crew member weakly, so one that is gone by the time the frames end is
    // skipped.
    return call([self = Weak<CrewMember>(this), next = pose.nextAnimation] {
        if (self) self->changeAnimationForcedCallback(next);
    });
}

// Builds the animation names from pose, outfit, skin and facing. A male captain who walks with the
// suffix "_se" plays "human_body_male_captain_walk_se", while his salute, which has no facings, is
// "human_body_male_captain_salute".
void CrewMember::changeAnimation(const std::string& name, DirectionType direction, bool forced) {
    // An unforced change must not break off work: with 2 seconds left on the timer the request is
    // dropped without a trace.
    if (!forced && (!actionable() || orders_.actionTimer > kWorkEndSeconds)) return;
    if (direction != kDirectionCurrent) movement_.curDirectionType = direction;

    const bool burns = name == "onfire";
    // Computed afresh from the base rate each time, so factors never pile up. A base of 2 with a
    // bonus of 1.1 gives 2.2, or 2.86 on fire; the next animation removes the fire's share again.
    movement_.moveRate = (burns ? kBurningSpeedFactor : 1) * movement_.moveRateBase *
                         getGameManager()->bonusFloatForKey("BonusCrewMoveRate");

    const Pose pose = poseFor(name);
    const std::string suffix = pose.hasFacings ? std::string("_") + currentDirectionSuffixNormalized() : "";
    std::string body;
    std::string head;
    if (isSentry()) {
        body = formatText("sentry_%s%s", pose.played, suffix);
    } else if (const std::string outfit = outfitName(); !outfit.empty()) {
        body = formatText("human_body_%s_%s_%s%s", identity_.gender, outfit, pose.played, suffix);
        if (!burns) head = formatText("human_head_%s_%s_%s%s", identity_.gender, identity_.skin, pose.played, suffix);
    }
    changeBodyAnimation(body, head, actionAfter(pose));
    // No head name is passed for the burning pose, so changeBodyAnimation leaves the head sprite
    // alone and it has to be hidden here.
    if (burns && look_.headSprite) look_.headSprite->setVisible(false);
    mirrorFor(movement_.curDirectionType);
}

// The captain's outfit takes precedence over any uniform. The result is empty without a gender, or
// for a crew member who is no captain and has no uniform.
std::string CrewMember::outfitName() const {
    if (identity_.gender.empty()) return {};
    if (isCaptain_) return "captain";
    return identity_.uniform.empty() ? "" : identity_.uniform + getGameManager()->getCrewUniformType();
}

std::string CrewMember::bodyStandFrameName() const {
    const std::string outfit = outfitName();
    return outfit.empty() ? "" : formatText("human_body_%s_%s_stand_se_001.png", identity_.gender, outfit);
}

std::string CrewMember::headStandFrameName() const {
    if (identity_.gender.empty() || identity_.skin.empty()) return {};
    return formatText("human_head_%s_%s_stand_se_001.png", identity_.gender, identity_.skin);
}

void CrewMember::createHalo() {
    DrawNode* halo = DrawNode::create();
    halo->drawDot({}, getTileMap()->getTileSize().height * 1.5f * 3, Color::fromFloats(1, 1, 1, halo_.haloOpacity));
    halo->setVisible(false);
    halo->setPosition(getPosition());
    // Squashes the round dot into an ellipse half as high as it is wide.
    halo->setScaleY(0.5f);
    halo->setVertexZ(kFloorDepth);
    getTileMap()->addChild(halo, kFloorDepth);
    halo_.haloSprite = halo;
    halo_.mayShow = true;
}

// While selected, the halo is held at full strength. Afterwards it fades from 0.3 by 0.3 a second,
// and on reaching 0.1, after about two thirds of a second, it drops to zero and is hidden.
void CrewMember::updateHalo(float dt) {
    // Faded out and hidden: the frame would change nothing, and a crowd's halos need not be looked at.
    if (!isSelected_ && !halo_.mayShow && halo_.haloOpacity == 0) return;
    DrawNode* halo = halo_.haloSprite;
    if (!halo || !halo->getParent()) return;

    if (isSelected_) {
        halo->setVisible(true);
        halo_.mayShow = true;
        halo_.haloOpacity = kSelectedHaloAlpha;
        // The extra half tile carries the range from the centre of a tile to its edge: a skill
        // radius of 3 draws 3.5 tiles.
        halo_.haloRadius = static_cast<float>(skillRadius()) + 0.5f;
    } else {
        halo_.haloOpacity -= std::min(dt * kHaloFadePerSecond, kSelectedHaloAlpha);
        if (halo_.haloOpacity <= kFaintestHaloAlpha) {
            halo_.haloOpacity = 0;
            halo->setVisible(false);
            halo_.mayShow = false;
        }
    }
    if (!halo->isVisible()) return;

    // A DrawNode keeps what was drawn before, so without this the translucent dots would add up
    // frame by frame.
    halo->clear();
    const int alpha = static_cast<int>(halo_.haloOpacity * 255);
    halo->drawDot({}, halo_.haloRadius * kPointsPerTile / contentScale(),
                  kHaloColors[career_.assignmentType].withAlpha(alpha));
}

void CrewMember::createRankUpMarker() {
    rankUpMarker_ = CreateWithSpriteFrameNameOrFile("icons_rank_up.png");
    if (!rankUpMarker_) return;
    rankUpMarker_->setVisible(false);
    rankUpMarker_->setOpacity(178);
    rankUpMarker_->setPosition(getPosition() + kRankUpMarkerOffset / contentScale());
    getTileMap()->addChild(rankUpMarker_, -1);
}

// Repeated calls extend the display: a marker that already bobs goes on undisturbed, and only its
// ten seconds start again.
void CrewMember::showLevelUpMarker() {
    if (!rankUpMarker_) return;
    Sprite* marker = rankUpMarker_;
    if (!marker->isVisible() || !marker->getActionByTag(kTagBobMarker)) {
        marker->stopActionByTag(kTagBobMarker);
        // A bob that was stopped halfway leaves the marker up to 10 points too low, and the
        // relative moves would keep that error.
        marker->setPosition(getPosition() + kRankUpMarkerOffset / contentScale());
        marker->runAction(bobbing());
    }
    marker->setVisible(true);
    // An earlier countdown may still be running, even on a marker that was hidden meanwhile, and
    // would hide this one too early.
    marker->stopActionByTag(kTagHideMarker);
    marker->runAction(
        tagged(kTagHideMarker, sequence(delay(kRankUpMarkerSeconds), call([marker] { hideMarker(*marker); }))));
}

// Selecting and deselecting both dismiss the rank marker.
void CrewMember::setIsSelected(bool flag) {
    isSelected_ = flag;
    if (rankUpMarker_) hideMarker(*rankUpMarker_);
}

void CrewMember::removeAttachments() {
    Character::removeAttachments();
    forEachPresent({halo_.haloSprite, rankUpMarker_}, [](Node& part) { part.removeFromParent(); });
}

void CrewMember::setPosition(Point position) {
    Character::setPosition(position);
    // Uses the position that was actually taken, since the base class refuses to move the dead.
    if (halo_.haloSprite) halo_.haloSprite->setPosition(getPosition());
    if (rankUpMarker_) rankUpMarker_->setPosition(getPosition() + kRankUpMarkerOffset / contentScale());
}

void CrewMember::setVisible(bool visible) {
    Character::setVisible(visible);
    if (halo_.haloSprite) halo_.haloSprite->setVisible(visible);
    // The call above shows the halo of an unselected member as well. This lets the next updateHalo
    // past its early return, where it hides that halo again.
    if (visible) halo_.mayShow = true;
}

Color CrewMember::hpBarColor() const {
    return healthColor(hpBarPercent(), 255);
}

Color CrewMember::hpBarColorBg() const {
    return healthColor(hpBarPercent(), 85);
}

// The base class sets width and visibility; the colours follow here, so that they change as health
// crosses a limit.
void CrewMember::updateHpBar(float dt) {
    Character::updateHpBar(dt);
    if (!look_.hpBar) return;
    look_.hpBarFg->setColor(hpBarColor());
    look_.hpBarBg->setColor(hpBarColorBg());
}

}  // namespace halvane
