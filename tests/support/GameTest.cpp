/*
 * Sets up two asset folders, a test's own ahead of the bundled one, then drives the host to the
 * title screen and on into a new game. Starting a game goes through the title step by itself, so a
 * test need not call that first. A replacement asset has to be written before the game loads the
 * one it hides.
 */
#include "tests/support/GameTest.h"

#include <filesystem>

#include "classes/HVApplication.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"
#include "platform/Native.h"

namespace halvane {
namespace {

std::string ownAssets() {
    return writablePath() + "assets";
}

}  // namespace

GameTest::GameTest() : GameTest(HeadlessHost::Options{}) {}

GameTest::GameTest(const HeadlessHost::Options& options) : host(options) {
    std::filesystem::create_directory(ownAssets());
    setAssetDirectories({ownAssets(), bundledAssetsDirectory()});
    HVApplication::setupScaleFactors(Director::shared().getWinSize(), 1);
}

HeadlessHost::Options GameTest::windowOfSize(Size size) {
    HeadlessHost::Options options;
    options.width = static_cast<int>(size.width);
    options.height = static_cast<int>(size.height);
    return options;
}

void GameTest::startTitle() {
    // An existing view means that the game was launched before, so a second call changes nothing.
    if (Director::shared().hasView()) return;
    host.launch();
    const auto atTitle = [this] { return !Director::shared().isChangingScene() && host.findText("Tap To Begin"); };
    ASSERT_TRUE(host.waitUntil(atTitle, 20));
}

GameLayer* GameTest::startGame(int shipSize, int shipModel) {
    startTitle();
    // A test that has already written its own first mission keeps it; otherwise an empty event
    // list takes its place.
    if (!std::filesystem::exists(ownAssets() + "/mission-00.plist")) {
        writeAsset("mission-00.plist", serializePropertyList(Value::dict({{"events", Value::array()}})));
    }
    GameManager* game = GameManager::sharedManager();
    game->setCaptainName("Ada Voss");
    game->setCaptainGender("female");
    game->setCaptainRace("human");
    game->setCaptainSkin("brown_short_black");
    game->setShipSize(static_cast<ShipSize>(shipSize));
    game->setShipModel(shipModel);
    game->setLoadState(kLoadStateNewGame);
    game->runSceneWithID(kSceneGame);
    host.wait(1);
    return GameManager::gameLayer();
}

void GameTest::writeAsset(const std::string& name, const std::string& content) {
    ASSERT_TRUE(writeFileAtomically(ownAssets() + "/" + name, content));
}

}  // namespace halvane
