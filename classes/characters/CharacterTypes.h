// The enumerations that describe a character: its kind, its command and its skill lines.
#pragma once

namespace halvane {

/// The kind of a character, decided by its race. Every crew member is kEntityHuman, whatever its looks.
enum EntityType : unsigned {
    kEntityHuman = 0,
    kEntityZombie = 1,
    kEntityAntorian = 2,  ///< also every race without a kind of its own
    kEntityCortexian = 3,
    kEntityTrilaxian = 4,
    kEntityWWIISoldier = 5,
    kEntityMidorian = 8,
    kEntitySentry = 9,
    kEntityNone = 10,  ///< not initialised yet
};

/// What a character is doing, or walking somewhere to do.
enum CrewCommandType : unsigned {
    kCrewCommandNone = 0,  ///< idle: wanders now and then
    kCrewCommandStanding = 1,
    kCrewCommandReturnToPost = 2,
    kCrewCommandGoto = 3,
    kCrewCommandHeal = 4,
    kCrewCommandRepair = 5,
    kCrewCommandShutdown = 6,  ///< winding down a heal or a repair
    kCrewCommandAssign = 7,
    kCrewCommandRevive = 8,
    kCrewCommandGrenade = 9,
    kCrewCommandSentry = 10,
    kCrewCommandAttack = 11,  ///< 11 to 13 are the combat commands
    kCrewCommandAttackRoom = 13,
    kCrewCommandAttackOrder = 14,  ///< chasing an enemy that the player tapped
};

/// The resource that a crew task is tied to.
enum ResourceType : unsigned {
    kResourceNone = 0,
    kResourceRevive = 1,
    kResourceAttack = 2,
};

/// A skill line. 1 to 3 match the AssignmentType of the same name.
enum SkillType : unsigned {
    kSkillNone = 0,
    kSkillEng = 1,
    kSkillSci = 2,
    kSkillTac = 3,
    kSkillAll = 4,
};

}  // namespace halvane
