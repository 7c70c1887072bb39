// Builds the ship from its floor plan: the walkable grid, the slots and rooms, the camera, the exteriors and the crew.
#include <charconv>

#include "classes/ScreenMetrics.h"
#include "classes/ai/WalkableGrid.h"
#include "classes/characters/CrewMember.h"
#include "classes/characters/CrewMemberType.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// A ship's greatest hull grows with its floor: 100 floor tiles give 280.
constexpr float kHullPerFloorTile = 2.8f;
constexpr float kSlotCost = 100;
constexpr int kIndexedUpgradesVersion = 2;  // earlier room records hold whole upgrade lists

constexpr int kMapZ = 2;
// Both zoom limits are multiples of largeScale(), not absolute scales.
constexpr float kLeastZoom = 0.1f;
constexpr float kGreatestZoom = 3;
constexpr float kNeutralShipDistance = 4800;

constexpr int kExteriorZ = 450;
constexpr float kExteriorScale = 5;
constexpr int kShieldZ = 470;
constexpr float kShieldScale = 3.5f;

constexpr float kCaptainSkill = 10;

/// The tiles that a map object covers: its first tile, and how many more follow in each direction.
/// An isometric map measures its objects in tile heights along both axes.
Rect tileRectOf(const KVTMXTiledMap& map, const Value& object) {
    // Example with a tile height of 32 and a map 20 tiles high: x 96, y 64, width 96 and height 64
    // become 3, 2, 3 and 2 tiles. The row is counted from the opposite edge, 20 - 2 - 2 = 16, so
    // the result starts at (3, 16) with a size of (2, 1). It covers columns 3 to 5 and rows 16 to
    // 17.
    const auto tiles = [&](std::string_view key) {
        return static_cast<float>(object[key].asInt()) / map.getTileSize().height;
    };
    return {std::floor(tiles("x")), std::floor(map.getMapSize().height - tiles("y") - tiles("height")),
            std::floor(tiles("width") - 1), std::floor(tiles("height") - 1)};
}

/// Adds the empty slot that a map object marks out.
HVRoom* addSlot(const KVTMXTiledMap& map, const Value& object) {
    GameManager* game = GameManager::sharedManager();
    HVRoom* slot =
        HVRoom::roomWithName(object["name"].asString(), "", game->getAvailableTasks(), kAssignmentNone, 1, kSlotCost);
    const Rect tiles = tileRectOf(map, object);
    // The size is one less than the number of tiles, so the far corner is the last tile covered
    // and not the one after it: a start at 3 with a size of 2 ends at 5.
    slot->setCorners(tiles.origin, {tiles.maxX(), tiles.maxY()});
    // Listed as empty so that savedRoom can find the slot by one of its tiles.
    game->getEmptyRooms().emplace_back(slot);
    return slot;
}

/// The room of a saved record: a core room stands already, any other is built again. Null when it cannot be.
HVRoom* savedRoom(const Value& record, KVTMXTiledMap* map, WalkableGrid* grid) {
    const GameManager* game = GameManager::sharedManager();
    const std::string id = record["id"].asString();
    // Core rooms come from the floor plan's "Rooms" objects, which setupRoomsWithShipDict builds
    // before it reads any record. Their records only restore state.
    if (HVRoom::isCoreRoomId(id)) return game->builtRoomWithId(id);
    // An id can be built once. A second record with the same id is ignored, and so is a record
    // without an id.
    if (id.empty() || game->builtRoomWithId(id)) return nullptr;
    HVRoom* slot = game->emptyRoomContainingTile(record["ct"].asPoint());
    return slot ? slot->buildRoom(game->anyRoomTypeWithId(id), map, grid) : nullptr;
}

/// An upgrade's index as a room record lists it: an integer, or the text of one. Nothing for anything else.
std::optional<std::size_t> upgradeIndexOf(const Value& entry) {
    // Stays -1 for an entry that is neither an integer nor a text, so the test for negative
    // numbers at the end turns that away as well.
    std::int64_t index = -1;
    if (entry.isInt()) {
        index = entry.asInt64();
    } else if (entry.isString()) {
        const std::string text = entry.asString();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        // The whole text must be a number: "12" gives 12, while "12a", " 3" and an empty text give
        // nothing.
        if (error != std::errc() || end != text.data() + text.size()) return {};
    }
    if (index < 0) return {};
    return static_cast<std::size_t>(index);
}

void restoreUpgrades(HVRoom& room, const Value& record) {
    const Value& saved = record["upgs"];
    // An indexed record names just the upgrades that are unlocked, and the list itself is the
    // room's own. An older record replaces the room's list with the saved one.
    if (record["v"].asInt() == kIndexedUpgradesVersion) {
        // This program writes integers, and earlier ones wrote texts.
        for (const Value& entry : saved.items()) {
            const std::optional<std::size_t> index = upgradeIndexOf(entry);
            // The range test drops an index that the room's list no longer reaches: 5 in a list of
            // four upgrades is skipped, and at() stays within bounds.
            if (index && *index < room.getUpgrades().size()) room.getUpgrades().at(*index).set("State", "unlocked");
        }
    } else if (saved.isArray()) {
        // Copied deeply, so that unlocking an upgrade later does not change the loaded record.
        room.setUpgrades(saved.deepCopy());
    }
    // Before the crew is loaded, whose saved hit points may need a bonus to fit.
    room.refreshUpgrades();
}

/// A named tile of the floor plan, else the one at a fraction of its columns and rows.
Point tileOrFraction(const GameLayer& layer, const std::string& name, float fraction) {
    // On a map of 40 by 60 tiles, a fraction of 0.25 gives tile (10, 15).
    const Point tile = layer.tileInMapWithName(name);
    return tile != kNoTile ? tile : layer.getTileMap()->getMapSize().at(fraction, fraction);
}

}  // namespace

void GameLayer::setupTileMapWithFile(const std::string& file) {
    // The old map and view leave the screen before map_ is reset, because the reset drops the
    // members that lead to them. The reset also clears the layers, the grid and the free tiles,
    // which describe the old ship. If the new plan cannot be loaded they stay empty, and the later
    // steps that need a map test for that.
    detach(map_.tileMap);
    detach(map_.panZoomLayer);
    map_ = {};
    map_.tileMap = KVTMXTiledMap::create(file);
    if (!map_.tileMap) {
        logError("[ERROR] FAILED TO LOAD TILEMAP %s", file);
        return;
    }

    // Fetches a layer by name and sets its place in the drawing order. A plan may lack a layer;
    // the result is then null, which is why the users of these members test them first.
    const auto take = [this](const char* name, int zOrder, bool visible = true) {
        KVTMXLayer* layer = map_.tileMap->layerNamed(name);
        if (layer) {
            layer->setZOrder(zOrder);
            layer->setVisible(visible);
        }
        return layer;
    };
    map_.floorLayer = take("Floor", -500);
    map_.floor2Layer = take("Floor2", -499);
    map_.wallLayer = take("Wall", 4);
    map_.wallMedLayer = take("WallMedDamage", 4);
    map_.wallHeavyLayer = take("WallHeavyDamage", 4);
    // The two meta layers carry data about the tiles and are hidden. setupWalkableGrid reads the
    // first of them.
    map_.metaLayer = take("Meta", -999, false);
    map_.aiMetaLayer = take("AIMeta", -998, false);
    map_.emptyRoomObjects = map_.tileMap->objectGroupNamed("EmptyRooms");
}

Point GameLayer::tileInMapWithName(const std::string& name) const {
    const TmxObjectGroup* tiles = map_.tileMap ? map_.tileMap->objectGroupNamed("Tiles") : nullptr;
    const Value object = tiles ? tiles->objectNamed(name) : Value();
    // A plan without the "Tiles" group, or without an object of this name, gives kNoTile, and
    // tileOrFraction then falls back to a fraction of the map.
    return object ? tileRectOf(*map_.tileMap, object).origin : kNoTile;
}

// Makes one grid node for each tile of the meta layer and adds up the ship's hull in the same
// pass. Without a meta layer there is no grid, and the greatest hull is left as it was.
void GameLayer::setupWalkableGrid(KVTMXLayer* metaLayer) {
    if (!metaLayer) return;
    const int columns = static_cast<int>(metaLayer->getLayerSize().width);
    const int rows = static_cast<int>(metaLayer->getLayerSize().height);
    map_.walkableGrid = WalkableGrid::create(columns, rows);

    float hull = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // A tile in the meta layer marks a place where one can walk; a gap in it is a wall.
            nodeAtTile({x, y})->setIsWall(!hasTileAt(metaLayer, {x, y}));
            if (hasTileAt(map_.floorLayer, {x, y})) hull += kHullPerFloorTile;
        }
    }
    if (HVShipHUD* stats = GameManager::sharedManager()->getShipStats()) stats->setMaxHp(hull);
}

void GameLayer::setupEmptyRooms() {
    // The grid has to exist first, since it is handed to updateTileMap for each slot below.
    setupWalkableGrid(map_.metaLayer);
    if (map_.emptyRoomObjects) {
        std::map<std::string, KVTMXTiledMap*> stamps;  // many slots share one
        for (const Value& object : map_.emptyRoomObjects->objects) {
            // An object without a height covers no area and cannot be turned into a slot.
            if (!object.has("height")) continue;
            const std::string file = formatText("emptyroom-%s.tmx", object["name"].asString());
            // A file is loaded once for each slot size. A failed load is remembered too, as the
            // entry then exists with a null map, so it is not tried again for the next slot.
            if (!stamps.contains(file)) stamps[file] = KVTMXTiledMap::create(file);

            HVRoom* slot = addSlot(*map_.tileMap, object);
            slot->setRoomId(object["ID"].asString());
            slot->setRoomTypeName(object["type"].asString());
            slot->setEmptyRoomSize(object["name"].asString());
            slot->setEmptyTilemapFilename(file);
            // Lays the small map of the empty slot over the ship's own at the slot's corner, in
            // the tint that sets empty slots apart.
            HVRoom::updateTileMap(map_.tileMap, stamps[file], slot->getCornerTileNE(), map_.walkableGrid,
                                  HVRoom::kEmptyTint);
        }
    }
    // These two tiles are only in the file to tell their layers which tileset is theirs.
    for (KVTMXLayer* cracks : {map_.wallMedLayer, map_.wallHeavyLayer}) {
        if (cracks) cracks->removeTileAt({0, 0});
    }
}

// Works in two passes. The rooms that the floor plan itself contains are built first, each in a
// slot made for it, so that they stand when their records are looked up. Then the saved records
// are applied: a core room is found, another room is built in the slot that holds its saved tile,
// and a record that fits nowhere is skipped.
void GameLayer::setupRoomsWithShipDict(const Value& shipRecord) {
    if (!map_.tileMap) return;
    if (const TmxObjectGroup* ownRooms = map_.tileMap->objectGroupNamed("Rooms")) {
        for (const Value& object : ownRooms->objects) {
            if (!object.has("height")) continue;
            HVRoom* type = GameManager::sharedManager()->anyRoomTypeWithId(object["name"].asString());
            HVRoom* slot = addSlot(*map_.tileMap, object);
            // buildRoom may give null, and the slot then simply stays in the list of empty rooms.
            if (HVRoom* room = slot->buildRoom(type, map_.tileMap, map_.walkableGrid)) room->refreshUpgrades();
        }
    }
    for (const Value& record : shipRecord["rms"].items()) {
        HVRoom* room = savedRoom(record, map_.tileMap, map_.walkableGrid);
        if (!room) continue;
        room->refreshWeapons();
        restoreUpgrades(*room, record);
    }
}

// Collects the tiles that have floor and no wall, column by column. It reads the layers as they
// stand at the call, so the list does not follow later changes to the map. Without a wall layer
// the list stays empty.
void GameLayer::setupAvailableTiles() {
    map_.availableTiles.clear();
    if (!map_.wallLayer) return;
    const Size size = map_.wallLayer->getLayerSize();
    for (int x = 0; x < int(size.width); ++x) {
        for (int y = 0; y < int(size.height); ++y) {
            const Point tile{float(x), float(y)};
            if (!hasTileAt(map_.wallLayer, tile) && hasTileAt(map_.floorLayer, tile))
                map_.availableTiles.push_back(tile);
        }
    }
}

// Replaces the pan and zoom view and hangs the map into it. The view is made even when there is no
// map, but the camera then keeps its place.
void GameLayer::resetCameraWithTileMap(KVTMXTiledMap* map) {
    detach(map_.panZoomLayer);
    KVLayerPanZoom* view = KVLayerPanZoom::create();
    view->setPosition({0, 0});
    view->setMinScale(largeScale() * kLeastZoom);
    view->setMaxScale(largeScale() * kGreatestZoom);
    view->setScale(largeFactor());
    view->setDelegate(this);
    view->setAnchorPoint({0, 0});
    addChild(view, kMapZ, kTagPanZoomLayer);
    map_.panZoomLayer = view;

    CameraManager* camera = CameraManager::sharedManager();
    // The manager must be given the new view before moveTo below, or it would not be moving the
    // view that is now on the screen.
    camera->setupWithPanZoomLayer(view);
    if (map && map_.tileMap) {
        view->addChild(map, kMapZ, kTagTileMap);
        const Point start = tileOrFraction(*this, "game_start", 0.25f);
        camera->moveTo(map->centerForTileCoord(start, map_.metaLayer), false, 0, largeScale());
    }
    const float neutralDistance = kNeutralShipDistance / contentScale();
    // The neutral ship lies to the left, so its distance is taken from the left edge and added to
    // the width, which leaves the right edge at 4000. With a content scale of 2 the distance is
    // 2400: the left edge is -3700 and the width 7700.
    view->setWorldBounds({-1300 - neutralDistance, -1300, neutralDistance + 5300, 3000 / contentScale() + 3500});
}

void GameLayer::setupShipShell() {
    const GameManager* game = GameManager::sharedManager();
    const ShipSize size = game->getShipSize();
    // Other sizes have no exterior picture, and whatever exterior is there stays unchanged.
    if (size != kShipSizeSmall && size != kShipSizeMedium) return;
    const char* pattern = size == kShipSizeMedium ? "human_medium%d_%02d.png" : "human_small%d_%02d.png";
    // The model comes first and the type follows with two digits: a medium ship of model 1 and
    // type 2 uses "human_medium1_02.png".
    setupShipShell(formatText(pattern, game->getShipModel(), game->getShipType()), false);
}

void GameLayer::setupShipShell(const std::string& picture, bool neutral) {
    // A reference to the member itself, so that creating or clearing the sprite below changes the
    // right one of the two.
    Ref<Sprite>& exterior = neutral ? exteriors_.neutral : exteriors_.player;
    if (picture.empty()) {
        // The member is emptied as its sprite is taken off, so the next call with a picture
        // creates a new one.
        detach(std::exchange(exterior, nullptr));
        if (neutral) exteriors_.neutralName.clear();
        return;
    }
    if (!map_.tileMap || !map_.panZoomLayer) return;

    if (!exterior) {
        if (neutral) exteriors_.neutralName = picture;
        exterior = Sprite::create(picture);
        // The player's exterior hangs on the map and moves with it. The neutral one hangs on the
        // view, so moving the map alone leaves it in place.
        Node* parent = neutral ? static_cast<Node*>(map_.panZoomLayer.get()) : map_.tileMap.get();
        parent->addChild(exterior, kExteriorZ);
    }
    const Point center =
        map_.tileMap->positionForTileCoord(tileOrFraction(*this, "exterior_center", 0.35f), map_.metaLayer);
    if (exterior) {
        SpriteFrameCache::shared().updateSprite(exterior, picture);
        // Setting an exterior up also hides it, even when it already existed and was showing.
        exterior->setVisible(false);
        exterior->setVertexZ(kExteriorZ);
        exterior->setScale(kExteriorScale);
        // Both ships share the centre taken from this map; the neutral one is shifted left by the
        // distance, 2400 with a content scale of 2.
        exterior->setPosition(center - Point(neutral ? kNeutralShipDistance / contentScale() : 0, 0));
    }
    // The centre is the player's ship's in either case, so setting up a neutral ship also puts the
    // shield picture back there, hidden.
    placeShieldOverlay(center);
    map_.restPosition = map_.tileMap->getPosition();
}

void GameLayer::placeShieldOverlay(Point position) {
    // Created at the first call and reused afterwards. The position and the hidden, transparent
    // state are set each time. The view must exist, which the caller has tested.
    if (!exteriors_.shield) {
        exteriors_.shield = GameObject::create("ship_shield_overlay.png");
        if (!exteriors_.shield) return;
        exteriors_.shield->setScale(kShieldScale);
        exteriors_.shield->setVertexZ(kShieldZ);
        map_.panZoomLayer->addChild(exteriors_.shield, kShieldZ);
    }
    exteriors_.shield->setPosition(position);
    exteriors_.shield->setVisible(false);
    exteriors_.shield->setOpacity(0);
}

// Hires one crew member for each usable record and ends with nobody selected. Entries that are not
// dictionaries, and hires that fail, are skipped. If none is left the captain is hired instead, so
// an empty list is a valid start for a new ship.
void GameLayer::setupCrewMembersWithArray(const Value& records, bool fullHealth) {
    if (!map_.tileMap) return;
    bool anyPlaced = false;
    for (const Value& record : records.items()) {
        if (!record.isDict()) continue;
        const auto text = [&](std::string_view key) { return record[key].asString("FAILED LOAD"); };
        CrewMember* crew =
            CrewMember::hireCrewMember(text("fn"), text("ln"), text("gn"), text("rc"), text("sk"), this, map_.tileMap);
        if (!crew) continue;
        anyPlaced = true;
        // The saved state must be in place before the lines below, which test the position and
        // read the greatest hit points.
        crew->loadDict(record);

        // Crew carried over from another ship may stand in one of this ship's walls, or outside it.
        const Point position = crew->getPosition();
        // A position below 1 on both axes counts as not placed. The other test needs the grid of
        // this ship, so the map and its rooms have to be set up before the crew.
        if ((position.x < 1 && position.y < 1) || !isWalkable(crew->getCurrentTile())) crew->moveToSpawnPosition();
        crew->changeAnimationForced("stand");
        if (fullHealth) crew->setHp(crew->getHpMax());
    }
    if (!anyPlaced) setupCaptain();

    if (CrewMember* selected = getSelectedCrewMember()) selected->deselect();
    setSelectedCrewMember(nullptr);
}

CrewMember* GameLayer::setupCaptain() {
    const GameManager* game = GameManager::sharedManager();
    const auto orElse = [](const std::string& text, const char* fallback) { return text.empty() ? fallback : text; };
    std::vector<std::string> names = componentsSeparatedByString(orElse(game->getCaptainName(), "john smith"), " ");
    // Always leaves two names to read: a single word gets an empty last name, and a third word is
    // dropped.
    names.resize(2);
    const CrewMemberType* type = CrewMemberType::create(names[0], names[1], orElse(game->getCaptainGender(), "male"),
                                                        orElse(game->getCaptainRace(), "human"),
                                                        orElse(game->getCaptainSkin(), "white_blonde"), "white");
    CrewMember* captain = CrewMember::hireCrewMember(type, this);
    if (!captain) return nullptr;

    captain->setIsCaptain(true);
    captain->setCharacterId(CrewMember::kCaptainId);
    captain->setSkillLevels({kCaptainSkill, kCaptainSkill, kCaptainSkill});
    // The cast is needed because %02d takes an integer and the skill is a float. A skill of 10
    // gives "skills_eng_10".
    captain->setSkillEng(formatText("skills_eng_%02d", static_cast<int>(kCaptainSkill)));
    captain->setSkillSci(formatText("skills_sci_%02d", static_cast<int>(kCaptainSkill)));
    captain->setSkillTac(formatText("skills_tac_%02d", static_cast<int>(kCaptainSkill)));
    captain->resetNextSkillLevels();
    // Filled up after the skills are set, from the greatest value that holds at that point.
    captain->setHp(captain->getHpMax());
    captain->changeAnimationForced("stand");
    return captain;
}

}  // namespace halvane
