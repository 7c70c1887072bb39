// Twenty games in one process, started, played, lost or left, and loaded: what is alive and what textures take at the
// title does not grow from one round of games to the next. LeakSanitizer looks at the rest when the process ends.
#include <cstdlib>

#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

constexpr float kSecondsOfPlay = 6;
constexpr int kGamesInARound = 4;

class LongSessionTest : public GameTest {
protected:
    // The story's opening would hold the game menu back.
    LongSessionTest() {
        writeAsset("mission-00.plist", serializePropertyList(Value::dict({{"events", Value::array()}})));
    }

    struct Footprint {
        std::size_t objects = 0;
        std::size_t textureBytes = 0;
    };

    void settle() {
        host.step();
        ASSERT_TRUE(host.waitUntil([] { return !Director::shared().isChangingScene(); }, 20));
        host.step();
    }
    void tapOn(const std::string& picture) {
        std::optional<HeadlessHost::Visible> found;
        ASSERT_TRUE(host.waitUntil([&] { return (found = host.findPicture(picture)).has_value(); })) << host.dump();
        host.tap(found->box.center());
    }

    void newGame(LoadState state) {
        game->setCaptainName("Ada Voss");
        game->setCaptainGender("female");
        game->setCaptainRace("human");
        game->setCaptainSkin("brown_short_black");
        game->setShipSize(kShipSizeMedium);
        game->setShipModel(2);
        game->setLoadState(state);
        game->runSceneWithID(kSceneGame);
        settle();
    }
    void play() {
        ASSERT_TRUE(GameManager::gameLayer());
        host.wait(kSecondsOfPlay);
    }
    /// As a player leaves a game: through the game menu's options.
    void leaveGame() {
        tapOn("mainmenu_off.png");
        host.wait(0.5f);
        tapOn("leftnav_options_off.png");
        std::optional<HeadlessHost::Visible> exit;
        ASSERT_TRUE(host.waitUntil([&] { return (exit = host.findText("Exit Game")).has_value(); })) << host.dump();
        host.tap(exit->box.center());
        atTitle();
    }
    void atTitle() {
        settle();
        ASSERT_TRUE(host.waitUntil([this] { return host.findText("Tap To Begin").has_value(); }, 20)) << host.dump();
    }
    Footprint footprint() {
        host.wait(0.5f);
        Object::collectGarbage();
        return {Object::liveCount(), Texture::totalBytes()};
    }

    /// One of each road through a game.
    void playRound() {
        newGame(kLoadStateNewGame);
        play();
        leaveGame();

        newGame(kLoadStateNewGame);
        play();
        ASSERT_TRUE(game->saveGameWithIndex(0));
        game->gameOverWithType("ship_destroyed");
        settle();
        ASSERT_TRUE(host.findText("Game Over")) << host.dump();
        game->runSceneWithID(kSceneMainMenu);
        atTitle();

        ASSERT_TRUE(game->loadGameWithIndex(0));
        settle();
        play();
        leaveGame();

        newGame(kLoadStateTutorial);
        play();
        game->runSceneWithID(kSceneMainMenu);
        atTitle();
    }

    GameManager* game = GameManager::sharedManager();
};

TEST_F(LongSessionTest, TwentyGamesLeaveNothingBehind) {
    const char* asked = std::getenv("HALVANE_FAULT_ROUNDS");
    const int rounds = asked ? std::max(2, std::atoi(asked)) : 5;
    startTitle();

    // The first round fills the caches with what every game shows.
    playRound();
    ASSERT_FALSE(HasFatalFailure());
    const Footprint first = footprint();
    Footprint last = first;
    for (int round = 1; round < rounds; ++round) {
        playRound();
        ASSERT_FALSE(HasFatalFailure()) << "round " << round;
        last = footprint();
        std::cout << "after " << (round + 1) * kGamesInARound << " games: " << last.objects << " objects, "
                  << last.textureBytes << " bytes of textures\n";
    }
    EXPECT_LE(last.objects, first.objects) << "objects alive at the title grew from " << first.objects;
    EXPECT_LE(last.textureBytes, first.textureBytes) << "texture bytes at the title grew from " << first.textureBytes;
}

}  // namespace
}  // namespace halvane
