// What the simulation asks of the ship's map, and the map's moving parts: doors, see-through walls and the dead.
#include "classes/ScreenMetrics.h"
#include "classes/ai/WalkableGrid.h"
#include "classes/characters/Sentry.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr std::uint32_t kNobodyMayStand = 8;  // a global id of the AIMeta layer

// The wall tileset holds three doors, each as a run of frames from closed to open.
constexpr std::uint32_t kFirstDoorId = 108;
// The frame numbers run from 0, fully closed, to 5, fully open, so a complete swing takes five
// steps.
constexpr std::uint32_t kDoorFrames = 6;
// Three runs of six frames cover tile ids 108 to 125 in the wall tileset; ids outside that range
// are not doors.
constexpr std::uint32_t kDoorKinds = 3;
constexpr float kOpeningStepSeconds = 0.05f;
constexpr float kClosingStepSeconds = 0.1f;

constexpr int kOpaque = 255;
constexpr int kSeeThrough = 120;
constexpr int kFadeRadius = 3;
// Larger than the fade radius, so that walls faded from a member's previous tile are still reached
// once the member has moved on, by up to three tiles along either axis.
constexpr int kRestoreRadius = 6;
constexpr int kRestoreRadiusAtDeath = 8;

constexpr float kGameOverDelay = 1;
constexpr int kFlashZ = 970;

/// How far the door on a tile is open, from 0; nothing when there is no door.
std::optional<std::uint32_t> doorFrameAt(const KVTMXLayer* walls, Point tile) {
    // A missing layer and an empty tile both come out as 0, so callers need no check of their own.
    const std::uint32_t gid = walls ? walls->tileGIDWithValidCheckAt(tile) : 0;
    if (gid == 0) return {};
    const std::uint32_t id = gid - firstGidOf(walls);
    if (id < kFirstDoorId || id >= kFirstDoorId + kDoorKinds * kDoorFrames) return {};
    // The remainder drops the kind of door and leaves the frame: id 117 is 9 past the first door,
    // which is frame 3 of the second kind.
    return (id - kFirstDoorId) % kDoorFrames;
}

/// Moves a door one frame towards `goal`. True once it is there, or when the door has been built over.
bool stepDoor(KVTMXLayer* walls, Point tile, std::uint32_t goal) {
    const std::optional<std::uint32_t> frame = doorFrameAt(walls, tile);
    // A tile without a door counts as arrived; otherwise it would stay in the moving list for
    // good.
    if (!frame || *frame == goal) return true;
    const std::uint32_t next = *frame < goal ? *frame + 1 : *frame - 1;
    std::uint32_t flags = 0;
    // The flip flags are read along with the id and written back with the new one, so a mirrored
    // door stays mirrored while it moves.
    const std::uint32_t gid = walls->tileGIDAt(tile, &flags);
    // Swapping only the frame part keeps the kind of door: id 121 is frame 1 of the third kind,
    // and opening it one step gives id 122.
    walls->setTileGID(gid - *frame + next, tile, flags);
    return next == goal;
}

/// Unlike a Cadence, it starts each period afresh.
bool runsOut(float& countdown, float dt, float period) {
    // Time beyond the end of a period is dropped, so one long frame moves the doors a single step
    // instead of several.
    countdown -= dt;
    if (countdown > 0) return false;
    countdown = period;
    return true;
}

// Keeps a door in at most one of the two lists, and there only once. In both lists it would be
// pushed to and fro; listed twice it would move two frames in one period. A door that is reversed
// halfway carries on from the frame it shows.
void moveDoor(Point tile, std::vector<Point>& from, std::vector<Point>& to) {
    std::erase(from, tile);
    if (std::find(to.begin(), to.end(), tile) == to.end()) to.push_back(tile);
}

/// Doors are quieter from afar.
void playDoorSound(const Node* view) {
    // With no view the zoom is 0 and the sound has no volume. The clamp holds the gain between 0
    // and 0.8 at any zoom.
    const float zoom = view ? view->getScale() : 0;
    const float gain = 0.8f * std::clamp(zoom * 0.6f / largeScale(), 0.0f, 1.0f);
    AVManager::sharedManager()->playSoundEffect("door_open", "ogg", gain);
}

template <class List>
void dropDead(List& characters) {
    std::erase_if(characters, [](const auto& character) { return character->getIsDead(); });
}

}  // namespace

bool GameLayer::isValidCollisionTile(Point tile) const {
    return nodeAtTile(tile) != nullptr;
}

// Gives null when there is no grid yet. The tile questions below go through here and answer false
// in that case, so they can be asked before a map is loaded.
AStarNode* GameLayer::nodeAtTile(Point tile) const {
    return map_.walkableGrid ? map_.walkableGrid->nodeAt(tile) : nullptr;
}

bool GameLayer::isWalkable(Point tile) const {
    const AStarNode* node = nodeAtTile(tile);
    return node && !node->getIsWall();
}

// Not the opposite of isWalkable: for a tile without a node both are false.
bool GameLayer::isWall(Point tile) const {
    const AStarNode* node = nodeAtTile(tile);
    return node && node->getIsWall();
}

bool GameLayer::isNoWall(Point tile) const {
    const AStarNode* node = nodeAtTile(tile);
    return node && node->getIsNoWall();
}

bool GameLayer::isFireAtTile(Point tile) const {
    const AStarNode* node = nodeAtTile(tile);
    return node && node->getIsFire();
}

// A trigger is the second tile of the meta layer's tileset, hence the first global id plus one.
bool GameLayer::isDoorTriggerAtTile(Point tile) const {
    return map_.metaLayer && map_.metaLayer->tileGIDWithValidCheckAt(tile) == firstGidOf(map_.metaLayer) + 1;
}

bool GameLayer::isDoorAtTile(Point tile) const {
    return doorFrameAt(map_.wallLayer, tile).has_value();
}

// Without an AIMeta layer the whole map counts as standable; without a map, nothing does.
bool GameLayer::isStandableTile(Point tile) const {
    if (!map_.tileMap) return false;
    return !map_.aiMetaLayer || map_.aiMetaLayer->tileGIDWithValidCheckAt(tile) != kNobodyMayStand;
}

// Decides whether `character` may take a tile. Door triggers are open before walls or occupants
// are looked at, so several characters can share one. Passing null asks about the ground only. A
// character never blocks itself, and one that is not selectable blocks nobody.
bool GameLayer::isTileOpen(Point tile, const Character* character) const {
    if (isDoorTriggerAtTile(tile)) return true;
    if (!isWalkable(tile)) return false;
    if (!character) return true;
    GameManager* game = GameManager::sharedManager();
    const auto& listed = game->getCharacters();
    // The occupancy chain spares a walk over the whole roster for tiles it keeps. Both branches
    // must apply the same rule, or the answer would depend on which tile is asked about.
    if (TileOccupancy::isKept(tile)) {
        // Only those on the tile can take it, and of those only the ones that the game still lists.
        for (const TileOccupancy* on = TileOccupancy::firstOn(tile); on; on = on->next()) {
            const Character* other = on->owner();
            if (other == character || !game->isListed(other)) continue;
            if (other->selectable()) return false;
        }
        return true;
    }
    // For a tile that the occupancy does not keep, each listed character is compared by its
    // current tile.
    for (const Character* other : listed) {
        if (other->getCurrentTile() == tile && other != character && other->selectable()) return false;
    }
    return true;
}

// Collects the matching tiles column by column. It is empty when there is no AIMeta layer.
std::vector<Point> GameLayer::getWaypointsForType(WaypointTypes type) const {
    std::vector<Point> waypoints;
    if (!map_.aiMetaLayer) return waypoints;
    const Size size = map_.aiMetaLayer->getLayerSize();
    for (int x = 0; x < int(size.width); ++x) {
        for (int y = 0; y < int(size.height); ++y) {
            const Point tile{float(x), float(y)};
            // The enum's values are compared with global ids as they are, with no first id
            // subtracted, so they depend on the order of the map's tilesets.
            if (map_.aiMetaLayer->tileGIDAt(tile) == type) waypoints.push_back(tile);
        }
    }
    return waypoints;
}

Point GameLayer::getCoordinatesForRandomTileOfType(WaypointTypes type) const {
    const std::vector<Point> waypoints = getWaypointsForType(type);
    // The test for an empty list comes first because there is no index to draw from it; callers
    // have to expect kNoTile.
    return waypoints.empty() ? kNoTile : waypoints[randomBelow(static_cast<std::uint32_t>(waypoints.size()))];
}

void GameLayer::openDoor(Point tile) {
    moveDoor(tile, doors_.closing, doors_.opening);
}

void GameLayer::closeDoor(Point tile) {
    moveDoor(tile, doors_.opening, doors_.closing);
}

// Each list moves on its own clock. Five steps take about 0.25 s to open and 0.5 s to close. Both
// countdowns run on while no door moves, so the first step of a new door can come sooner than a
// full period.
void GameLayer::updateDoors(float dt) {
    if (runsOut(doors_.openingCountdown, dt, kOpeningStepSeconds)) {
        std::erase_if(doors_.opening, [this](Point tile) {
            // Checked before the step, while the door is still shut, so the sound is heard once
            // per opening. A door caught while closing and sent back open makes no sound.
            if (doorFrameAt(map_.wallLayer, tile) == 0u) playDoorSound(map_.panZoomLayer);
            return stepDoor(map_.wallLayer, tile, kDoorFrames - 1);
        });
    }
    if (runsOut(doors_.closingCountdown, dt, kClosingStepSeconds)) {
        std::erase_if(doors_.closing, [this](Point tile) { return stepDoor(map_.wallLayer, tile, 0); });
    }
}

void GameLayer::setWallOpacity(int opacity, Point center, int radius) {
    KVTMXLayer* walls = map_.wallLayer;
    if (!walls) return;
    // Only walls between the centre and the viewer fade; a tile without a sprite is opaque already.
    const bool restoring = opacity == kOpaque;
    // Fading covers only offsets from 0 up to the radius on both axes, while restoring covers the
    // full square around the centre. Radius 3 fades 15 tiles, the centre being left out; radius 6
    // restores 13 by 13.
    const int first = restoring ? -radius : 0;
    for (int dy = first; dy <= radius; ++dy) {
        for (int dx = first; dx <= radius; ++dx) {
            // When fading, neither offset is negative, so a sum of 0 means the centre itself. When
            // restoring, offsets such as -1 and 1 also add up to 0, which is why that case is
            // excluded here.
            if (!restoring && dx + dy == 0) continue;
            const Point tile = center + Point(dx, dy);
            if (Sprite* wall = restoring ? walls->existingTileAt(tile) : walls->tileAt(tile)) wall->setOpacity(opacity);
        }
    }
}

void GameLayer::updateWallOpacity() {
    const auto& crew = GameManager::sharedManager()->getCrewMembers();
    // Everyone's surroundings are restored before anyone's are faded. In a single loop, the second
    // member's restoring would undo the fade just made for a first one standing nearby.
    for (const CrewMember* member : crew) setWallOpacity(kOpaque, member->getCurrentTile(), kRestoreRadius);
    for (const CrewMember* member : crew) setWallOpacity(kSeeThrough, member->getCurrentTile(), kFadeRadius);
}

// Works in two passes: the dead are noted and taken off the screen while the roster is walked, and
// only then dropped from the lists, since erasing during the walk would upset it. What was noted
// then decides whether the game is over.
void GameLayer::updateRemoveCharacters() {
    GameManager* game = GameManager::sharedManager();
    bool anyCrewAlive = false;
    bool captainDied = false;
    bool princessDied = false;
    for (Character* character : game->getCharacters()) {
        const bool isCrew = character->getCharacterType() == kEntityHuman;
        if (!character->getIsDead()) {
            anyCrewAlive = anyCrewAlive || isCrew;
            continue;
        }
        if (isCrew) {
            const auto* crew = dynamic_cast<const CrewMember*>(character);
            captainDied = captainDied || (crew && crew->getIsCaptain());
            princessDied = princessDied || lowercaseString(character->getFirstName()) == "princess";
            // Done here because updateWallOpacity goes by the crew list, which this character is
            // about to leave; its walls would otherwise stay see-through.
            setWallOpacity(kOpaque, character->getCurrentTile(), kRestoreRadiusAtDeath);
        }
        character->stopAllActions();
        character->removeFromParent(false);  // its bar and halo go with it
    }
    dropDead(game->getCharacters());
    dropDead(game->getCrewMembers());
    dropDead(game->getEnemies());
    dropDead(game->getFriends());
    dropDead(game->getSentries());
    // Called after the last list has been trimmed, so that whatever reacts to it finds them all in
    // step.
    game->rostersChanged();

    // An empty list of friends counts as a loss only if friendlies were aboard; otherwise missions
    // without them would end at once.
    const bool friendliesLost = boarding_.friendliesAboard && game->getFriends().empty();
    if (anyCrewAlive && !captainDied && !princessDied && !friendliesLost) return;
    // Where several causes hold, the princess outranks the friendlies. "captain" also stands for
    // the loss of the whole crew.
    const char* cause = princessDied ? "special" : friendliesLost ? "friendlies" : "captain";
    pauseGameActions();
    // `cause` points to a string literal, so it is still valid when the delayed call runs.
    runAction(callAfter(kGameOverDelay, [this, cause] { gameOver(cause); }));
}

void GameLayer::flashMessage(const std::string& text) {
    const Size size{winSize().width, winSize().height * 0.25f};
    LayerColor* band = LayerColor::create({255, 0, 0, 160}, size);
    // A layer ignores its anchor point by default and would be placed by its lower left corner;
    // with this off, the band sits centred on the window.
    band->setIgnoreAnchorPointForPosition(false);
    band->setAnchorPoint({0.5f, 0.5f});
    band->setPosition(winCenter());
    band->setVertexZ(kFlashZ);
    addChild(band, kFlashZ);
    band->runAction(sequence(delay(2), removeSelf()));

    BitmapLabel* label = BitmapLabel::create(text, fonts::kMedium, largeFactor() * 460, TextAlignment::Center);
    label->setPosition(size.center());
    label->setOpacity(0);
    label->setScale(largeScale());
    band->addChild(label, kFlashZ);
    // The label is done after 1.9 s, just before the band that holds it goes at 2 s.
    label->runAction(sequence(fadeIn(0.2f), delay(1.5f), fadeOut(0.2f), removeSelf()));
}

}  // namespace halvane
