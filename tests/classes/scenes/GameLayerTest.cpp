// The battle view outside a battle: its frame step, menu and zoom, travel and music.
#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/scenes/GameScene.h"
#include "tests/support/ShipTest.h"
#include "tools/drive/Gestures.h"
#include "tools/drive/Script.h"

namespace halvane {
namespace {

// Checks how the battle view keeps time, pauses, zooms, reads saved records, travels and chooses
// its music. Some tests call the layer's update methods themselves with a chosen time step, so
// that the result follows from exact numbers. Others let the host run frames, where a zoom, a
// slide or a change of scene has to finish. Outcomes are read from the layer, the shared game and
// the conditions posted to the mission manager. FullShipTest stands apart: it fills the slots of
// each ship and drags the rooms' badges into view at several window sizes.
class GameLayerTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        host.step();
    }

    bool posted(const std::string& condition, const std::string& data = {}) {
        return MissionManager::sharedManager()->checkForCondition(condition, data);
    }
    /// Pushes an empty screen over the game and closes it again.
    void visitAnotherScreen() {
        Director::shared().pushScene(Scene::create());
        host.wait(1);
        Director::shared().popScene();
        // One frame after the pop, so the game's scene is back before a test reads whether the
        // game is paused.
        host.step();
    }
};

TEST_F(GameLayerTest, ALongFrameIsCutShortAndAPausedOneCountsForNothing) {
    const double start = game->getElapsedGameTime();
    // A frame of 0.5 adds only 0.2 to the game's time. The later one of 0.1 is below that cap, yet
    // adds nothing because the game is paused, so the sum stays at 0.2.
    layer->update(0.5f);
    EXPECT_NEAR(game->getElapsedGameTime() - start, 0.2, 1e-5);
    layer->pauseGameActions();
    layer->update(0.1f);
    EXPECT_NEAR(game->getElapsedGameTime() - start, 0.2, 1e-5);
}

TEST_F(GameLayerTest, TheGameMenuPausesUntilTheBackKeyClosesIt) {
    tapPicture("mainmenu_off.png");
    EXPECT_TRUE(layer->isGameMenuOpen());
    EXPECT_TRUE(game->getIsGamePaused());
    EXPECT_TRUE(host.key(kKeyBack));
    EXPECT_FALSE(layer->isGameMenuOpen());
    EXPECT_FALSE(game->getIsGamePaused());

    layer->pauseGameActions();
    // The key reports true when it had something to close. Here the game is paused without a menu,
    // so the key is not used.
    EXPECT_FALSE(host.key(kKeyBack));
}

TEST_F(GameLayerTest, ADialogStillHoldsTheGameAfterAnotherScreenCoveredIt) {
    layer->showDialog({"Stand by."}, {}, "", "", false);
    // Coming back to the game must not lift the pause while the dialog is open. After the dialog
    // is accepted, the same round trip leaves the game running.
    visitAnotherScreen();
    EXPECT_TRUE(game->getIsGamePaused());
    layer->getChildByTag<DialogOverlay>(kTagDialog)->accept(nullptr);
    visitAnotherScreen();
    EXPECT_FALSE(game->getIsGamePaused());
}

TEST_F(GameLayerTest, DoubleTapsStepThroughTheZooms) {
    const float normal = 2;  // at 960 x 640
    // Each pair holds the zoom before and after the double tap, as multiples of the normal one.
    // With a normal of 2, the second pair starts at 0.7 and ends at 2; the last one, zoomed in
    // furthest, wraps round to the smallest step, 0.4.
    for (const Point step : {Point(0.2f, 0.5f), Point(0.35f, 1), Point(0.75f, 2), Point(1.5f, 0.2f)}) {
        layer->getPanZoomLayer()->setScale(step.x * normal);
        layer->layerPanZoomClickedAtPoint(CameraManager::sharedManager()->currentWorldCoord(), 2);
        // The zoom runs over some frames, so the scale is read only after it has settled.
        host.wait(0.5f);
        EXPECT_NEAR(layer->getPanZoomLayer()->getScale(), step.y * normal, 1e-4) << step.x;
    }
}

TEST_F(GameLayerTest, WhileTheTutorialAwaitsATouchATapDoesNothingElse) {
    // A developer's strike and a double tap's zoom are actions that the gate would not refuse on their own.
    layer->testShipAttack();
    ASSERT_EQ(layer->getCommandMode(), kCommandModeTestAttack);
    const float zoom = layer->getPanZoomLayer()->getScale();
    // The tile's centre is counted from the tile map, so the map's own position is added to get
    // the point that the click method takes.
    const Point floor = layer->getTileMap()->centerForTileCoord(openFloor()) + layer->getTileMap()->getPosition();
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsEnabled(true);
    tutorial->setIsActive(true);
    tutorial->setAllowedAction(kAllowFlagTouch);
    // Without the tutorial, one tap would end the strike mode and two would change the zoom. Both
    // may now only post the touch.
    for (const int taps : {1, 2}) {
        layer->layerPanZoomClickedAtPoint(floor, taps);
        EXPECT_TRUE(posted("touch"));
    }
    // Gives a zoom started by mistake the time to show in the scale.
    host.wait(0.5f);
    EXPECT_EQ(layer->getCommandMode(), kCommandModeTestAttack);
    EXPECT_FLOAT_EQ(layer->getPanZoomLayer()->getScale(), zoom);

    tutorial->setIsActive(false);
    // The cross-check: the same point and a single tap, with the tutorial inactive, do end the
    // strike mode. So it was the gate that held the tap back before.
    layer->layerPanZoomClickedAtPoint(floor, 1);
    EXPECT_EQ(layer->getCommandMode(), kCommandModeNormal);
}

TEST_F(GameLayerTest, ADialogWithoutPagesLeavesTheGameRunning) {
    // The first list, the pages, is empty. A dialog with nothing to accept would hold the pause
    // for good, so neither the node nor the pause may remain.
    layer->showDialog({}, {}, "", "", false);
    host.step();
    EXPECT_EQ(layer->getChildByTag(kTagDialog), nullptr);
    EXPECT_FALSE(game->getIsGamePaused());
}

TEST_F(GameLayerTest, RecordsThatGiveNoCrewMemberStillGiveTheCaptain) {
    const std::size_t before = game->getCrewMembers().size();
    // The only entry is a string and not a record, so nobody comes of it. The crew grows by one
    // all the same, and that one is the captain.
    layer->setupCrewMembersWithArray(Value::arrayOfStrings({"not a record"}));
    // Called by hand in place of a frame, so that whoever was set up is in the game's list before
    // it is counted.
    layer->updateAddCharacters();
    ASSERT_EQ(game->getCrewMembers().size(), before + 1);
    EXPECT_TRUE(game->getCrewMembers().back()->getIsCaptain());
}

TEST_F(GameLayerTest, ACrewMemberSavedInAWallWalksInFromASpawnPoint) {
    const Value record = hireAt(openFloor())->dataDict();
    const Point wall = findTile([&](Point tile) { return tile.x > 0 && tile.y > 0 && layer->isWall(tile); });
    // Only the saved tile is replaced, with one inside a wall. The rest of the record stays as a
    // real crew member wrote it.
    record.set("tx", wall.x);
    record.set("ty", wall.y);
    layer->setupCrewMembersWithArray(Value::array(Value::Array{record}));
    layer->updateAddCharacters();
    // The crew member hired for the record is still aboard, so the one made from it stands at the
    // back of the list.
    EXPECT_TRUE(layer->isWalkable(game->getCrewMembers().back()->getCurrentTile()));
}

TEST_F(GameLayerTest, ASavedRoomOfATypeAlreadyBuiltIsNotBuiltTwice) {
    HVRoom* armory = build("armory");
    const HVRoom* type = game->anyRoomTypeWithId("armory");
    const HVRoom* otherSlot = nullptr;
    for (const HVRoom* slot : game->getEmptyRooms()) {
        // A slot fits when its type name contains the room's, so this is a search within the name
        // and not a comparison. The loop does not stop at the first hit; the last fitting slot is
        // taken, and any would do.
        if (!slot->getIsBuiltRoom() && slot->getRoomTypeName().find(type->getRoomTypeName()) != std::string::npos)
            otherSlot = slot;
    }
    ASSERT_NE(otherSlot, nullptr);
    const Value record = armory->dataDict();
    // The record is pointed at a free slot that would take an armory. Only the one already built
    // can then be the reason for not building a second.
    record.set("ct", stringFromPoint(otherSlot->centerTileCoord()));
    layer->setupRoomsWithShipDict(Value::dict({{"rms", Value::array(Value::Array{record})}}));
    EXPECT_EQ(std::count_if(game->getRooms().begin(), game->getRooms().end(),
                            [](const auto& room) { return room->getRoomId() == "armory"; }),
              1);
}

TEST_F(GameLayerTest, AViewZoomedInOnTheFarEndOfTheShipComesBackAsItWas) {
    // Held at the normal zoom, this layer's position would put the view's centre outside the world's bounds.
    CameraManager* camera = CameraManager::sharedManager();
    camera->moveTo({2000, 1000}, false, 0, layer->getPanZoomLayer()->maxScale());
    // Read back from the camera, since the bounds may have stopped it short of the point asked
    // for.
    const Point centre = camera->currentWorldCoord();
    const float scale = layer->getPanZoomLayer()->getScale();
    reload();
    // The scale must come back exactly, while the centre may be off by less than 1.
    EXPECT_EQ(layer->getPanZoomLayer()->getScale(), scale);
    EXPECT_LT(camera->currentWorldCoord().distanceTo(centre), 1);
}

TEST_F(GameLayerTest, TheRecordHoldsANewcomerButNotTheDying) {
    const std::size_t aboard = layer->dataDictCrew().size();
    // No frame runs between the hiring and the reading of the record, so the newcomer has to be in
    // it straight away.
    CrewMember* newcomer = CrewMember::hireCrewMember(
        CrewMemberType::create("Ada", "Voss", "male", "human", "white_blonde", "white"), layer);
    newcomer->setIsGift(true);
    EXPECT_EQ(layer->dataDictCrew().size(), aboard + 1);
    // The same newcomer counts in the plain record but not in the one without gifts, so the two
    // sizes differ by one.
    EXPECT_EQ(layer->dataDictCrewRemoveGifts(true).size(), aboard);
    newcomer->setIsDying(true);
    EXPECT_EQ(layer->dataDictCrew().size(), aboard);
}

TEST_F(GameLayerTest, AThreeSecondJourneyArrivesAtItsTenthStep) {
    game->setCurrentLocationId("fake_location");
    layer->setTravelETA(3);
    layer->updateTravel(0.2f);
    EXPECT_TRUE(host.findText("ETA 0:02"));
    // Starts at 2 because the first step was taken above, and ends with the ninth, when the ship
    // must still be under way. The tenth arrives: ten steps of 0.2 make 2, so the journey ends
    // before they add up to the ETA of 3.
    for (int step = 2; step < 10; ++step) layer->updateTravel(0.2f);
    EXPECT_TRUE(layer->isTravelling());
    layer->updateTravel(0.2f);
    EXPECT_FALSE(layer->isTravelling());
    EXPECT_TRUE(posted("arrival", "fake_travel"));
}

TEST_F(GameLayerTest, APlaceWithoutArrivalMusicTakesTheShipFromHyperspaceToAmbientMusic) {
    game->setCurrentLocationId("moon");
    ASSERT_TRUE(game->currentLocation());
    // This and the line above guard the premise. If the place were missing or had a track of its
    // own, the test would stop here and not at a confusing check of the music.
    ASSERT_FALSE(game->currentLocation().has("arrival_music"));
    AVManager* audio = AVManager::sharedManager();
    layer->setTravelETA(3);
    layer->playBackgroundMusicForCurrentState();
    ASSERT_EQ(audio->getCurrentPlayingBackgroundMusic(), "hyperspace.mp3");
    // Ten steps end a journey of 3, as in the test before. The wait that follows gives the music
    // time to change over.
    for (int step = 0; step < 10; ++step) layer->updateTravel(0.2f);
    ASSERT_FALSE(layer->isTravelling());
    host.wait(2.5f);
    // Only the start of the name is compared, as the test does not fix which ambient track is
    // chosen.
    EXPECT_TRUE(audio->getCurrentPlayingBackgroundMusic().starts_with("ambient_"))
        << audio->getCurrentPlayingBackgroundMusic();
}

TEST_F(GameLayerTest, AnArrivalTrackThatHasNotAdvancedYetIsGivenASecond) {
    AudioEngine::shared().stopBackgroundMusic(false);
    // Stopped and set back to 0, the music gives no sign of advancing, just like a track that has
    // not begun to play.
    AudioEngine::shared().seekBackgroundMusic(0);
    layer->setArrivalMusicName("victory.mp3");
    host.wait(0.5f);
    EXPECT_EQ(layer->getArrivalMusicName(), "victory.mp3");
    // Together the waits make 1.1, just past the second of grace. At 0.5 the name was still kept;
    // now it is given up.
    host.wait(0.6f);
    EXPECT_EQ(layer->getArrivalMusicName(), "");
}

TEST_F(GameLayerTest, TheExteriorFadesInBelowAQuarterOfTheNormalZoom) {
    KVLayerPanZoom* view = layer->getPanZoomLayer();
    Sprite* exterior = layer->getPlayerShipExterior();
    ASSERT_NE(exterior, nullptr);
    // Gives -1 for a hidden exterior, so that hidden differs from visible with an opacity of 0.
    // The background is updated by hand, so no frame is needed between the zooms.
    const auto opacityAt = [&](float zoomOfNormal) {
        view->setScale(zoomOfNormal * largeScale());
        layer->updateBackground();
        return exterior->isVisible() ? exterior->getOpacity() : -1;
    };
    EXPECT_EQ(opacityAt(1), -1);
    EXPECT_EQ(opacityAt(0.25f), -1);
    // Halfway between 0.25 and 0.2 of the normal zoom the opacity is half of 255. At 0.19 it is
    // full, and zooming out further does not change it.
    EXPECT_NEAR(opacityAt(0.225f), 127, 1);
    EXPECT_EQ(opacityAt(0.19f), 255);
    EXPECT_EQ(opacityAt(0.12f), 255);
}

TEST_F(GameLayerTest, TheHudCountsDownOpensOneChestAndBlinksTheHireTabOnce) {
    layer->updateCountdown(59.9f);
    auto* countdown = layer->getChildByTag<BitmapLabel>(kTagCountdown);
    ASSERT_NE(countdown, nullptr);
    // Seconds are cut off and not rounded: 59.9 reads 0:59 and not 1:00.
    EXPECT_EQ(countdown->getString(), "0:59");
    layer->updateCountdown(125);
    // 125 is two minutes and five seconds, with the seconds filled up to two digits. The pointer
    // from before is read again, so the label must have been changed in place and not made anew.
    EXPECT_EQ(countdown->getString(), "2:05");
    layer->updateCountdown(0);
    host.step();
    EXPECT_EQ(layer->getChildByTag(kTagCountdown), nullptr);

    GameScene* scene = layer->getGameScene();
    scene->showTokenChest();
    Node* chest = layer->getChildByTag(kTagTokenChestOverlay);
    scene->showTokenChest();
    std::size_t chests = 0;
    // Each comparison adds 0 or 1, which counts the chests among the children. The second call
    // must not have put another on top.
    for (Node* child : layer->getChildren()) chests += child->getTag() == kTagTokenChestOverlay;
    EXPECT_EQ(chests, 1u);
    EXPECT_TRUE(game->getIsGamePaused());
    // The scene is told of the cancelling and the chest is then removed by hand; the pause has to
    // be gone after both.
    scene->didCancelTokenChestOverlay();
    chest->removeFromParent();
    EXPECT_FALSE(game->getIsGamePaused());

    // The tab was shown at set-up and blinked then; from now on it only slides in.
    Node* tab = scene->getHudLayer()->getChildByTag(kTagHireMenu)->getChildByTag(kTagHireItem);
    EXPECT_TRUE(game->getSeenHireMenuAlready());
    scene->showHireCrewButton();
    host.wait(0.6f);
    EXPECT_EQ(tab->numberOfRunningActions(), 0u);
    // With the flag cleared, the next showing counts as the first. The slide is over after 0.6 but
    // the blinking goes on, so one action still runs where the showing before left none.
    game->setSeenHireMenuAlready(false);
    scene->showHireCrewButton();
    host.wait(0.6f);
    EXPECT_EQ(tab->numberOfRunningActions(), 1u);
}

TEST_F(GameLayerTest, TapTileReachesTheBridgeAndTheEngineRoomOnEveryShip) {
    std::ostringstream log;
    Script script(host, 1, log);
    const std::pair<ShipSize, int> ships[] = {{kShipSizeSmall, 1},  {kShipSizeSmall, 2},  {kShipSizeMedium, 1},
                                              {kShipSizeMedium, 2}, {kShipSizeMedium, 3}, {kShipSizeMedium, 4}};
    for (const auto& [size, model] : ships) {
        // The fixture's layer is replaced along with the ship, so that the selection below is read
        // from the game just started.
        layer = startGame(size, model);
        ASSERT_NE(layer, nullptr);
        for (const char* id : {"bridge", "engine"}) {
            HVRoom* room = game->builtRoomWithId(id);
            ASSERT_NE(room, nullptr) << id << " on " << size << "/" << model;
            // A floor tile of the room that nobody stands on or next to, so that the tap means the room.
            const auto clear = [&](Point tile) {
                for (const Character* character : game->getCharacters()) {
                    // The path finder's estimate serves as the distance in tiles. Closer than 3,
                    // the tap might pick the character and not the room.
                    if (AStarNode::heuristic(character->getCurrentTile(), tile) < 3) return false;
                }
                return true;
            };
            // Refreshed just before use, as the stored tiles may no longer match where people
            // stand.
            room->refreshOpenTiles();
            const auto& tiles = room->getOpenTiles();
            const auto tile = std::find_if(tiles.begin(), tiles.end(), clear);
            ASSERT_NE(tile, tiles.end());

            script.runLine(formatText("tap-tile %d %d", static_cast<int>(tile->x), static_cast<int>(tile->y)));
            host.wait(0.5f);
            EXPECT_EQ(layer->getSelectedRoom(), room) << id << " on " << size << "/" << model;
            // Clears the selection, so that the next room's tap is not spent on closing this
            // room's menu.
            layer->resetGameState();
        }
    }
}

/// Every ship with a room in each slot, on windows of a few sizes.
class FullShipTest : public GameTest, public testing::WithParamInterface<Size> {
protected:
    // The base class takes the window in its constructor, so the size is read from the parameter
    // here and not in a set-up method.
    FullShipTest() : GameTest(windowOfSize(GetParam())) {}

    // Gives each free slot the first kind in the list that the ship lacks and whose type name the
    // slot's contains. If buildRoom refuses, the next kind is tried. A kind is built at most once,
    // so a slot for which none is left stays empty.
    void buildEverySlot(GameManager* game, GameLayer* layer) {
        const char* kinds[] = {"machinegun", "laser",   "torpedo", "shield", "dodge",
                               "lab",        "medical", "armory",  "sentry"};
        // Walks a copy, because building may change the game's own list in the middle of the loop.
        for (HVRoom* slot : std::vector(game->getEmptyRooms())) {
            if (slot->getIsBuiltRoom()) continue;
            for (const char* kind : kinds) {
                HVRoom* type = game->anyRoomTypeWithId(kind);
                if (game->builtRoomWithId(kind) ||
                    slot->getRoomTypeName().find(type->getRoomTypeName()) == std::string::npos) {
                    continue;
                }
                if (slot->buildRoom(type, layer->getTileMap(), layer->getWalkableGrid())) break;
            }
        }
    }
};

TEST_P(FullShipTest, EveryRoomsBadgeCanBeDraggedIntoViewToPostCrewThere) {
    const std::pair<ShipSize, int> ships[] = {{kShipSizeSmall, 1},  {kShipSizeSmall, 2},  {kShipSizeMedium, 1},
                                              {kShipSizeMedium, 2}, {kShipSizeMedium, 3}, {kShipSizeMedium, 4}};
    for (const auto& [size, model] : ships) {
        GameLayer* layer = startGame(size, model);
        ASSERT_NE(layer, nullptr);
        GameManager* game = GameManager::sharedManager();
        buildEverySlot(game, layer);
        host.wait(0.5f);
        for (HVRoom* room : std::vector(game->getRooms())) {
            // Each search starts from the captain, as after choosing whom to post; the badges of the other rooms
            // then stand here and there in the way of a drag.
            CrewMember* captain = game->getCrewMembers().front().get();
            layer->resetGameState();
            CameraManager::sharedManager()->moveTo(layer->getTileMap()->centerForTileCoord(captain->getCurrentTile()),
                                                   false, 0);
            layer->selectCrewMember(captain);
            layer->commandActionAssign();
            host.step();
            auto* badges = layer->getTileMap()->getChildByTag<Menu>(kTagRoomIconMenu);
            ASSERT_NE(badges, nullptr);
            auto* badge = badges->getChildByTag<MenuItem>(static_cast<int>(room->getGuid()));
            // A room without a badge cannot be chosen as a post this way and is passed over.
            if (!badge) continue;
            const std::string where = formatText("%s on %d/%d", room->getRoomId().c_str(), size, model);
            // The badge's place is passed as a function and not as a point, because each drag
            // moves the badge on the screen.
            EXPECT_TRUE(bringIntoView(host, [&] { return badge->worldBoundingBox().center(); })) << where;
            const Point middle = layer->getTileMap()->convertToWorldSpace(
                layer->getTileMap()->centerForTileCoord(room->centerTileCoord()));
            // The badge in view is not enough: the middle of its room, turned from map into window
            // coordinates, has to lie inside the window too.
            EXPECT_TRUE(Rect({}, winSize()).containsPoint(middle)) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FullShipTest, testing::Values(Size{480, 320}, Size{960, 640}, Size{1280, 720}),
                         [](const testing::TestParamInfo<Size>& info) {
                             // A size of 960 by 640 becomes the case name 960x640. Test names take
                             // only letters, digits and underscores, so the sizes are printed as
                             // whole numbers without a decimal point.
                             return formatText("%dx%d", static_cast<int>(info.param.width),
                                               static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace halvane
