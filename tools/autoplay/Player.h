/// A small player of the whole campaign. Each turn it looks at what is on screen and at what the mission script waits
/// for, and takes one action as a player would: a tap, a drag or a key. It reads the game's state to decide, but never
/// writes it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "classes/Common.h"
#include "platform/headless/HeadlessHost.h"

namespace halvane {

class CrewMember;
class Character;
class GameLayer;
class HVRoom;
class NavigationMenu;
class RoomDetailsMenu;
class TokenChestOverlay;

class Player {
public:
    struct Options {
        unsigned difficulty = 1;
        std::uint32_t seed = 1;
        bool tutorial = false;
        /// Ends the run after the autosave of each mission, so that the next process continues from it.
        bool stopAfterMission = false;
        /// Starts by resuming the newest saved game rather than a new one.
        bool resume = false;
        int retriesPerMission = 4;
        /// Game seconds without any change of the script before the run counts as stuck.
        double patienceSeconds = 900;
        bool trace = false;
    };

    enum class Outcome { kFinished, kMissionDone, kStuck, kDefeated };

    Player(HeadlessHost& host, const Options& options, std::ostream& out);
    Outcome play();
    /// Why the run stopped, when it did not finish.
    const std::string& problem() const { return problem_; }

private:
    // Screens (Player.cpp).
    bool act();
    /// Says in problem() what the script waits on and how the ship stands, once nothing has moved for too long.
    void describeStall();
    bool onTitle();
    bool onNewGameScreens();
    bool onGameOver();
    /// Takes a choice, as the seed picks it, or turns the page when there is none.
    void answer(const std::vector<MenuItem*>& choices);
    bool onOverlays();
    bool onPushedMenus();
    /// The lessons that some screens give on a first visit with the tooltips on.
    bool followMenuTutorial();
    void note(const std::string& action);
    /// Whether slot 0 was written since this process began.
    bool autosaveIsNew();
    static std::optional<std::filesystem::file_time_type> autosaveTime();
    bool tapText(const std::string& text);
    bool tapPicture(const std::string& name);
    void tapNode(const engine::Node* node);
    unsigned pick(unsigned count) { return static_cast<unsigned>(dice_() % count); }
    /// A well-mixed number made from a text, the same in every run.
    static std::uint32_t mix(const std::string& text);
    /// Which of the choices of a dialog or hail to take; says which it took.
    std::size_t choose(std::size_t count);

    // The campaign (Player.cpp).
    void watchProgress();
    void reportMission(const std::string& mission);
    void watchTheDying();

    // The ship (Ship.cpp).
    bool onShip();
    bool followScript();
    bool walkCaptainToTileOf(const engine::Value& event);
    bool sendPatientToLab(const engine::Value& event);
    bool pressAssign();
    bool tapBestPostBadge();
    bool collectTokens();
    bool staffRooms();
    bool clearTeleporter();
    bool makeTokens();
    /// The token that a gun needs and the chest lacks; empty when every gun has what it fires.
    static std::string missingAmmo();
    bool askForToken(HVRoom* room);
    bool throwAwayCommonest();
    /// What the chest lacks and a player needs: a gun's ammunition, a plain token of each kind for scans.
    static std::vector<std::string> wantedTokens();
    bool putOutFires();
    bool hireCrew();
    bool buildRoom();
    bool buyUpgrade();
    /// Opens the details of the room; false when the tap did not get there.
    bool askForDetails(HVRoom* room);
    static std::optional<engine::Point> freeTileOf(const HVRoom& room);
    bool walkTo(CrewMember* crew, engine::Point tile);
    bool assign(CrewMember* crew, HVRoom* room);
    bool selectCrew(CrewMember* crew);
    bool openGameMenuItem(const std::string& picture);
    HVRoom* bestPostFor(const CrewMember& crew) const;
    bool onHireMenu();
    bool onBuildRoomMenu();
    bool onRoomDetailsMenu(RoomDetailsMenu* menu);
    bool onTokenChest(TokenChestOverlay* chest);

    // Fighting (Battle.cpp).
    bool fight();
    bool fireWeapons();
    bool playMiniGame();
    bool repelBoarders();

    // Travelling (Voyage.cpp).
    bool travel();
    bool onNavigationMenu(NavigationMenu* menu);
    /// The location to fly to next, by id; empty when there is none.
    std::string destination() const;
    /// Where to go on the way to the place of the next main mission: there, or first to a place of earlier work.
    std::string detourBefore(const std::string& main) const;

    HeadlessHost& host_;
    Options options_;
    std::ostream& out_;
    std::mt19937 dice_;
    std::string problem_;
    std::string wantedScreen_;  // the pushed screen we meant to open
    bool gameStarted_ = false;
    bool finished_ = false;
    bool nextLevel_ = false;  // the next level's ship builder was accepted
    bool seeded_ = false;     // the missions completed before the first look are not reported
    bool missionDone_ = false;
    std::optional<std::filesystem::file_time_type> autosaveAtStart_;

    // Progress.
    std::string lastScriptSpot_;
    double lastProgressAt_ = 0;
    double clockAtProgress_ = 0;  // the game's own clock then
    double nextWatchAt_ = 0;
    std::set<std::string> completed_;
    std::string missionStartedAt_;  // mission name of the running script
    double missionStartTime_ = 0;   // game time
    int missionLosses_ = 0;         // crew members lost
    const GameLayer* watchedGame_ = nullptr;
    std::set<unsigned> lost_;                // guids of the crew members counted as lost in this game
    std::map<unsigned, bool> crewDown_;      // by guid, at the last look: whether dying or dead
    std::map<unsigned, double> dyingSince_;  // by guid: the game time when it was first seen dying
    std::set<unsigned> reportedDying_;       // guids of those said to be dying for too long
    int missionRetries_ = 0;
    int totalRetries_ = 0;
    bool defeated_ = false;
    double titleSince_ = 0;                               // when the title came up with nothing to resume on it
    mutable std::map<std::string, std::string> detours_;  // by place of a main mission: where to go first
    std::map<std::string, int> choicesSeen_;
    std::string choiceMission_;  // the mission of the choices below
    struct Digit {
        std::size_t radix;  // what a run's number is divided by there
        std::size_t count;  // of choices
    };
    std::map<std::string, Digit> choiceDigits_;  // by place in that mission // by
                                                 // place in the script: how often its choices came up
    double nextShipTurn_ = 0;
    double nextHireAt_ = 0;
    double nextBuildAt_ = 0;
    double nextUpgradeAt_ = 0;
    double nextTravelAt_ = 0;
    std::map<unsigned, double> lastTokenAt_;        // by room guid: when it was last asked for a token
    float lastGunTapAngle_ = -10;                   // radians; the machine gun's ball at the last tap
    std::map<unsigned, double> lastOrderAt_;        // by crew guid: when it was last given an order
    std::map<std::pair<int, int>, int> fireTries_;  // by tile: how often an engineer was sent to a fire there
    std::map<unsigned, float> foeHpAtOrder_;
    std::map<std::pair<unsigned, unsigned>, double> refusedPosts_;  // by crew and room guid: when it was refused
    std::map<unsigned, int> attackRefusals_;  // by crew guid: attack orders in a row that did not take        // by
                                              // crew guid: the boarder's hit points when it was sent at it
};

}  // namespace halvane
