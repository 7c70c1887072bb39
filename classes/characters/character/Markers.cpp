// What a character puts on the map to explain itself: labels, the markers of its orders and the glow of healing.
#include "classes/ScreenMetrics.h"
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/managers/AssetManager.h"

namespace halvane {
namespace {

// Puts labels and looping animated markers on the tile map as its children, not on the character's
// own node. An order is shown as a back and a front half on each marked tile plus one bobbing
// icon. The halves are found again by tags worked out from their tile, and look_ keeps references
// so that they can be cleared later. showAction clears the previous marks before adding its own,
// while addDamage adds to them tile by tile. The healing glow is built once and afterwards shown
// or hidden.
constexpr int kLabelDepth = 300;
constexpr float kMessageSeconds = 2;
constexpr int kDefaultBlinks = 100;
constexpr int kWorkAreaRadius = 2;
// In points: how far a message rises, the rise of the first hop of a jumping label, the bob of a marker.
constexpr float kMessageRise = 10;
constexpr float kHopRise = 5;
constexpr float kMarkerBob = 10;

// Each tile has two tags of its own for the halves of its marker.
constexpr int kFirstBackTag = 4000;
// Added on top of the map's tile count, which keeps the two ranges apart: on a 50 by 50 map back
// tags run from 4000 to 6499 and front tags start at 0 + 2500 + 8001 = 10501.
constexpr int kFrontTagGap = 8001;

// Indexed by AssignmentType.
constexpr const char* kWalkMarkerColors[] = {"", "_yellow", "_blue", "_red"};
constexpr const char* kAttackMarkerFrames = "1,1,1,1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";

// Walking markers take their colour from the wearer's assignment, which must be a valid index into
// kWalkMarkerColors; other names just gain the half, as in "heal_back". The result may be null,
// except that the frames of "attack-red" are registered here when first needed.
Animation* markerHalf(const std::string& name, const char* half, AssignmentType wearer) {
    const std::string animationName =
        name == "walk" ? formatText("move_%s%s", half, kWalkMarkerColors[wearer]) : formatText("%s_%s", name, half);
    AssetManager* assets = AssetManager::sharedManager();
    Animation* animation = assets->animationByName(animationName);
    if (animation || name != "attack-red") return animation;
    assets->addAnimationWithName(animationName, animationName + "_%02d.png", kAttackMarkerFrames);
    return assets->animationByName(animationName);
}

// One blink is four tints of 0.1 seconds. A channel of 200 goes to 100, 40, 100 and back to 200,
// so a repeat starts from the full colour again.
Action* blinkDimly(Color full) {
    const auto dimmed = [full](int divisor) {
        return tintTo(0.1f, {full.r / divisor, full.g / divisor, full.b / divisor});
    };
    return sequence(dimmed(2), dimmed(5), dimmed(2), dimmed(1));
}

}  // namespace

BitmapLabel* Character::addLabel(const std::string& text, Color color, Point position, int tag) {
    BitmapLabel* label = BitmapLabel::create(text, "visitor-20-shadow.fnt");
    label->setColor(color);
    label->setPosition(position);
    label->setVertexZ(kLabelDepth);
    getTileMap()->addChild(label, kLabelDepth, tag);
    return label;
}

void Character::showMessage(const std::string& text, Color color, bool fade) {
    const float scale = contentScale();
    // The fade lasts as long as the rise, so the label has just vanished when removeSelf takes it
    // away.
    Action* rise = spawn(moveBy(kMessageSeconds, {0, kMessageRise / scale}), fade ? fadeOut(kMessageSeconds) : nullptr);
    addLabel(text, color, getPosition() + kOverheadOffset / scale)->runAction(sequence(rise, removeSelf()));
}

// A negative count asks for the default, 1 jump or 100 blinks. No jumps removes the label at once;
// no blinks leaves its colour steady.
void Character::showJumpingLabel(Node* label, int jumps, int blinks) {
    if (!label || !label->getParent()) return;
    if (jumps < 0) jumps = 1;
    if (blinks < 0) blinks = kDefaultBlinks;
    if (jumps == 0) return label->removeFromParent();

    std::vector<Action*> hops;
    for (int i = 1; i <= jumps; ++i) {
        const auto hop = static_cast<float>(i);
        // Later hops are quicker and higher: three jumps take 0.6, 0.3 and 0.2 seconds and rise 5,
        // 10 and 15 points.
        hops.push_back(jumpBy(0.6f / hop, {}, kHopRise * hop / contentScale(), 1));
    }
    label->runAction(sequence(hops));
    if (blinks > 0) label->runAction(repeat(blinkDimly(label->getColor()), blinks));
    // Removal runs on its own clock and cuts the blinking short: three jumps give 2.7 seconds,
    // while 100 blinks would need 40.
    label->runAction(sequence(delay(0.9f * static_cast<float>(jumps)), removeSelf()));
}

std::array<int, 2> Character::markerTags(Point tile) const {
    const Size map = getTileMap()->getMapSize();
    const int index = static_cast<int>(tile.x + tile.y * map.height);
    return {index + kFirstBackTag, index + static_cast<int>(map.width * map.height) + kFrontTagGap};
}

bool Character::hasMarkerAtTile(Point tile) const {
    const auto [back, front] = markerTags(tile);
    return getTileMap()->getChildByTag(back) || getTileMap()->getChildByTag(front);
}

void Character::removeMarkersAtTile(Point tile) {
    for (const int tag : markerTags(tile)) getTileMap()->removeChildByTag(tag);
    // Halves just taken off the map have no parent now; dropping them here keeps the list in step
    // with the map.
    std::erase_if(look_.selectionTiles, [](const Ref<GameObject>& marker) { return !marker->getParent(); });
}

GameObject* Character::addLoopingEffect(Animation* animation, Point position, float depth) {
    // The animation needs at least one frame, since the first one gives the node its picture.
    GameObject* effect = GameObject::createWithSpriteFrame(animation->getFrames().front());
    effect->setAnchorPoint(kFootAnchor);
    effect->setPosition(position);
    effect->setVertexZ(depth);
    effect->runAction(repeatForever(animate(animation)));
    getTileMap()->addChild(effect);
    return effect;
}

void Character::showSingleAction(const std::string& name, Point tile) {
    Animation* back = markerHalf(name, "back", career_.assignmentType);
    Animation* front = markerHalf(name, "front", career_.assignmentType);
    // Both halves or neither: a lone half would look broken around whoever stands on the tile.
    if (!back || !front) return;

    const auto addHalf = [&](Animation* animation, float depthOffset, int tag) {
        GameObject* half = addLoopingEffect(animation, centerOfTile(tile), depthOfTile(tile) + depthOffset);
        half->setTag(tag);
        look_.selectionTiles.emplace_back(half);
    };
    const auto tags = markerTags(tile);
    // The halves lie on either side of the tile's own depth, so that something drawn at that depth
    // comes between them.
    addHalf(back, -0.25f, tags[0]);
    addHalf(front, 0.75f, tags[1]);
}

void Character::showAction(const std::string& name, Point tile) {
    removeSelectionTiles();
    const int radius = name == "heal" || name == "repair" ? kWorkAreaRadius : 0;
    forEachTileWithin(tile, radius, [&](Point marked) { showSingleAction(name, marked); });

    removeActionMarker();
    auto* marker = CreateWithSpriteFrameNameOrFile<GameObject>(formatText("icons_%s_marker.png", name));
    // Without an icon the tile markers still stand, and look_.actionMarker stays empty.
    if (!marker) return;
    marker->setScale(2);
    marker->setVertexZ(depthOfTile(tile) + 2);
    marker->setOpacity(180);
    marker->setPosition(centerOfTile(tile) + Point(0, marker->getContentSize().height));
    const float bob = kMarkerBob / contentScale();
    // Down and up by the same distance, so the icon does not drift however long it runs.
    marker->runAction(repeatForever(sequence(moveBy(0.2f, {0, -bob}), moveBy(0.2f, {0, bob}))));
    getTileMap()->addChild(marker);
    look_.actionMarker = marker;
}

void Character::removeActionMarker() {
    if (look_.actionMarker) look_.actionMarker->removeFromParent();
    look_.actionMarker.reset();
}

void Character::removeSelectionTiles() {
    for (GameObject* marker : look_.selectionTiles) marker->removeFromParent();
    look_.selectionTiles.clear();
}

void Character::addDamage(HVDamage* /*damage*/, const std::string& name, Point tile) {
    // Without this test a second report for the same tile would stack another pair under the same
    // tags.
    if (!hasMarkerAtTile(tile)) showSingleAction(name, tile);
}

void Character::showHealing(bool show) {
    if (show && !look_.healingActionBG) {
        Animation* back = AssetManager::sharedManager()->animationByName("heal_back");
        Animation* front = AssetManager::sharedManager()->animationByName("heal_front");
        // Nothing has been stored yet, so a later call tries again.
        if (!back || !front) return;
        const float depth = depthOfTile(movement_.currentTile);
        look_.healingActionBG = addLoopingEffect(back, getPosition(), depth - 0.5f);
        look_.healingActionFG = addLoopingEffect(front, getPosition(), depth + 0.5f);
    }
    forEachPresent({look_.healingActionBG, look_.healingActionFG}, [show](Node& glow) { glow.setVisible(show); });
}

}  // namespace halvane
