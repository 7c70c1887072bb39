// Each asset missing in turn, a sample of each kind: the game starts, reaches a game and plays as well as it can
// without it, and says which asset it missed. Where the game has a rule for the loss, the rule holds.
#include <cstdlib>
#include <filesystem>

#include "classes/HVGlobals.h"
#include "classes/managers/GameManager.h"
#include "platform/Native.h"
#include "tests/support/GameTest.h"
#include "tools/drive/Monkey.h"

namespace halvane {
namespace {

struct Missing {
    const char* name;
    /// The game surely asks for it on the way to a game and in the first seconds of one.
    bool askedFor = true;
    /// What the game then says besides, where it has a rule for the loss.
    const char* said = nullptr;
    /// What else the rule says, checked in the game that was started without the asset.
    void (*rule)(GameManager&) = nullptr;
};

const Missing kMissing[] = {
    {"bg.png"},
    {"accept_button_off.png", false},
    {"earth_bg.png", false},
    {"crew_body.png"},
    {"crew_body.plist"},
    {"visitor-20.fnt"},
    {"visitor1.ttf", false},
    {"MainMenu.ccbi"},
    {"SaveLoadMenu.ccbi", false},
    {"ship-medium-2.tmx", true, "[ERROR] FAILED TO LOAD TILEMAP ship-medium-2.tmx"},
    {"room-bridge.tmx"},
    {"missions.plist"},
    {"mission-00.plist"},
    {"systems.plist", true, nullptr,
     [](GameManager& game) {
         EXPECT_EQ(game.getCurrentLocationId(), "earth") << "a galaxy without systems is at home";
     }},
    {"tokens.plist", true, nullptr,
     [](GameManager& game) { EXPECT_EQ(game.tokenCostByName("token_eng_1"), 100) << "no token table, no prices"; }},
    {"rooms-all.plist", true, nullptr,
     [](GameManager& game) { EXPECT_TRUE(game.getAllRoomTypes().empty()) << "no room types without their list"; }},
    {"weapons.plist"},
    {"entities.plist"},
    {"entity-human.plist"},
    {"animations.plist"},
    {"names-crew-last.txt", false},  // a lost name list is no error: its placeholder stands in
    {"names-ships.txt", false},
    {"KVGradientMask_frag.txt", false},
    {"ambient_1.mp3", false},
    {"chest_open.ogg", false},
};

class MissingAssetTest : public GameTest, public ::testing::WithParamInterface<Missing> {
protected:
    /// The baked assets but one, as links in a folder of their own.
    void hide(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path folder = writablePath() + "without";
        fs::create_directory(folder);
        bool found = false;
        for (const auto& entry : fs::directory_iterator(bundledAssetsDirectory())) {
            if (entry.path().filename() == name) {
                found = true;
                continue;
            }
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
        ASSERT_TRUE(found) << name << " is no baked asset";
        setAssetDirectories({folder});
    }
    void playWithout(const Missing& missing);
    bool settles(float seconds = 20) {
        return host.waitUntil([] { return !Director::shared().isChangingScene(); }, seconds);
    }
};

TEST_P(MissingAssetTest, TheGamePlaysOnWithout) {
    playWithout(GetParam());
}

// The long form: tests/faults/missing-each names every baked asset in turn.
TEST_F(MissingAssetTest, TheOneThatTheEnvironmentNames) {
    const char* name = std::getenv("HALVANE_MISSING_ASSET");
    if (!name) GTEST_SKIP() << "HALVANE_MISSING_ASSET names no asset";
    playWithout({name, false});
}

void MissingAssetTest::playWithout(const Missing& missing) {
    hide(missing.name);
    host.launch();
    host.waitUntil([this] { return !Director::shared().isChangingScene() && host.findText("Tap To Begin"); }, 20);
    Monkey monkey(host, 3);
    monkey.playOnly(150);

    GameManager* game = GameManager::sharedManager();
    game->setCaptainName("Ada Voss");
    game->setShipSize(kShipSizeMedium);
    game->setShipModel(2);
    game->setLoadState(kLoadStateNewGame);
    game->runSceneWithID(kSceneGame);
    EXPECT_TRUE(settles());
    if (missing.rule) missing.rule(*game);
    host.wait(4);
    monkey.playOnly(150);
    EXPECT_TRUE(monkey.leave()) << host.dump();
    game->runSceneWithID(kSceneMainMenu);
    EXPECT_TRUE(settles());
    host.wait(1);

    if (missing.askedFor) {
        const std::string line = std::string("missing asset: ") + missing.name;
        EXPECT_NE(std::find(host.errors().begin(), host.errors().end(), line), host.errors().end())
            << "the game did not say that it missed " << missing.name;
    }
    if (missing.said) {
        EXPECT_NE(std::find(host.errors().begin(), host.errors().end(), missing.said), host.errors().end())
            << "the game did not say: " << missing.said;
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, MissingAssetTest, ::testing::ValuesIn(kMissing), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

TEST_F(MissingAssetTest, WithoutLastNamesEveryHumanIsCalledByThePlaceholder) {
    hide("names-crew-last.txt");
    startTitle();
    ASSERT_FALSE(HVGlobals::humanFemaleNames.empty());
    for (const auto& names : {HVGlobals::humanFemaleNames, HVGlobals::humanMaleNames}) {
        for (const std::string& name : names) EXPECT_TRUE(name.ends_with(" LastNames FailedLoad")) << name;
    }
}

}  // namespace
}  // namespace halvane
