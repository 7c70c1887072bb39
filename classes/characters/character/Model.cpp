// A character's making, its values, its experience and the step that drives everything else.
#include "classes/HVGlobals.h"
#include "classes/ai/AISquad.h"
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/CharacterManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Builds a character from its species record and then drives it step by step. init reads the
// record, derives the kind from the race, makes the sprites and queues the character with the game
// manager. update runs dying and vacuum first, then either updateActive or, for one who cannot be
// selected, kickback and fire. The getters ending in Skill scale base values by the difficulty at
// the moment of the call, so the base fields stay unscaled. interrupt and abandonOrder build on
// stopAllActions, which leaves the character's state alone while an action timer is running.
constexpr std::pair<std::string_view, EntityType> kKindByRace[] = {
    {"human", kEntityHuman},
    {"zombie_nohelmet", kEntityZombie},
    {"zombie", kEntityZombie},
    {"zombie_naked", kEntityZombie},
    {"zombie_helmet", kEntityZombie},
    {"cortexian", kEntityCortexian},
    {"trilaxian_blue", kEntityTrilaxian},
    {"wwii_soldier", kEntityWWIISoldier},
    {"midorian_red_male", kEntityMidorian},
    {"midorian_follower", kEntityMidorian},
    {"midorian_purple_male", kEntityMidorian},
    {"sentry", kEntitySentry},
};

constexpr float kZombieReachTiles = 1.3f;
constexpr float kAITickSeconds = 0.4f;
constexpr float kGrowlSeconds = 60;
constexpr float kAutoReturnSeconds = 30;
constexpr Color kExperienceColor{200, 0, 0};

// What each step of the difficulty multiplier adds to a character, as a fraction of the base value.
constexpr float kSkillPerDifficulty = 0.15f;
constexpr float kHpPerDifficulty = 0.25f;
constexpr float kSpeedPerDifficulty = 0.1f;
// The pause between shots shrinks with difficulty, from this many times the base at none.
constexpr float kShotPauseAtNoDifficulty = 1.4f;
constexpr float kShotPausePerDifficulty = 0.15f;

float difficulty() {
    return GameManager::sharedManager()->difficultyMultiplier();
}

// Shared by attack, dodge and armour. At a difficulty of 2 it is 1 + 0.15 * 2 = 1.3, so an attack
// of 90 counts as 117.
float combatSkillFactor() {
    return 1 + kSkillPerDifficulty * difficulty();
}

// Goes by the order of the enumerators: a command placed between these two counts as combat.
bool isCombatCommand(CrewCommandType command) {
    return command >= kCrewCommandAttack && command <= kCrewCommandAttackRoom;
}

}  // namespace

Character* Character::create(const std::string& firstName, const std::string& lastName, const std::string& gender,
                             const std::string& species, GameLayer* layer, KVTMXTiledMap* map) {
    return makeInitialised<Character>(firstName, lastName, gender, species, layer, map);
}

bool Character::init(const std::string& firstName, const std::string& lastName, const std::string& gender,
                     const std::string& species, GameLayer* layer, KVTMXTiledMap* map) {
    if (!layer || !map || !initWithGameLayer(layer, map)) return false;

    // Stands only if no record is found; readSpecies replaces it with the race the record names.
    identity_.race = lowercaseString(species);
    const Value entity = CharacterManager::sharedManager()->getCharacterEntityForSpeciesName(species);
    if (entity) {
        readSpecies(entity);
    } else {
        useDefaultSpecies();
    }
    setPersonalityDict(entity["personality"].isDict() ? entity["personality"]
                                                      : CharacterManager::defaultPersonalityDict());
    // Must follow the reading of the species, which may have changed the race.
    identity_.characterType = entityTypeForRace(identity_.race);

    identity_.guid = GameManager::nextGUID();
    // The tag and characterId both carry the guid, so the character can be matched by number or by
    // text.
    setTag(static_cast<int>(identity_.guid));
    identity_.characterId = formatText("%u", identity_.guid);
    identity_.firstName = firstName;
    identity_.lastName = lastName;
    identity_.gender = lowercaseString(gender);
    setNeedZDepthTest(true);

    if (identity_.characterType == kEntityZombie) {
        identity_.skin = randomIndex(2) == 1 ? "head-1" : "head-2";
        // Raises a short reach to 1.3 tiles but leaves a longer one from the record as it is.
        combat_.attackDistanceBase = std::max(combat_.attackDistanceBase, kZombieReachTiles);
    }

    createSprites();
    createHpBar();
    placeOnMap();
    // The character goes on the list of those to be added, not straight into the list that others
    // may be looping over.
    getGameManager()->getCharactersToAdd().emplace_back(this);
    return true;
}

// Weapon values pass the character's present value as the fallback, so a record that lacks one
// changes nothing; the projectile animation falls back to the green one instead. The values
// outside the weapon have no such fallback.
void Character::readSpecies(const Value& species) {
    health_.armor = species["armor"].asFloat();
    health_.hpMaxBase = species["hpMax"].asFloat();
    setObjectID(species["id"].asString());
    movement_.moveRate = movement_.moveRateBase = species["moveRate"].asFloat();
    identity_.raceName = species["name"].asString();
    identity_.race = lowercaseString(species["race"].asString());
    combat_.attack = species["attackSkill"].asFloat();
    combat_.dodge = species["dodge"].asFloat();
    combat_.attackDistanceBase = species["attackDistanceBase"].asFloat();
    identity_.soundFormat = species["soundFormat"].asString();
    // The countdown starts at the full period, so a new character does not split at once.
    mind_.splitSelfTimer = mind_.splitSelfPeriod = species["splitSelfPeriod"].asDouble();

    const Value& weapon = species["weapon"];
    combat_.fireRateBase = weapon["fire_rate"].asFloat(combat_.fireRateBase);
    combat_.weaponBasePower = weapon["base_power"].asFloat(combat_.weaponBasePower);
    combat_.weaponType = weapon["type"].asString(combat_.weaponType);
    combat_.weaponAnimName = weapon["anim_name"].asString("projectile_green");
    combat_.weaponKillAction = weapon["killAction"].asString(combat_.weaponKillAction);
}

void Character::useDefaultSpecies() {
    health_.hpMaxBase = 100;
    setObjectID("default_character");
    setAnchorPoint({0.5f, 0.15f});
    identity_.raceName = "Missingno";
    combat_.attack = 90;
    combat_.dodge = 10;
    combat_.attackDistanceBase = 6;
    combat_.weaponAnimName = "projectile_red";
}

// The match is exact, so the race must already be in lower case. A race not in the table counts as
// Antorian.
EntityType Character::entityTypeForRace(const std::string& race) const {
    for (const auto& [name, kind] : kKindByRace) {
        if (name == race) return kind;
    }
    return kEntityAntorian;
}

void Character::update(float dt) {
    GameObject::update(dt);
    // Dying and vacuum come before the test below because they must go on for a character that can
    // no longer act.
    updateDying(dt);
    updateVacuum(dt);
    if (!actionable() || getIsPaused()) return;

    if (selectable()) {
        // One who cannot be selected makes no decisions and follows no path; only kickback and
        // fire still move it along.
        updateActive(dt);
    } else {
        if (hazards_.inKickback) updateKickback(dt);
        if (hazards_.isOnFire) updateOnFire(dt);
    }
    updateVertexZ();
}

// Doors are dealt with after the move and fixPosition, so they go by the tile the character has
// ended up on.
void Character::updateActive(float dt) {
    updateMovement(dt);
    if (!isHuman() && !isSentry()) updateAlien(dt);
    fixPosition();
    updateDoors(dt);
    updateGettingHealed(dt);
    checkForDamages(dt);
    if (!selectable()) return;  // the fire underfoot was too much

    // Held at 0, so time spent without shooting does not build up credit for later shots.
    combat_.attackRateCooldownTimer = std::max(combat_.attackRateCooldownTimer - dt, 0.0);
    if (orders_.currentCommand == kCrewCommandGrenade) updateCheckThrowGrenade(dt);
    updateSplitting(dt);
    updateAutoReturn(dt);
}

void Character::updateAlien(float dt) {
    mind_.aiTickTimer -= dt;
    if (mind_.aiTickTimer < 0) {
        // Adding the period instead of setting it keeps the overshoot: a timer at -0.1 goes to
        // 0.3, and the average pace stays at one tick in 0.4 seconds. The AI is given the period,
        // not the frame time.
        mind_.aiTickTimer += kAITickSeconds;
        if (identity_.isEnemy) updateAI(kAITickSeconds);
        updateAvoidBlockingDoor(kAITickSeconds);
    }

    look_.growlTimer -= dt;
    if (look_.growlTimer <= 0) {
        look_.growlTimer = kGrowlSeconds;
        playSoundForAction("growl");
    }

    if (!isCombatCommand(orders_.currentCommand)) return;
    updateCombat();
    // The countdown runs only while there is neither an enemy nor a tile to aim at; when it ends,
    // the combat order lapses. Finding a target pauses it and does not refill it here.
    if (combat_.targetEnemy || combat_.targetTile != kNoTile) return;
    combat_.noTargetTimer -= dt;
    if (combat_.noTargetTimer <= 0) {
        combat_.noTargetTimer += kEngagementSeconds;
        orders_.currentCommand = kCrewCommandNone;
    }
}

void Character::updateAutoReturn(float dt) {
    const bool loitersAwayFromPost = HVGlobals::AutoReturnEnabled && isHuman() && career_.roomAssignment &&
                                     !career_.insideAssignedRoom && (isStandingIdle() || isStandingAttack());
    // The time must be unbroken: a single update in which the conditions fail starts the 30
    // seconds again.
    orders_.standingIdleTime = loitersAwayFromPost ? orders_.standingIdleTime + dt : 0;
    if (orders_.standingIdleTime > kAutoReturnSeconds) {
        orders_.standingIdleTime = 0;
        cancelCommand();
    }
}

// The node's own actions stop in any case, but while actionTimer runs the sprites, path and state
// are left alone, so an action under way is not lost. Callers who want a full stop use interrupt.
void Character::stopAllActions() {
    GameObject::stopAllActions();
    if (orders_.actionTimer > 0) return;

    if (look_.bodySprite) look_.bodySprite->stopAllActions();
    if (look_.headSprite) look_.headSprite->stopAllActions();
    dropPath();
    movement_.currentDstTile = kNoTile;
    movement_.gait = character_state::Gait::kOther;
    orders_.actionTimer = 0;
    orders_.isHealing = orders_.isRepairing = orders_.isSaluting = false;
    endKickback();
    hazards_.isOnFire = false;
    combat_.attackRateCooldownTimer = 0;
    mind_.isSplitting = false;
}

void Character::interrupt() {
    // Must come first, or stopAllActions would return early and leave the path and the action
    // flags in place.
    orders_.actionTimer = 0;
    stopAllActions();
    removeActionMarker();
    removeSelectionTiles();
}

// Goes further than interrupt: the target room and any random walk are dropped too, so nothing
// leads the character back to the old order.
void Character::abandonOrder() {
    interrupt();
    orders_.isGoingToPerformAction = false;
    orders_.commandTargetRoom.reset();
    movement_.randomWalkTimer = 0;
}

void Character::pauseSchedulerAndActions() {
    GameObject::pauseSchedulerAndActions();
    // The sprites and the bar are paused one by one along with the node; the flag set below makes
    // update stop after dying and vacuum.
    forEachPresent({look_.bodySprite, look_.headSprite, look_.hpBar},
                   [](Node& part) { part.pauseSchedulerAndActions(); });
    isPaused_ = true;
}

void Character::resumeSchedulerAndActions() {
    GameObject::resumeSchedulerAndActions();
    forEachPresent({look_.bodySprite, look_.headSprite, look_.hpBar},
                   [](Node& part) { part.resumeSchedulerAndActions(); });
    isPaused_ = false;
}

void Character::removeFromParent(bool cleanUp) {
    // Called here and in cleanup, so the attachments go by whichever route the character leaves.
    removeAttachments();
    GameObject::removeFromParent(cleanUp);
}

void Character::cleanup() {
    removeAttachments();
    GameObject::cleanup();
}

bool Character::isStandingIdle() const {
    // Someone saluting has an order already; idle work would replace the salute and so lose the order.
    if (orders_.isSaluting) return false;
    // Having no order counts as idle only without a path; a character strolling about is not
    // standing.
    return orders_.currentCommand == kCrewCommandStanding || (orders_.currentCommand == kCrewCommandNone && !hasPath());
}

std::string Character::fullName() const {
    // Both names are needed; with either one missing the result is empty, not half a name.
    if (identity_.firstName.empty() || identity_.lastName.empty()) return {};
    return formatText("%s %s", identity_.firstName, identity_.lastName);
}

std::string Character::characterRank() const {
    return getGameManager()->getRanks().at(career_.currentRank)["name"].asString();
}

std::string Character::characterRankShort() const {
    return getGameManager()->getRanks().at(career_.currentRank)["abbreviation"].asString();
}

std::string Character::assignmentTypeName() const {
    return HVRoom::assignmentNameByType(career_.assignmentType);
}

// Messages and promotion go by whole points: a rise from 10.2 to 10.9 stays in bp but shows
// nothing. A call grants at most one rank.
void Character::increaseBP(float amount) {
    // Whole experience points, taken as floats: a record may hold more than an int can.
    const float before = std::trunc(xp());
    career_.bp += amount;
    const float after = std::trunc(xp());
    if (after <= before) return;

    const Value& ranks = getGameManager()->getRanks();
    const unsigned nextRank = career_.currentRank + 1;
    if (nextRank < ranks.size()) {
        const float threshold = std::trunc(ranks.at(nextRank)["xp"].asFloat());
        // A next rank whose threshold is 0 is not granted; the gain is then shown as plain
        // experience.
        if (threshold != 0 && after >= threshold) {
            career_.currentRank = nextRank;
            showMessage(formatText("Level UP! [%s]", characterRankShort()), kExperienceColor, true);
            showLevelUpMarker();
        } else {
            showMessage(formatText("+%d XP", static_cast<int>(after - before)), kExperienceColor, true);
        }
    } else if (!ranks.empty()) {
        // At the top rank experience stays at its threshold, and no gain is shown.
        career_.currentRank = static_cast<unsigned>(ranks.size() - 1);
        // bp holds a hundredth of a point per unit here: a threshold of 5000 sets it to 500000.
        career_.bp = 100 * std::trunc(ranks.at(career_.currentRank)["xp"].asFloat());
    }
}

// Worked out on each call, so it follows the difficulty: a base of 100 gives 150 at a difficulty
// of 2.
float Character::getHpMax() const {
    return health_.hpMaxBase * (1 + kHpPerDifficulty * difficulty());
}

float Character::moveRateSkill() const {
    return movement_.moveRate * (1 + kSpeedPerDifficulty * difficulty());
}

// A pause, so smaller means faster. A base of 1 gives 1.4 at no difficulty and 1.1 at a difficulty
// of 2.
float Character::attackRateSkill() const {
    return combat_.fireRateBase * (kShotPauseAtNoDifficulty - kShotPausePerDifficulty * difficulty());
}

// Differs from call to call, so take it once per shot. A base of 10 at a difficulty of 1 gives 10,
// 11 or 12; the factor does not fall below 0.8.
float Character::attackPowerSkill() const {
    return (combat_.weaponBasePower + static_cast<float>(randomIndex(3))) *
           (0.8f + std::max(0.2f * difficulty(), 0.0f));
}

float Character::attackSkill() const {
    return combat_.attack * combatSkillFactor();
}

float Character::dodgeSkill() const {
    return combat_.dodge * combatSkillFactor();
}

float Character::armorSkill() const {
    return health_.armor * combatSkillFactor();
}

void Character::setHp(float value) {
    // The dead stay as they are, healing included. The invulnerable ignore a loss but can still
    // gain.
    if (health_.isDead || (health_.invulnerable && value < health_.hp)) return;
    health_.hp = std::max(0.0f, std::min(value, getHpMax()));
    updateHpBar(0);
}

void Character::leaveRoom() {
    // Has to happen before unassign, while roomAssignment still tells which room lists this
    // character.
    if (HVRoom* room = career_.roomAssignment) std::erase(room->getAssignments(), this);
    unassign();
}

void Character::setIsEnemy(bool flag) {
    // The flag is changed before the manager is told, so rosters built in response see the new
    // side.
    identity_.isEnemy = flag;
    GameManager::sharedManager()->rostersChanged();
}

void Character::setAssignmentType(AssignmentType value) {
    career_.assignmentType = value;
    GameManager::sharedManager()->rostersChanged();
}

void Character::setRoomAssignment(HVRoom* room) {
    // Sets this side of the link only; the room's own list of assignments is not touched.
    career_.roomAssignment = room;
}

Point Character::centerOfTile(Point tile) const {
    return getTileMap()->centerForTileCoord(tile, getGameLayer()->getMetaLayer());
}

Point Character::tileAtPosition(Point position) const {
    return getTileMap()->tileCoordForPosition(position);
}

float Character::depthOfTile(Point tile) const {
    return getTileMap()->vertexZForTileCoord(tile, getGameLayer()->getMetaLayer());
}

// The action may run after the character is gone. It holds a weak reference, so it then does
// nothing, and a waiting action does not keep the character alive.
Action* Character::callOnSelf(void (Character::*member)()) {
    return call([self = Weak<Character>(this), member] {
        if (self) (self.get()->*member)();
    });
}

}  // namespace halvane
