// Boarding: the marker that warns of it, the teleport, and the hand-over of a landed party to the squad AI.
#include "classes/ai/AIManager.h"
#include "classes/characters/Character.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/CharacterManager.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

constexpr int kMarkerDepth = 100;
/// Of 0.4 s each: the warning that the player gets.
constexpr unsigned kMarkerBobs = 15;
/// How far from the marker a party looks for an open tile.
constexpr int kLandingRadius = 10;

/// One of the floor plan's enemy spawn points; no tile when it has none.
Point randomEnemySpawnTile(const KVTMXTiledMap& map) {
    const TmxObjectGroup* group = map.objectGroupNamed("SpawnPoints");
    if (!group) return kNoTile;

    std::vector<Point> tiles;
    const float tileHeight = map.getTileSize().height;
    for (const Value& object : group->objects) {
        if (object["type"].asString() != "EnemySpawn") continue;
        const auto inTiles = [&](const char* key) { return static_cast<float>(object[key].asInt()) / tileHeight; };
        tiles.emplace_back(inTiles("x"), map.getMapSize().height - inTiles("y") - inTiles("height"));
    }
    return tiles.empty() ? kNoTile : tiles[randomBelow(static_cast<std::uint32_t>(tiles.size()))];
}

}  // namespace

void GameLayer::prepareEnemyBoardingShipWithDict(const Value& boarding) {
    KVTMXTiledMap* map = getTileMap();
    if (!map) return;
    const Point tile = randomEnemySpawnTile(*map);
    Sprite* marker = CreateWithSpriteFrameNameOrFile("icons_invasion_marker.png");
    if (!marker) return;

    marker->setScale(2);
    marker->setOpacity(178);
    marker->setPosition(map->positionForTileCoord(tile, getMetaLayer()) +
                        Point(0, marker->getContentSize().height + 40));
    addAtDepth(map, marker, kMarkerDepth, kTagInvasionMarker);

    const Value landing = Value::array({stringFromPoint(tile), boarding});
    marker->runAction(sequence(repeat(sequence(moveBy(0.2f, {0, -10}), moveBy(0.2f, {0, 10})), kMarkerBobs),
                               call([this, landing] { enemyBoardedShipWithObject(landing); }), removeSelf()));
    if (boarding["is_enemy"].asBool(true)) playSound("combat_intruder_alert");
}

void GameLayer::enemyBoardedShipWithObject(const Value& tileAndBoarding) {
    const Value& boarding = tileAndBoarding.at(1);
    if (!boarding.isDict() || !getTileMap()) return;

    const Value& groups = boarding["board_groups"];
    if (!groups.empty()) {
        const std::vector<std::string> species = groups.at(randomIndex(groups.size())).asStrings();
        if (!species.empty()) landParty(tileAndBoarding.at(0).asPoint(), species, boarding);
    }
    boarding_.underWay = false;
    playSound("alien_teleport");
}

void GameLayer::landParty(Point tile, const std::vector<std::string>& species, const Value& boarding) {
    const std::string squadId = formatText("squad_%u", GameManager::nextGUID());
    boarding_.squads[squadId] = {species.size(), {}, boarding};

    const Point landingTile = LOSHelper::closestOpenTile(tile, kLandingRadius);
    const Point position = getTileMap()->centerForTileCoord(landingTile, getMetaLayer());
    const float depth = getTileMap()->vertexZForTileCoord(landingTile, getMetaLayer()) + 2;
    for (std::size_t i = 0; i < species.size(); ++i) {
        const Value boarder = Value::dict({{"name", formatText("%d", i + 1)},
                                           {"position", stringFromPoint(position)},
                                           {"race", species[i]},
                                           {"squad_id", squadId},
                                           {"is_enemy", boarding["is_enemy"].asBool(true)}});
        // A script that spawns somebody may want to address them later.
        for (const char* key : {"character_id", "hp_max"}) {
            if (boarding.has(key)) boarder.set(key, boarding[key]);
        }
        teleportIn(boarder, position, depth);
    }
}

void GameLayer::teleportIn(const Value& boarder, Point position, float depth) {
    const char* effect = boarder["is_enemy"].asBool() ? "alien_teleport" : "crew_teleport";
    Sprite* beam = firstFrameOf(effect);
    if (beam) {
        beam->setAnchorPoint({0.5f, 0.05f});
        beam->setPosition(position);
        beam->setVertexZ(depth);
        getTileMap()->addChild(beam);
    }
    // Without its animation the beam stays as it is, and the boarder is there at once.
    Animation* animation = animationNamed(effect);
    if (!beam || !animation) {
        teleportFinishedWithDict(boarder);
        return;
    }
    beam->setTag(kTagTeleport);
    beam->runAction(sequence(delay(0.2f + randomFraction() * 0.8f), animate(animation),
                             call([this, boarder] { teleportFinishedWithDict(boarder); }), removeSelf()));
}

void GameLayer::teleportFinishedWithDict(const Value& boarder) {
    const auto found = boarding_.squads.find(boarder["squad_id"].asString());
    if (found == boarding_.squads.end()) return;  // the battle ended first
    Character* character = CharacterManager::sharedManager()->createCharacterWithDict(boarder, this, getTileMap());
    if (!character) return;

    if (boarder["is_enemy"].asBool()) {
        tutorial()->firstTimeDialog(kFirstTimeEnemyInvading);
    } else {
        boarding_.friendliesAboard = true;
    }
    character->setPosition(boarder["position"].asPoint());
    character->fixPositionWithFire(true);
    character->changeAnimationForced("stand");

    BoardingSquad& squad = found->second;
    squad.landed.emplace_back(character);
    if (squad.landed.size() == squad.count)
        AIManager::sharedManager()->registerNewSquad(squad.landed, squad.missionDict);
}

void GameLayer::endBoarding() {
    boarding_ = {};
    removeFromMap(kTagInvasionMarker);
    // Somebody who has only just landed is in neither list yet.
    updateAddCharacters();
    // The frame step takes the dead off the map later.
    for (const GameManager::CharacterList& visitors : {game()->getEnemies(), game()->getFriends()}) {
        for (Character* visitor : visitors) visitor->kill();
    }
}

}  // namespace halvane
