// A character's state, grouped by concern. Each group belongs to the source in character/ named beside it.
// Timers count seconds, and a tile of kNoTile means none.
#pragma once

#include "classes/Common.h"
#include "classes/characters/CharacterTypes.h"
#include "classes/objects/HVResource.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class AISquad;
class Character;
class GameObject;
class HVProjectile;
class HVRoom;

namespace character_state {

/// Model.cpp
struct Identity {
    unsigned guid = 0;
    std::string squadId;
    std::string characterId;  ///< what mission scripts call it
    std::string firstName;
    std::string lastName;
    std::string raceName;
    std::string gender;
    std::string race;
    std::string skin;
    std::string uniform;
    std::string soundFormat;  ///< takes an action's name
    EntityType characterType = kEntityNone;
    bool isEnemy = false;
};

/// Model.cpp
struct Career {
    Weak<HVRoom> roomAssignment;  ///< the room owns its crew, not the other way round
    AssignmentType assignmentType = kAssignmentNone;
    bool insideAssignedRoom = false;
    unsigned currentRank = 0;
    float bp = 0;  ///< hundredths of an experience point
    HVResource skillLevels;
};

/// Model.cpp and Death.cpp
struct Health {
    float hp = 0;
    float hpMaxBase = 0;  ///< before difficulty and skill
    float armor = 0;
    bool invulnerable = false;
    bool isDying = false;
    bool isDead = false;
    float reviveCountdown = 0;  ///< runs at half speed
};

/// Presentation.cpp and Markers.cpp. All of these stand on the map, not under the character.
struct Look {
    Ref<GameObject> bodySprite;
    Ref<GameObject> headSprite;
    Ref<GameObject> targetSprite;
    Ref<GameObject> actionMarker;
    Ref<GameObject> healingActionBG;
    Ref<GameObject> healingActionFG;
    Ref<LayerColor> hpBar;
    Ref<LayerColor> hpBarBg;
    Ref<LayerColor> hpBarFg;
    std::vector<Ref<GameObject>> selectionTiles;
    float growlTimer = 1;
};

/// What a walker's body shows, so that the walk is started once and not in every frame.
enum class Gait { kOther, kWalking, kWaiting };

/// Movement.cpp
struct Movement {
    std::vector<Point> aStarPath;  ///< the tiles still to reach
    Point currentTile;
    Point currentDstTile;
    Point lastStepTile;
    Point currentDoor;  ///< the door held open
    float moveRateBase = 1;
    float moveRate = 1;
    DirectionType curDirectionType = kDirectionCurrent;
    DirectionType previousDirection = kDirectionCurrent;
    Gait gait = Gait::kOther;
    bool isMoving = false;
    float turnTimer = 0;
    float idleWalkTimer = 0;
    float randomWalkTimer = 0;
    float collisionAvoidTimer = 0;
    int collisionAvoidCount = 0;
    float stoodOnDoorTime = 0;
};

/// Commands.cpp
struct Orders {
    CrewCommandType currentCommand = kCrewCommandNone;
    CrewCommandType nextCommand = kCrewCommandNone;
    Point nextActionMoveTile;
    Point cmdTileCoord;
    Weak<Character> commandTargetCharacter;
    Weak<HVRoom> commandTargetRoom;
    bool isSaluting = false;  ///< the next command starts when the salute ends
    bool isGoingToPerformAction = false;
    bool isPerformingAction = false;
    bool isHealing = false;
    bool isRepairing = false;
    float actionTimer = 0;  ///< above 0 while work holds the character in place
    float standingIdleTime = 0;
};

/// Combat.cpp and Grenade.cpp
struct Combat {
    float attack = 0;  ///< percentage points, as is dodge
    float dodge = 0;
    float critical = 0;
    float attackDistanceBase = 0;  ///< tiles
    float fireRateBase = 3;
    float weaponBasePower = 4;
    std::string weaponType = "photon";
    std::string weaponAnimName;
    std::string weaponKillAction = "hit_death";
    Weak<Character> targetEnemy;
    Point targetTile;
    bool isGunDrawn = false;
    double attackRateCooldownTimer = 0;
    float noTargetTimer = 0;
    int grenadeCountdown = 0;
};

/// Hazards.cpp
struct Hazards {
    bool inKickback = false;
    Weak<HVProjectile> kickbackProjectile;  ///< invisible; the character rides on it
    float getUpTimer = 0;

    bool isOnFire = false;
    float burnTimer = 0;
    float fireStandTimer = 0;

    bool isVacuumEnabled = false;
    bool isOutsideByVacuum = false;
    float vacuumStrength = 0;
    Point vacuumTile;
    DirectionType vacuumDirection = kDirectionCurrent;
    float outsideTimer = 0;
};

/// EnemyAI.cpp. The priorities are weights in the draw of a squad that this character leads.
struct Mind {
    Weak<AISquad> currentSquad;
    Value personalityDict;
    int groupCount = 0;
    bool opportunist = false;  ///< turns on whoever comes into range
    bool determined = false;   ///< does not turn on whoever hits it
    float priorityFollowWaypoint = 0;
    float priorityAttackRoomTactical = 0;
    float priorityAttackRoomScience = 0;
    float priorityAttackRoomEngineering = 0;
    float priorityAttackCrew = 0;
    float priorityAttackFriend = 0;
    float priorityHealSelf = 0;
    float priorityHealTeam = 0;

    bool justAttacked = false;
    bool sidePriority = false;  ///< something close by overrides the squad's plan for this tick
    Point previousDstTile;
    float aiTickTimer = 0;
    float repathTimer = 0;

    double splitSelfPeriod = 0;  ///< 0 for never
    double splitSelfTimer = 0;
    bool isSplitting = false;
};

/// Kept for callers; the character itself acts on none of it.
struct Notes {
    float hpOld = 0;
    float armorMax = 0;
    DirectionType commandDirectionType = kDirectionCurrent;
    unsigned currentAction = 0;
    float countdownTimer = 0;
    float useTimer = 0;
    float fireRateTimer = 0;
    bool teleporting = false;
    bool onFirstMove = false;
    bool isFiring = false;
    std::string machineInUse;
    Weak<GameObject> actionTile;
    Value assocSprites;
    Value actionQueue;
    float hpMax = 0;
};

}  // namespace character_state
}  // namespace halvane
