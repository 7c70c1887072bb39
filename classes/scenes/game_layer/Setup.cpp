// Setting a game up in the battle view, and writing the ship's record.
#include "classes/characters/CrewMember.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

constexpr float kAcceptDeclineDepth = 980;

/// Empty for a size that has none.
std::string floorPlanName(ShipSize size, int model) {
    // The model number goes into the file name: a small ship of model 2 loads "ship-small-2.tmx".
    switch (size) {
        case kShipSizeSmall: return formatText("ship-small-%d.tmx", model);
        case kShipSizeMedium: return formatText("ship-medium-%d.tmx", model);
        default: return {};
    }
}

}  // namespace

Scene* GameLayer::scene() {
    return sceneWithScreen(create(), kNoTag);
}

bool GameLayer::init() {
    if (!HVLayer::init()) return false;
    setTouchEnabled(true);
    developer_.showCutscene = true;
    audio()->playMusic("skyward.mp3", kLoopMusic);
    HVLayer::showDecline(false);
    return true;
}

void GameLayer::setGameScene(GameScene* scene) {
    gameScene_ = scene;
}

// The order matters. The floor plan comes first, as the camera, slots, exteriors and free tiles
// are all read from it. Saved rooms then look for the slots they stood in, and the crew comes
// after the rooms, whose bonuses its hit points may need.
void GameLayer::setupWithDict(const Value& record) {
    if (Node* buttons = getChildByTag(kTagAcceptDeclineMenu)) buttons->setVertexZ(kAcceptDeclineDepth);
    setupGameMenu();
    setupMenus();
    setupHUD();

    const std::string floorPlan = floorPlanName(game()->getShipSize(), game()->getShipModel());
    logDebug("loading %s for ship tilemap", floorPlan);
    setupTileMapWithFile(floorPlan);
    resetCameraWithTileMap(getTileMap());
    // Must run before the saved rooms are loaded: a record whose room id is already built is
    // skipped, so rooms left from an earlier game would keep this ship's own from being built.
    destroyRooms();
    setupEmptyRooms();
    // An empty picture name removes the neutral ship's exterior. The call without arguments,
    // further down, picks the player's own picture from the ship's size, model and type.
    setupShipShell("", true);
    setupEnemyShipWithShellName("");
    setupShipShell();
    setupAvailableTiles();
    setupCombatAnimations();

    const Value& ship = record["shp"];
    restoreCamera(ship);
    setupRoomsWithShipDict(ship);
    placeCrew(ship);
    // Runs with both rooms and crew in place, over the plan's own rooms as well as those built
    // from the record.
    for (HVRoom* room : game()->getRooms()) {
        room->refreshUpgrades();
        room->refreshOpenTiles();
        room->updateOfflineStatus();
        room->refreshChargeRate();
    }
    if (ship.has("dmg")) DamageManager::sharedManager()->loadDict(ship["dmg"]);

    startMissions();
    enableHireCrewMenuItem(true);
    RoomManager::sharedManager()->clearQueue();
    RoomManager::sharedManager()->resetAllRooms();
}

void GameLayer::destroyRooms() {
    game()->getRooms().clear();
}

void GameLayer::restoreCamera(const Value& shipRecord) {
    KVLayerPanZoom* view = getPanZoomLayer();
    // A record without a saved view keeps the start position that resetCameraWithTileMap chose.
    if (!view || !shipRecord.has("px")) return;
    // The zoom goes first: the world bounds judge a position by the scale that the layer has.
    view->setScale(shipRecord["zm"].asFloat());
    // Undoes the multiplication in dataDict, so that a record does not depend on the screen's
    // content scale. A view at 150 with scale 2 is saved as 300, and comes back as 150 at scale 2
    // or as 300 at scale 1.
    view->setPosition(Point(shipRecord["px"].asFloat(), shipRecord["py"].asFloat()) / contentScale());
}

void GameLayer::placeCrew(const Value& shipRecord) {
    if (game()->getLoadState() == kLoadStateNextLevel && !game()->getTransferCrew().empty()) {
        setupCrewMembersWithArray(game()->getTransferCrew(), true);
        // The transferred crew is used up here, so a later setup reads the crew from the ship's
        // record again.
        game()->setTransferCrew({});
    } else {
        setupCrewMembersWithArray(shipRecord["crw"]);
    }
}

void GameLayer::startMissions() {
    // Switched off for every start and on again only for the tutorial, so that a tutorial left
    // running does not carry over into another game.
    tutorial()->setIsEnabled(false);
    tutorial()->setIsActive(false);

    const LoadState loadState = game()->getLoadState();
    if (loadState == kLoadStateTutorial) {
        missions()->loadEvents(tutorial()->tutorialSequence());
        tutorial()->setIsEnabled(true);
        tutorial()->setIsActive(true);
        return;
    }

    // Whoever has finished the mission after the opening one is past the opening too.
    const auto completed = [](const char* id) { return missions()->missionById(id)["completed"].asBool(); };
    // A new game skips the completion tests and loads the opening mission even if the mission list
    // still says that it was completed.
    if (loadState != kLoadStateNewGame && (completed("mission-00") || completed("mission-01"))) {
        missions()->missionById("mission-00").set("completed", true);
        enableNavigationMenuItem(true);
    } else {
        missions()->loadFile("mission-00.plist");
    }
}

// Writes the keys that setupWithDict reads back from the ship's record. Without a view the three
// camera keys are left out, and restoreCamera then leaves the camera alone.
Value GameLayer::dataDict() const {
    Value record = Value::dict();
    if (const KVLayerPanZoom* view = getPanZoomLayer()) {
        const Point position = view->getPosition() * contentScale();
        record.set("px", position.x);
        record.set("py", position.y);
        record.set("zm", view->getScaleX());
    }
    record.set("rms", dataDictRooms());
    record.set("crw", dataDictCrew());
    record.set("dmg", DamageManager::sharedManager()->dataDict());
    return record;
}

Value GameLayer::dataDictRooms() const {
    Value records = Value::array();
    for (const HVRoom* room : game()->getRooms()) records.push(room->dataDict());
    return records;
}

Value GameLayer::dataDictCrewRemoveGifts(bool removeGifts) const {
    Value records = Value::array();
    const auto write = [&](const CrewMember* crew) {
        // The dying, the dead and those swept outside are left out of the record, so they are gone
        // after a load. Gifts are dropped only on request.
        if (crew->isDyingOrDead() || crew->getIsOutsideByVacuum() || (removeGifts && crew->getIsGift())) return;
        records.push(crew->dataDict());
    };
    for (const CrewMember* crew : game()->getCrewMembers()) write(crew);
    // Whoever came aboard since the last frame step is not in the crew list yet, but must not be lost.
    for (const Character* newcomer : game()->getCharactersToAdd()) {
        // The waiting list holds characters of other kinds too; the cast gives null for those, and
        // they are not written.
        const auto* crew = dynamic_cast<const CrewMember*>(newcomer);
        if (crew && crew->isHuman()) write(crew);
    }
    return records;
}

}  // namespace halvane
