// A save that is killed at a random moment, or whose writes fail part-way, leaves the slot holding the whole old game
// or the whole new one. The saving is done by real child processes, forked from a running game.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "classes/KVDevice.h"
#include "classes/managers/GameManager.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

constexpr int kSlot = 1;

int rounds(int shortForm) {
    const char* asked = std::getenv("HALVANE_FAULT_ROUNDS");
    return asked ? std::max(1, std::atoi(asked)) : shortForm;
}

std::string nameOfGame(int number) {
    return "Game " + std::to_string(number);
}

class SaveFaultsTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(startGame());
        game->setShipName(nameOfGame(0));
        ASSERT_TRUE(game->saveGameWithIndex(kSlot));
    }

    /// The ship name of the slot's game, after checking that the game is whole and could be loaded.
    std::string savedShipName() const {
        const Value saved = device->gameDictWithIndex(kSlot);
        if (!saved.isDict() || !GameManager::isPlayableSavedGame(saved)) return "(no whole game)";
        if (!saved["shp"].isDict() || saved["slot"].asString() != KVDevice::slotName(kSlot))
            return "(a part of a game)";
        return saved["st"]["shnm"].asString();
    }
    std::string slotPath() const { return device->getLocalSavePath() + KVDevice::slotName(kSlot) + ".hvg"; }
    std::string slotBytes() const { return readFile(slotPath()).value_or("(no file)"); }

    GameManager* game = GameManager::sharedManager();
    KVDevice* device = KVDevice::sharedInstance();
};

TEST_F(SaveFaultsTest, AKilledSaveLeavesTheOldGameOrTheNew) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point before = Clock::now();
    ASSERT_TRUE(game->saveGameWithIndex(kSlot));
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - before);

    std::mt19937 dice(12);
    int lastWhole = 0;  // the number of the game that the slot holds for sure
    int killedMidWrite = 0;
    const int kills = rounds(200);
    for (int round = 0; round < kills; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const int first = lastWhole + 1;
        std::filesystem::remove(slotPath() + ".tmp");  // so that one after the kill was being written then
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            for (int number = first;; ++number) {
                game->setShipName(nameOfGame(number));
                if (!game->saveGameWithIndex(kSlot)) _exit(3);
                if (write(reports[1], &number, sizeof number) != sizeof number) _exit(4);
            }
        }
        close(reports[1]);
        // Anywhere in the first few saves, the first of which also has the fork's copying to pay for.
        std::this_thread::sleep_for(saveTime * std::uniform_real_distribution(0.0, 3.0)(dice));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        int reported = lastWhole;
        for (int number = 0; read(reports[0], &number, sizeof number) == sizeof number;) reported = number;
        close(reports[0]);
        if (readFile(slotPath() + ".tmp")) ++killedMidWrite;

        // The child may have been killed between the rename and its report.
        const std::string name = savedShipName();
        ASSERT_TRUE(name == nameOfGame(reported) || name == nameOfGame(reported + 1))
            << "round " << round << ": the slot holds " << name << " after " << nameOfGame(reported);
        lastWhole = name == nameOfGame(reported) ? reported : reported + 1;
    }
    std::cout << kills << " kills, " << killedMidWrite << " of them while the file was being written\n";
    EXPECT_GT(killedMidWrite, 0) << "no kill came while the file was written, so this tested nothing";

    // What is left plays.
    ASSERT_TRUE(game->loadGameWithIndex(kSlot));
    host.wait(2);
    ASSERT_TRUE(GameManager::gameLayer());
    EXPECT_EQ(game->getShipName(), nameOfGame(lastWhole));
}

TEST_F(SaveFaultsTest, AWriteThatFailsPartWayIsReportedAndLeavesTheOldGame) {
    const std::string old = slotBytes();
    std::mt19937 dice(5);
    const int attempts = rounds(20);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The disk fills up somewhere inside the new file.
        const auto room = static_cast<rlim_t>(std::uniform_int_distribution<std::size_t>(0, old.size() - 1)(dice));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{room, room};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            game->setShipName("A game that does not fit");
            _exit(game->saveGameWithIndex(kSlot) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a save into " << room << " bytes was reported as done";
        ASSERT_TRUE(slotBytes() == old) << "the old game changed after a save into " << room << " bytes";
    }
    EXPECT_EQ(savedShipName(), nameOfGame(0));
}

}  // namespace
}  // namespace halvane
