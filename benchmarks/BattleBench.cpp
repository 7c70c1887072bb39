// A battle aboard a medium ship with every slot built, kept at one strength while it is timed, and the saved game of
// that ship.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include <time.h>

#include "benchmarks/Bench.h"
#include "classes/KVDevice.h"
#include "classes/ai/AIManager.h"
#include "classes/ai/WalkableGrid.h"
#include "classes/characters/CrewMember.h"
#include "classes/characters/CrewMemberType.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/CharacterManager.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"
#include "platform/Native.h"

namespace halvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCrew = 20;
constexpr int kBoarders = 30;
constexpr int kFires = 40;
constexpr int kSquadSize = 5;
constexpr float kFireAmount = 20;
constexpr int kReviveRadius = 10;  // as the crew's revive order has it
constexpr float kMinute = 60;
constexpr float kSettleSeconds = 16;  // longer than a side tab lives
constexpr int kSaveSlot = 1;

/// The battle, and what tops it back up to its strength.
class Battle {
public:
    explicit Battle(HeadlessHost& host) : host_(host) {}

    void setUp() {
        GameManager* game = GameManager::sharedManager();
        game->setCaptainName("Ada Voss");
        game->setCaptainGender("female");
        game->setCaptainRace("human");
        game->setCaptainSkin("brown_short_black");
        game->setShipSize(kShipSizeMedium);
        game->setShipModel(1);
        game->setLoadState(kLoadStateNewGame);
        game->runSceneWithID(kSceneGame);
        host_.wait(1);
        layer_ = GameManager::gameLayer();
        if (!layer_) throw std::runtime_error("no battle view was set up");
        // A first-time hint would pause the battle.
        for (int hint = 0; hint < kFirstTimeFlagCount; ++hint) {
            TutorialManager::sharedManager()->firstTimeCompleted(static_cast<FirstTimeFlag>(hint));
        }
        buildEverySlot();
        spareCaptain();
        for (const AStarNode& node : layer_->getWalkableGrid()->nodes()) {
            const Point tile = node.getPosition();
            if (node.getIsWall() || !layer_->isWalkable(tile) || !layer_->isStandableTile(tile)) continue;
            if (!hasTileAt(layer_->getFloorLayer(), tile)) continue;
            floor_.push_back(tile);
        }
        if (floor_.empty()) throw std::runtime_error("the ship has no open floor");
        setStrength(1);
        topUp();
        host_.wait(1);
    }

    /// Times the ordinary strength. Those beyond a lower one die. Either way the battle then runs on at the new
    /// strength, untimed, for longer than a side tab lives, so that what a stronger battle left behind (its dying,
    /// its tabs) weighs on no timed step of a weaker one.
    void setStrength(int times) {
        if (times == times_) return;
        const bool weaker = times < times_;
        times_ = times;
        if (weaker) killBeyondStrength();
        topUp();
        for (int frame = 0; frame < static_cast<int>(kSettleSeconds / HeadlessHost::kStep); ++frame) {
            nativeStep(HeadlessHost::kStep);
            topUp();
        }
    }

    /// Those beyond the strength die, all but the captain.
    void killBeyondStrength() {
        GameManager* game = GameManager::sharedManager();
        int crew = 0;
        for (CrewMember* member : game->getCrewMembers()) {
            if (!member) break;
            if (member->getIsDying() || member->getIsDead()) continue;
            if (++crew > kCrew * times_ && !member->getIsCaptain()) member->kill();
        }
        int boarders = 0;
        for (Character* boarder : game->getEnemies()) {
            if (!boarder) break;
            if (boarder->getIsDying() || boarder->getIsDead()) continue;
            if (++boarders > kBoarders * times_) boarder->kill();
        }
    }

    /// Hires, boards and sets alight what is missing. True when anything was.
    bool topUp() {
        check();
        GameManager* game = GameManager::sharedManager();
        bool added = false;
        for (int crew = living(game->getCrewMembers()); crew < kCrew * times_; ++crew, added = true) {
            hire();
            ++replaced_.crew;
        }
        for (int boarders = living(game->getEnemies()); boarders < kBoarders * times_; boarders += kSquadSize) {
            board(std::min(kSquadSize, kBoarders * times_ - boarders));
            replaced_.boarders += std::min(kSquadSize, kBoarders * times_ - boarders);
            added = true;
        }
        DamageManager* damage = DamageManager::sharedManager();
        // Fires spread; the newest beyond the strength go out.
        while (static_cast<int>(damage->getFireDamages().size()) > kFires * times_) {
            damage->removeFireDamage(damage->getFireDamages().back());
            added = true;
        }
        for (int tries = 0; static_cast<int>(damage->getFireDamages().size()) < kFires * times_ && tries < 1000;
             ++tries) {
            const Point tile = anyFloor();
            if (damage->fireDamageAtTile(tile)) continue;
            damage->addFireDamage(kFireAmount, tile);
            added = true;
        }
        if (added) layer_->updateAddCharacters();
        return added;
    }

    /// A frame of the game, and a top-up after it that is not timed.
    template <class Timed>
    void frame(benchmark::State& state, Timed timed) {
        timed();
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }

    void count(benchmark::State& state) const {
        GameManager* game = GameManager::sharedManager();
        state.counters["crew"] = living(game->getCrewMembers());
        state.counters["boarders"] = living(game->getEnemies());
        state.counters["fires"] = static_cast<double>(DamageManager::sharedManager()->getFireDamages().size());
    }

    /// How many were hired and boarded to make up for those lost, from now until `countLosses`.
    void startCountingLosses() { replaced_ = {}; }
    /// Losses in a second of battle. Were a stronger battle no busier, they would grow as the strength.
    void countLosses(benchmark::State& state) const {
        const double seconds = static_cast<double>(state.iterations()) * HeadlessHost::kStep;
        state.counters["crew_lost_per_s"] = replaced_.crew / seconds;
        state.counters["boarders_lost_per_s"] = replaced_.boarders / seconds;
    }

    /// A medic is sent to a fallen crew member, who is struck down first when nobody has fallen.
    static bool orderRevive() {
        CrewMember* patient = nullptr;
        CrewMember* medic = nullptr;
        for (CrewMember* member : GameManager::sharedManager()->getCrewMembers()) {
            if (!member) break;
            if (member->getIsDying()) {
                patient = patient ? patient : member;
            } else if (!member->getIsDead()) {
                if (!medic)
                    medic = member;
                else if (!member->getIsCaptain() && !patient)
                    patient = member;
            }
        }
        if (!patient || !medic) return false;
        if (!patient->getIsDying()) patient->makeDying("corpse");
        medic->setCommandTargetCharacter(patient);
        return medic->gotoCommandNearby(kCrewCommandRevive, patient->getCurrentTile(), kReviveRadius);
    }

    void adopt(GameLayer* layer) {
        layer_ = layer;
        spareCaptain();
    }

private:
    /// The captain's death would end the game, and the battle with it.
    static void spareCaptain() {
        for (CrewMember* crew : GameManager::sharedManager()->getCrewMembers()) {
            if (crew && crew->getIsCaptain()) crew->setInvulnerable(true);
        }
    }

    void buildEverySlot() {
        GameManager* game = GameManager::sharedManager();
        const auto slots = game->getEmptyRooms();  // building takes the slot off the list
        for (HVRoom* slot : slots) {
            for (HVRoom* type : game->getAllRoomTypes()) {
                if (!type || slot->getRoomTypeName().find(type->getRoomTypeName()) == std::string::npos) continue;
                slot->buildRoom(type, layer_->getTileMap(), layer_->getWalkableGrid());
                break;
            }
        }
        if (!game->getEmptyRooms().empty()) throw std::runtime_error("a slot was left empty");
    }

    template <class List>
    static int living(const List& characters) {
        int count = 0;
        for (const auto& character : characters) {
            if (!character) break;
            if (!character->getIsDying() && !character->getIsDead()) ++count;
        }
        return count;
    }

    Point anyFloor() { return floor_[std::uniform_int_distribution<std::size_t>(0, floor_.size() - 1)(random_)]; }
    Point centerOf(Point tile) const { return layer_->getTileMap()->centerForTileCoord(tile, layer_->getMetaLayer()); }

    void hire() {
        const auto* type = CrewMemberType::create("Ada", "Voss", "female", "human", "white_long_red", "white");
        CrewMember* crew = CrewMember::hireCrewMember(type, layer_);
        if (crew) crew->setPosition(centerOf(anyFloor()));
    }

    void board(int size) {
        const std::string squad = "bench_" + std::to_string(++squads_);
        std::vector<Ref<Character>> members;
        const Point tile = anyFloor();
        for (int i = 0; i < size; ++i) {
            Character* boarder = CharacterManager::sharedManager()->createCharacterWithDict(
                Value::dict({{"race", "antorian_green"}, {"squad_id", squad}, {"is_enemy", true}}), layer_,
                layer_->getTileMap());
            if (!boarder) throw std::runtime_error("no boarder could be made");
            boarder->setPosition(centerOf(tile));
            boarder->changeAnimationForced("stand");
            members.emplace_back(boarder);
        }
        AIManager::sharedManager()->registerNewSquad(members, Value::dict({{"is_enemy", true}}));
    }

    void check() const {
        if (GameManager::gameLayer() != layer_) throw std::runtime_error("the battle ended");
        if (GameManager::sharedManager()->getIsGamePaused()) throw std::runtime_error("the battle is paused");
    }

    HeadlessHost& host_;
    GameLayer* layer_ = nullptr;
    std::vector<Point> floor_;
    std::mt19937 random_{7};
    int times_ = 1;
    struct {
        int crew = 0;
        int boarders = 0;
    } replaced_;
    int squads_ = 0;
};

Battle* battle = nullptr;

void runSafely(benchmark::State& state, void (*body)(benchmark::State&)) {
    try {
        body(state);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void battleFrame(benchmark::State& state) {
    battle->setStrength(1);
    battle->topUp();
    double calls = 0;
    for (auto _ : state) {
        battle->frame(state, [] {
            nativeStep(HeadlessHost::kStep);
            drawFrame();
        });
        calls += static_cast<double>(drawCallsOfLastFrame());
    }
    state.counters["draw_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
    battle->count(state);
}

void battleStep(benchmark::State& state, int strength) {
    battle->setStrength(strength);
    battle->topUp();
    battle->startCountingLosses();
    for (auto _ : state) {
        battle->frame(state, [] { nativeStep(HeadlessHost::kStep); });
    }
    battle->count(state);
    battle->countLosses(state);
    battle->setStrength(1);
}

/// This thread's processor time: unlike the clock, it stands still while a busy machine runs something else.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A minute of battle drawn every frame; halfway a medic is ordered to revive somebody, in the step that it times.
/// The slowest step is given by the clock and by this thread's processor time.
void battleMinute(benchmark::State& state) {
    battle->setStrength(1);
    battle->topUp();
    const int frames = static_cast<int>(kMinute / HeadlessHost::kStep);
    for (auto _ : state) {
        Clock::duration slowest{}, revive{}, total{};
        double slowestCpu = 0;
        int overFourMs = 0;
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            const double startCpu = threadSeconds();
            if (i == frames / 2 && !battle->orderRevive()) throw std::runtime_error("nobody could be revived");
            nativeStep(HeadlessHost::kStep);
            const auto taken = Clock::now() - start;
            slowestCpu = std::max(slowestCpu, threadSeconds() - startCpu);
            total += taken;
            slowest = std::max(slowest, taken);
            if (taken > std::chrono::milliseconds(4)) ++overFourMs;
            if (i == frames / 2) revive = taken;
            drawFrame();
            battle->topUp();
        }
        state.SetIterationTime(std::chrono::duration<double>(total).count());
        state.counters["slowest_step_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
        state.counters["slowest_step_cpu_ms"] = slowestCpu * 1000;
        state.counters["revive_step_ms"] = std::chrono::duration<double, std::milli>(revive).count();
        state.counters["steps_over_4ms"] = overFourMs;
    }
    battle->count(state);
}

/// Saves the battle, so that the cases that read the slot find it whatever ran before them.
void saveBattle() {
    if (!GameManager::sharedManager()->saveGameWithIndex(kSaveSlot)) throw std::runtime_error("the save failed");
}

void saveWrite(benchmark::State& state) {
    for (auto _ : state) saveBattle();
}

/// The same saved game written to the disk, flushed and renamed, as the game writes every slot.
void saveFlush(benchmark::State& state) {
    saveBattle();
    const std::string bytes =
        readFile(KVDevice::sharedInstance()->getLocalSavePath() + KVDevice::slotName(kSaveSlot) + ".hvg").value_or("");
    const std::string path = std::filesystem::temp_directory_path() / "halvane-bench-slot.plist";
    for (auto _ : state) {
        if (!writeFileAtomically(path, bytes)) throw std::runtime_error("the slot could not be written");
    }
    std::filesystem::remove(path);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

/// From reading the slot to the loaded game's first frame on the window.
void saveLoad(benchmark::State& state) {
    saveBattle();
    for (auto _ : state) {
        GameLayer* before = GameManager::gameLayer();
        if (!GameManager::sharedManager()->loadGameWithIndex(kSaveSlot)) throw std::runtime_error("the load failed");
        for (int frame = 0; GameManager::gameLayer() == before || Director::shared().isChangingScene(); ++frame) {
            if (frame > 600) throw std::runtime_error("the saved game did not start");
            nativeStep(HeadlessHost::kStep);
        }
        drawFrame();
    }
    battle->adopt(GameManager::gameLayer());
}

}  // namespace

void registerBattleBenchmarks(HeadlessHost& host) {
    static Battle shared(host);
    battle = &shared;
    battle->setUp();
    const auto add = [](const char* name, void (*body)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, runSafely, body)->Unit(benchmark::kMillisecond);
    };
    add("battle/frame", battleFrame);
    add("battle/step", [](benchmark::State& state) { battleStep(state, 1); })->Unit(benchmark::kMicrosecond);
    add("battle/step_4x", [](benchmark::State& state) { battleStep(state, 4); })->Unit(benchmark::kMicrosecond);
    add("battle/minute", battleMinute)->UseManualTime()->Iterations(1);
    add("save/write", saveWrite);
    add("save/flush", saveFlush);
    add("save/load", saveLoad);
}

}  // namespace halvane
