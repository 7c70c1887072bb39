// Runs one script at a time: a list of events, each of which takes effect and then lets the next one follow, at once,
// at the next step, or when something has happened in the game. Gameplay code reports what happens as named
// conditions. The sources are in mission_manager/; EventTable.cpp lists every event type.
#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"

namespace halvane {

class Character;

/// A condition that was posted and that no wait has consumed yet.
struct MissionConditionDict {
    std::string condition;
    std::string data;  ///< empty when it was posted without
};

class MissionManager : public Object, public DialogOverlayDelegate {
public:
    static constexpr unsigned kBeforeFirstEvent = ~0u;

    static MissionManager* sharedManager();
    /// Before every game: drops the script and reads the catalogue afresh.
    void resetManager();

    // The catalogue (Campaign.cpp).
    void setupMissions();
    /// Null for an id that is not in the catalogue.
    Value missionById(const std::string& missionId) const { return missions_[missionId]; }
    /// Whether every mission that this one requires is completed and unlocked.
    bool prerequisitesMet(const Value& mission) const;
    void loadMission(const std::string& missionId) { loadFile(formatText("%s.plist", missionId)); }

    // Running a script (Runner.cpp).
    bool isActive() const { return !missionEvents_.empty(); }
    void loadEvents(const Value& events);
    void loadFile(const std::string& fileName);
    /// Puts the events right after the current one, and runs the first of them.
    void insertEvents(const Value& events);
    void nextEvent();
    /// Called by the battle view, not by the scheduler.
    void update(float dt);
    /// Makes the first label of that name the current event. An unknown name changes nothing.
    void gotoLabelWithName(const std::string& name);
    /// For an overlay that can go on without closing: when `wanted` accepts the next event that is no label, that
    /// becomes the current event, without its handler running, and is returned. Null otherwise.
    Value chainToNextEvent(const std::function<bool(const Value& event)>& wanted);
    /// The event that the script stands at; null when none runs.
    Value currentEvent() const { return missionEvents_.at(currentEventIndex_); }
    /// One line on where the script stands and what it waits for, for whoever has to find out why it stalls.
    std::string describeCurrentEvent() const;
    static bool isKnownEventType(std::string_view type) { return ruleForType(type) != nullptr; }

    // Conditions (Conditions.cpp).
    void triggerCondition(const std::string& condition, const std::string& data = {});
    /// Consumes the queued entries of that name (and of that data, when given); false when there are none.
    bool checkForCondition(const std::string& condition, const std::string& data = {});
    void clearOutCondition(const std::string& condition);

    // Events that wait (Conditions.cpp).
    void waitForWithEvent(const Value& event);
    void waitForAnyWithEvent(const Value& event);

    // Events that steer the script (Runner.cpp).
    void gotoWithEvent(const Value& event);
    void ifThenWithEvent(const Value& event);
    void setVarWithEvent(const Value& event);
    void loadFileWithEvent(const Value& event);
    void delayWithEvent(const Value& event);
    void countdownWithEvent(const Value& event);
    void startFailureCountdownWithEvent(const Value& event);
    void resetFailureCountdownWithEvent(const Value& event);
    void eventWithEvent(const Value& /*event*/) {}

    // Events that move the campaign on (Campaign.cpp).
    void lockWithEvent(const Value& event) { setLocked(event, true); }
    void unlockWithEvent(const Value& event) { setLocked(event, false); }
    void missionCompleteWithEvent(const Value& event);
    void shipBuilderEndGameWithEvent(const Value& event);
    void shipBuilderNewGameWithEvent(const Value& /*event*/) {}
    void changeDifficulty(const Value& /*event*/) {}
    void continueFreeRoam(const Value& /*event*/) {}
    void travelWithEvent(const Value& event);
    void fakeTravelWithEvent(const Value& event);

    // Story, sound and the battle view's switches (StoryEvents.cpp).
    void dialogWithEvent(const Value& event);
    void hailWithEvent(const Value& event);
    void cutSceneWithEvent(const Value& event);
    void soundWithEvent(const Value& event);
    void musicWithEvent(const Value& event);
    void pauseGame(const Value& event);
    void resumeGame(const Value& event);
    void gameStateWithEvent(const Value& event);
    void hudMenuDisable(const Value& event);
    void hudMenuEnable(const Value& event);

    // Ships, the camera and battles (ShipEvents.cpp).
    void loadShipWithEvent(const Value& event);
    void removeShipWithEvent(const Value& event);
    void neutralShipWithEvent(const Value& event);
    void enemyShipWithEvent(const Value& event);
    void shipMoveToWithEvent(const Value& event);
    void shipMoveByWithEvent(const Value& event);
    void shipStateWithEvent(const Value& event);
    void shipStateTileWithEvent(const Value& event) { shipStateWithEvent(event); }
    void shipFireWeaponWithEvent(const Value& event);
    void destroyShipWithType(const std::string& /*shipType*/) {}
    void cameraPanZoomWithEvent(const Value& event);
    void cameraPanToShipWithEvent(const Value& event);
    /// The text is a rectangle of x, y, scale and duration.
    void centerWithPanZoomValue(const std::string& text);
    void cameraPanFinished();
    void battleWithEvent(const Value& event);
    void boardWithEvent(const Value& event);
    void endCombatWithEvent(const Value& event);

    // People and rooms (CharacterEvents.cpp).
    /// The named place of the floor plan; (0, 0) when it has none of that name.
    Point getTileCoordWithId(const std::string& tileId) const;
    void characterSpawnWithEvent(const Value& event);
    void characterRemoveWithEvent(const Value& event);
    void characterMoveWithEvent(const Value& event);
    void characterStateWithEvent(const Value& event);
    void characterLevelUpWithEvent(const Value& event);
    void crewSpawnWithEvent(const Value& event);
    void crewRemoveWithEvent(const Value& event);
    void crewSacraficeWithEvent(const Value& event);
    void buildRoomWithEvent(const Value& event);

    // Explosions (ExplosionEvents.cpp). A request holds "tile_value", "damage_factor" and "force_next_event".
    void spawnExplosionWithEvent(const Value& event);
    void spawnBombWithEvent(const Value& event);
    void spawnAttackWithEvent(const Value& event);
    /// A burst of explosions scattered around the request's tile.
    void explosionWithDict(const Value& request);
    /// One explosion of a burst.
    void spawnExplosionWithDict(const Value& request);

    // The tutorial's arrows and message (TutorialPointers.cpp).
    /// The point is on a 480 x 320 design screen.
    void showUIArrowAt(Point point, const std::string& text, bool up, Node* layer);
    void showUIArrowAt(Point point, const std::string& text, bool up = false);
    /// The position is on the ship map. Without a text the label stays as it was.
    void showTileArrowAt(Point position, const std::optional<std::string>& text);
    void showTutorialMessage(const std::optional<std::string>& text, bool top);
    void hideUIArrowWithLayer(Node* layer);
    void hideUIArrow();
    void hideTileArrow();
    void hideTutorialMessage();

    // The tutorial's events (TutorialEvents.cpp).
    void allowFlagName(const std::string& name);
    void highlightTileWithEvent(const Value& event);
    void highlightUIWithEvent(const Value& event);
    void highlightCharacterWithEvent(const Value& event);
    void highlightRoomWithEvent(const Value& event);
    void highlightEntityWithEvent(const Value& event);
    void highlightCommandWithEvent(const Value& /*event*/) {}
    void selectCrewWithEvent(const Value& event);
    void tutorialAllowWithEvent(const Value& event);
    void tutorialRemoveWithEvent(const Value& event);
    void disableTutorialWithEvent(const Value& event);
    void enableTutorialWithEvent(const Value& event);

    bool getForceNextEvent() const { return forceNextEvent_; }
    void setForceNextEvent(bool force) { forceNextEvent_ = force; }
    unsigned getCurrentEventIndex() const { return currentEventIndex_; }
    void setCurrentEventIndex(unsigned index) { currentEventIndex_ = index; }
    float getCurrentEventTimer() const { return currentEventTimer_; }
    void setCurrentEventTimer(float seconds) { currentEventTimer_ = seconds; }
    const Value& getMissions() const { return missions_; }
    void setMissions(Value missions) { missions_ = std::move(missions); }
    const std::string& getMissionName() const { return missionName_; }
    void setMissionName(std::string name) { missionName_ = std::move(name); }
    const Value& getMissionBattles() const { return missionBattles_; }
    void setMissionBattles(Value battles) { missionBattles_ = std::move(battles); }
    const Value& getMissionEvents() const { return missionEvents_; }
    void setMissionEvents(Value events) { missionEvents_ = std::move(events); }
    const Value& getVictoryRewards() const { return victoryRewards_; }
    void setVictoryRewards(Value tokenNames) { victoryRewards_ = std::move(tokenNames); }
    float getVictoryCountdown() const { return victory_.countdown; }
    void setVictoryCountdown(float seconds) { victory_.countdown = seconds; }
    bool getVictoryConditionCountdownEnabled() const { return victory_.byCountdown; }
    void setVictoryConditionCountdownEnabled(bool enabled) { victory_.byCountdown = enabled; }
    bool getVictoryConditionBattleEnabled() const { return victory_.byBattle; }
    void setVictoryConditionBattleEnabled(bool enabled) { victory_.byBattle = enabled; }
    float getFailureCountdown() const { return failureCountdown_; }
    void setFailureCountdown(float seconds) { failureCountdown_ = seconds; }
    const std::vector<MissionConditionDict>& getMissionConditions() const { return missionConditions_; }
    void setMissionConditions(std::vector<MissionConditionDict> queue) { missionConditions_ = std::move(queue); }
    const std::string& getObjectiveLabelText() const { return objectiveLabelText_; }
    void setObjectiveLabelText(std::string text) { objectiveLabelText_ = std::move(text); }

private:
    struct EventRule;
    /// What "victory" waits for.
    struct Victory {
        float countdown = 0;  // seconds
        bool byCountdown = false;
        bool byBattle = false;
        bool hasOutlastedCountdown() const { return byCountdown && countdown <= 0; }
    };
    /// Keeps events that start one another inside one call from doing so for ever.
    struct Cascade {
        int depth = 0;                // calls of nextEvent under way
        int length = 0;               // events that the outermost of them has started
        bool cutShort = false;        // the next step takes it up again
        bool handlerMovedOn = false;  // a call of nextEvent ended while the current handler ran
    };

    /// Every event type that a script may use, by name.
    static const std::unordered_map<std::string_view, EventRule> eventRules_;

    MissionManager();
    static const EventRule* ruleForType(std::string_view type);
    bool startNextEvent();
    void updateCountdowns(float dt);
    bool hasEnded(const Value& event, float dt);

    bool conditionHolds(const Value& event);
    bool anyConditionHolds(const Value& event);
    bool characterStateHolds(const Value& event);
    bool isVictorious() const;
    void removePointersAfterWait(const Value& event);

    void setLocked(const Value& event, bool locked);
    static void standStill(Character* character);
    void pointAtMap(Point target, const std::optional<std::string>& text, const std::optional<std::string>& message,
                    const Value& event);

    Value missions_;
    std::string missionName_;
    Value missionBattles_;
    Value victoryRewards_;

    Value missionEvents_;
    unsigned currentEventIndex_ = kBeforeFirstEvent;
    float currentEventTimer_ = 0;  // seconds left of a delay
    bool forceNextEvent_ = false;  // set by a jump
    Cascade cascade_;
    std::vector<MissionConditionDict> missionConditions_;

    Victory victory_;
    float failureCountdown_ = 0;  // seconds; 0 when off
    std::string objectiveLabelText_;
};

}  // namespace halvane
