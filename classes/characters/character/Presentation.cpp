// A character's body, head, hit-point bar and voice.
#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/characters/Character.h"
#include "classes/characters/CrewMember.h"
#include "classes/characters/GameObjectBatch.h"
#include "classes/extensions/KVAnimateInSync.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

// Figures that share a sheet share its batch, so this tag tells what kind of part a sprite is, not
// whose it is. A character reaches its own parts through the pointers in look_.
constexpr int kTagHead = 113;
constexpr int kTagBody = 115;
constexpr Size kFigureSize{100, 100};
// The inner bar plus a one-point border on each side fills the frame: 20 + 2 = 22 wide and 4 + 2 =
// 6 high. These three constants have to change together or the black rim becomes uneven.
constexpr Size kHpBarSize{22, 6};
constexpr Size kHpBarInnerSize{20, 4};
constexpr Point kHpBarBorder{1, 1};
constexpr Point kHpBarFirstCorner{50, 80};  // until the character is first placed
constexpr float kAlienFrameSeconds = 0.1f;

// Read by the base changeAnimation; crew members choose their follow-up from the table in poseFor
// instead. An action that is not listed here loops until the next change, except a split.
constexpr std::string_view kActionsPlayedOnce[] = {"attack",    "attack_startup", "attack_shutdown",
                                                   "hit_death", "fire_death",     "idle"};

bool playsOnce(std::string_view action) {
    return std::find(std::begin(kActionsPlayedOnce), std::end(kActionsPlayedOnce), action) !=
           std::end(kActionsPlayedOnce);
}

/// An empty sprite in the batch of its sheet, which joins the map with its first figure.
GameObject* addFigurePart(Node& map, const std::string& sheet, int tag, Point anchor) {
    GameObjectBatch* batch = AssetManager::sharedManager()->batchNodeWithFile(sheet);
    // Parts from the same sheet share one batch, and a node can have only one parent, so the batch
    // is added only while it is not in this map.
    if (batch->getParent() != &map) map.addChild(batch, -1);

    GameObject* part = GameObject::create();
    part->setContentSize(kFigureSize);
    part->setAnchorPoint(anchor);
    batch->addChild(part, 0, tag);
    return part;
}

void playEffect(const std::string& name) {
    AVManager::sharedManager()->playSoundEffect(name);
}

void playOneOf(std::string_view format, std::size_t variants) {
    // The sounds are numbered from 1, so the random index is shifted by one: with 4 variants,
    // index 0 plays number 1 and index 3 plays number 4.
    playEffect(formatText(format, 1 + randomIndex(variants)));
}

}  // namespace

void Character::placeOnMap() {
    // A character's tag is its guid, which as a child of the map itself could pass for one of the map's fixed tags.
    Node* holder = getTileMap()->getChildByTag(kTagCharacters);
    // The first character on a map creates the holder, and later ones find it by its tag.
    if (!holder) {
        holder = Node::create();
        getTileMap()->addChild(holder, 0, kTagCharacters);
    }
    holder->addChild(this);
}

// The parts become children of the map or of its batches, not of the character. They therefore do
// not follow it by themselves: setPosition, setVisible, setOpacity and setColor pass changes on,
// and removeAttachments takes the parts away.
void Character::createSprites() {
    Node& map = *getTileMap();
    const char* bodySheet = isHuman() ? "crew_body.png" : (isSentry() ? "sentry.png" : "aliens.png");
    // The sprite has no picture until changeBodyAnimation gives it a frame. A batch draws from a
    // single texture, so the frames played on this sprite have to come from the sheet chosen
    // above.
    look_.bodySprite = addFigurePart(map, bodySheet, kTagBody, kFootAnchor);
    // Only humans get a separate head. For everyone else headSprite stays null, which is why the
    // other methods test it before use.
    if (isHuman()) {
        const char* headSheet = identity_.gender == "female" ? "crew_head_female.png" : "crew_head_male.png";
        look_.headSprite = addFigurePart(map, headSheet, kTagHead, kFootAnchor);
    }

    look_.targetSprite = CreateWithSpriteFrameNameOrFile<GameObject>("invader_targeted_00.png");
    if (look_.targetSprite) look_.targetSprite->setVisible(false);
    map.addChild(look_.targetSprite);
}

void Character::createHpBar() {
    // A layer stands on its lower left corner.
    const float scale = contentScale();
    // Sizes are divided by the content scale: at a scale of 2 the frame measures 11 by 3 and the
    // inner bar 10 by 2.
    look_.hpBar = LayerColor::create(kBlack, kHpBarSize / scale);
    // setOpacity reaches only the frame layer; cascading lets the two layers inside fade along
    // with it.
    look_.hpBar->setCascadeOpacityEnabled(true);
    look_.hpBar->setPosition(kHpBarFirstCorner / scale);
    look_.hpBarBg = LayerColor::create({25, 100, 25}, kHpBarInnerSize / scale);
    look_.hpBarFg = LayerColor::create(isHuman() ? Color(50, 200, 50) : hpBarColor(), kHpBarInnerSize / scale);
    for (Node* layer : {look_.hpBarBg.get(), look_.hpBarFg.get()}) {
        layer->setPosition(kHpBarBorder / scale);
        look_.hpBar->addChild(layer);
    }
    getTileMap()->addChild(look_.hpBar);
}

// Taking the character off the map would leave these parts behind, because they hang elsewhere in
// the node tree. CrewMember extends this with its halo and rank marker.
void Character::removeAttachments() {
    removeActionMarker();
    removeSelectionTiles();
    endKickback();
    forEachPresent({look_.bodySprite, look_.headSprite, look_.hpBar, look_.targetSprite, look_.healingActionBG,
                    look_.healingActionFG},
                   [](Node& part) { part.removeFromParent(); });
}

// Looks up a name format by action and facing, then fills in the race. "walk" with the suffix "se"
// asks for "walk_se" and falls back to "stand_se"; a split has no such fallback, and without a
// format the current animation simply goes on. Unlike the crew member's version, this one does not
// store the direction it is given.
void Character::changeAnimation(const std::string& name, DirectionType direction, bool /*forced*/) {
    if (direction == kDirectionCurrent) direction = movement_.curDirectionType;
    const char* suffix = directionSuffixNormalized(direction);
    const bool splits = name == "split";

    const Value& formats = getGameManager()->getAnimFormatByAction();
    Value format = formats[formatText("%s_%s", name, suffix)];
    if (!format && !splits) format = formats[formatText("stand_%s", suffix)];
    if (!format) return;

    const std::string animationName =
        formatText(format.asString(), identity_.race.empty() ? "antorian_green" : identity_.race);
    Animation* animation = AssetManager::sharedManager()->animationByName(animationName);
    if (animation) {
        animation->setDelayPerFrame(kAlienFrameSeconds);
    } else if (splits) {
        return;  // a species without the pictures of a split never splits
    }

    Action* after = nullptr;
    if (splits) after = callOnSelf(&Character::finishSplit);
    // changeBodyAnimation repeats whatever has nothing to follow it. This short rest is therefore
    // what makes the action play just once.
    if (playsOnce(name)) after = delay(kAnimationRestSeconds);
    changeBodyAnimation(animationName, {}, after);
    // Assigned on each change that gets this far, so any other animation also ends the state of
    // splitting.
    mind_.isSplitting = splits;
    mirrorFor(direction);
    look_.bodySprite->setVisible(true);
}

// Both versions of changeAnimation end up here. With a follow-up the frames play once and then
// hand over to it; with a null one they loop.
void Character::changeBodyAnimation(const std::string& bodyName, const std::string& headName, Action* after) {
    AssetManager* assets = AssetManager::sharedManager();
    movement_.gait = character_state::Gait::kOther;
    orders_.isSaluting = false;  // a new animation cuts a salute short, and with it the start of the next command

    Animation* body = assets->animationByName(bodyName);
    if (!body) {
        look_.bodySprite->runAction(after);
        return;
    }
    // This also drops the follow-up of the animation that was playing. A startup pose that is cut
    // short never goes on to its loop.
    look_.bodySprite->stopAllActions();
    setCurrentAnimationBody(body);

    Animation* head = look_.headSprite && !headName.empty() ? assets->animationByName(headName) : nullptr;
    Action* frames = nullptr;
    if (head) {
        // The head may have been hidden while the crew member burned, and this brings it back.
        look_.headSprite->setVisible(true);
        // One action on the body drives both sprites, so body and head cannot drift apart, and
        // stopping the body's actions stops the head too.
        frames = KVAnimateInSync::create(body, head, look_.headSprite);
    } else {
        frames = animate(body);
    }
    look_.bodySprite->runAction(after ? sequence(frames, after) : repeatForever(frames));

    // An action starts in the next frame, and in none while the game is paused; the new pose shows at once.
    look_.bodySprite->setDisplayFrame(body->getFrames().front());
    if (head) look_.headSprite->setDisplayFrame(head->getFrames().front());
}

void Character::salute() {
    changeAnimationForced("salute");
    // Raised only once the salute plays: starting it went through changeBodyAnimation, which lowers the flag.
    orders_.isSaluting = true;
}

void Character::mirrorFor(DirectionType direction) {
    look_.bodySprite->setFlipX(isMirrored(direction));
    if (look_.headSprite) look_.headSprite->setFlipX(isMirrored(direction));
}

// The old direction is saved before it is overwritten, and the walk is shown last, when the new
// direction is already in place.
void Character::changeDirectionType(DirectionType direction) {
    movement_.previousDirection = movement_.curDirectionType;
    movement_.turnTimer = kTurnSeconds;
    movement_.curDirectionType = direction;
    showWalk();
}

float Character::bodyAnimationDuration() const {
    const Animation* animation = getCurrentAnimationBody();
    return animation ? animation->getDuration() : 0;
}

// The dead stay where they fell: the call returns before anything moves. Overrides must therefore
// read getPosition() afterwards instead of relying on the requested point.
void Character::setPosition(Point position) {
    if (health_.isDead) return;
    GameObject::setPosition(position);
    if (!look_.hpBar) return;  // not on a map yet

    forEachPresent({look_.bodySprite, look_.headSprite, look_.healingActionBG, look_.healingActionFG},
                   [position](Node& part) { part.setPosition(position); });
    look_.hpBar->setPosition(position + kOverheadOffset / contentScale());
    // updateVertexZ derives the depth from the current tile, so the tile has to be brought up to
    // date first.
    setCurrentTile(tileAtPosition(position));
    updateVertexZ();
}

// Layers the parts around the character's own depth. For a tile depth of 5 the character lies at
// 5.25, the healing background at 5.15, the body at 5.35, the head at 5.45 and the healing
// foreground at 5.55. Outside, all of them share one depth.
void Character::updateVertexZ() {
    const bool outside = hazards_.isOutsideByVacuum;
    const float depth = outside ? kOutsideDepth : depthOfTile(movement_.currentTile) + 0.25f;
    const auto stack = [&](Node* part, float offset) {
        if (part) part->setVertexZ(outside ? depth : depth + offset);
    };
    setVertexZ(depth);
    stack(look_.healingActionBG, -0.1f);
    stack(look_.bodySprite, 0.1f);
    stack(look_.headSprite, 0.2f);
    stack(look_.healingActionFG, 0.3f);
}

void Character::placeJustAboveFloor() {
    setVertexZ(kFloorDepth);
}

void Character::setVisible(bool visible) {
    GameObject::setVisible(visible);
    forEachPresent({look_.bodySprite, look_.headSprite, look_.hpBar, look_.healingActionBG, look_.healingActionFG},
                   [visible](Node& part) { part.setVisible(visible); });
}

void Character::setOpacity(int opacity) {
    GameObject::setOpacity(opacity);
    forEachPresent({look_.bodySprite, look_.headSprite, look_.hpBar, look_.healingActionBG, look_.healingActionFG},
                   [opacity](Node& part) { part.setOpacity(opacity); });
}

// Tints the figure only, so the bar keeps the colours that show health.
void Character::setColor(Color color) {
    GameObject::setColor(color);
    forEachPresent({look_.bodySprite, look_.headSprite}, [color](Node& part) { part.setColor(color); });
}

// Yields a share from 0 to 1, and 0 when the maximum is not positive, which avoids a division by
// zero. 30 of 120 points give 0.25.
float Character::hpBarPercent() const {
    const float hpMax = getHpMax();
    return hpMax > 0 ? std::clamp(health_.hp / hpMax, 0.0f, 1.0f) : 0;
}

void Character::updateHpBar(float /*dt*/) {
    if (!look_.hpBar) return;
    const float filled = hpBarPercent();
    look_.hpBar->setVisible(filled > 0 && !hazards_.isVacuumEnabled && !hazards_.isOutsideByVacuum);
    // The background always keeps the full inner width and so serves as the measure: a share of
    // 0.25 makes a foreground of width 20 only 5 wide.
    const Size inner = look_.hpBarBg->getContentSize();
    look_.hpBarFg->setContentSize({filled * inner.width, inner.height});
}

// Characters without a sound format stay silent here; the callers that need a sound choose a
// common one first.
void Character::playSoundForAction(const std::string& name) const {
    if (!identity_.soundFormat.empty()) playEffect(formatText(identity_.soundFormat, name));
}

void Character::playWeaponFired() const {
    if (identity_.soundFormat.empty()) return playOneOf("combat_laser_%d", 4);
    playSoundForAction("attack");
}

void Character::playSoundWeaponHit() const {
    if (identity_.soundFormat.empty()) return playOneOf("combat_laser_hit_%d", 13);
    playSoundForAction("attack");
}

void Character::playSoundWeaponMiss() const {
    playOneOf("combat_laser_miss_%d", 3);
}

// The character's own format comes first, then the common alien sound for whoever is not a
// CrewMember, and last a random scream by gender. Any gender other than "male", even an empty one,
// takes the second list.
void Character::playDyingSound() const {
    if (!identity_.soundFormat.empty()) return playSoundForAction("death");
    if (!dynamic_cast<const CrewMember*>(this)) return playEffect("alien_antorian_death");

    static constexpr const char* kMaleScreams[] = {"male_scream_1", "male_scream_2"};
    static constexpr const char* kOtherScreams[] = {"girl_scream_1", "girl_scream2"};
    playEffect((identity_.gender == "male" ? kMaleScreams : kOtherScreams)[randomBelow(2)]);
}

}  // namespace halvane
