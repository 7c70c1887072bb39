// The events that put people on the ship, change them and take them off again, and the one that builds a room.
#include "classes/characters/CrewMember.h"
#include "classes/characters/CrewMemberType.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kDefaultSpawnHp = 100;
constexpr int kProdigyLead = 5;  // science levels ahead of the best aboard
constexpr Point kCameraLift{0, 20};
constexpr float kCameraSeconds = 0.6f;

// Gives null when no character has that id, so callers test the result before they use it.
Character* characterOf(const Value& event) {
    return GameManager::sharedManager()->characterById(event["character_id"].asString());
}

// Sets the position directly, with no walk. Without a tile map the character stays where it is.
void placeOnTile(Character* character, Point tile) {
    const GameLayer* view = GameManager::gameLayer();
    if (const KVTMXTiledMap* map = view->getTileMap()) {
        character->setPosition(map->centerForTileCoord(tile, view->getMetaLayer()));
    }
}

// Entries are matched by address, not by id. A list that does not hold the character is left as it
// is, so callers may try several lists in turn.
template <class List>
void takeOutOf(List& list, const Character* character) {
    std::erase_if(list, [character](const auto& entry) { return entry.get() == character; });
}

int scienceLevelOf(const Value& event) {
    if (event["special"].asString() != "5_plus_max_sci") return event["sci"].asInt();
    int best = 0;
    for (const auto& member : GameManager::sharedManager()->getCrewMembers()) {
        best = std::max(best, static_cast<int>(member->getSkillLevels().getSci()));
    }
    return best + kProdigyLead;
}

CrewMember* hireGift(const Value& event, const std::string& firstName, const std::string& lastName) {
    CrewMemberType* type =
        CrewMemberType::create(firstName, lastName, event["gender"].asString("male"), event["race"].asString("human"),
                               event["skin"].asString("black_black"), event["uniform"].asString("white"));
    // The race name has its own key and default: an event that sets "race" but not "race_name"
    // still gets "Human".
    type->setRaceName(event["race_name"].asString("Human"));
    CrewMember* member = CrewMember::hireCrewMember(type, GameManager::gameLayer());
    // Hiring can fail, and the null is passed on for the caller to handle.
    if (member) member->setIsGift(true);
    return member;
}

/// A level of 0 or less leaves that line as it is.
void giveSkills(CrewMember* member, int eng, int sci, int tac) {
    // This is a copy. The new levels count once setSkillLevels puts it back, and whatever is not
    // overwritten here goes back unchanged.
    HVResource levels = member->getSkillLevels();
    if (eng > 0) levels.setEng(static_cast<float>(eng));
    if (sci > 0) levels.setSci(static_cast<float>(sci));
    if (tac > 0) levels.setTac(static_cast<float>(tac));
    member->setSkillLevels(levels);
}

// Makes one dialog entry. Choosing it runs characterRemoveWithEvent, which posts
// "character_removed", the condition that ends the sacrifice event.
Value sacrificeChoice(const CrewMember& member) {
    // The callback runs later, so it carries the id rather than the member, who may be gone by
    // then.
    const Value removal = Value::dict({{"character_id", member.getCharacterId()}, {"type", "character_remove"}});
    return Value::dict({
        {"title", formatText("Crew %s", member.fullName())},
        {"action", call([removal] { MissionManager::sharedManager()->characterRemoveWithEvent(removal); })},
        {"target", GameManager::gameLayer()},
    });
}

}  // namespace

// Turns an object of the map's "Tiles" group into a tile, with the row counted from the opposite
// edge. For an object of 32 x 32 at x 96, y 64 on a map 20 tiles high, the column is 96 / 32 = 3
// and the row 20 - 2 - 1 = 17. The object's own size is the divisor, so it must cover exactly one
// tile.
Point MissionManager::getTileCoordWithId(const std::string& tileId) const {
    const GameLayer* view = GameManager::gameLayer();
    const KVTMXTiledMap* map = view ? view->getTileMap() : nullptr;
    const TmxObjectGroup* places = map && !tileId.empty() ? map->objectGroupNamed("Tiles") : nullptr;
    if (!places) return kNoTile;

    const Value place = places->objectNamed(tileId);
    const Size size(place["width"].asFloat(), place["height"].asFloat());
    // Keeps the divisions below away from zero; callers get kNoTile instead.
    if (size.width <= 0 || size.height <= 0) return kNoTile;
    return {place["x"].asFloat() / size.width, map->getMapSize().height - place["y"].asFloat() / size.height - 1};
}

void MissionManager::characterSpawnWithEvent(const Value& event) {
    // Boarding takes a list of groups, and a group is itself a list of races. Here that is one
    // group with one race.
    const Value group = Value::arrayOfStrings({event["race"].asString("antorian")});
    const Value boarding = Value::dict({
        {"board_groups", Value::array(Value::Array(1, group))},
        {"hp_max", event["hp_max"].asFloat(kDefaultSpawnHp)},
        {"is_enemy", event["is_enemy"].asBool()},
    });
    // Without an id in the event the key is left out, rather than set to an empty text.
    if (event["character_id"].isScalar()) boarding.set("character_id", event["character_id"].asString());
    const Point tile = getTileCoordWithId(event["tile_id"].asString());
    GameManager::gameLayer()->enemyBoardedShipWithObject(Value::array({stringFromPoint(tile), boarding}));
}

void MissionManager::characterRemoveWithEvent(const Value& event) {
    // The reference keeps the character alive while the lists drop their entries, since kill and
    // removeFromParent still need it.
    if (const Ref<Character> character = characterOf(event)) {
        GameManager* game = GameManager::sharedManager();
        takeOutOf(game->getCharacters(), character);
        if (character->getCharacterType() == kEntityHuman) {
            takeOutOf(game->getCrewMembers(), character);
        } else {
            // A character who is not human may be in either list, so both are tried.
            takeOutOf(game->getEnemies(), character);
            takeOutOf(game->getFriends(), character);
        }
        // Announced after the last list has changed, so that nobody is told of a half-finished
        // removal.
        game->rostersChanged();
        character->kill();
        character->removeFromParent();
    }
    // Posted even when no character has the id; otherwise a script that waits for the removal
    // would stay where it is.
    triggerCondition("character_removed");
}

void MissionManager::characterMoveWithEvent(const Value& event) {
    if (Character* character = characterOf(event)) {
        placeOnTile(character, getTileCoordWithId(event["tile_id"].asString()));
    }
}

void MissionManager::characterStateWithEvent(const Value& event) {
    Character* character = characterOf(event);
    if (!character) return;
    // The default of -1 means that the event names no hit points. A 0 is a real value and is set.
    const int hp = event["hp"].asInt(-1);
    if (hp >= 0) character->setHp(static_cast<float>(hp));
    if (event.has("command")) character->setCurrentCommand(Character::commandByName(event["command"].asString()));
}

void MissionManager::characterLevelUpWithEvent(const Value& event) {
    if (Character* character = characterOf(event)) character->spawnLevelUp();
}

void MissionManager::crewSpawnWithEvent(const Value& event) {
    // Read before the hiring, so a newcomer's own level cannot count towards the best aboard.
    const int science = scienceLevelOf(event);
    const std::string id = event["character_id"].asString();
    const std::string firstName = event["firstname"].asString("John");
    const std::string lastName = event["lastname"].asString("Smith");
    CrewMember* member =
        id == CrewMember::kCaptainId ? GameManager::gameLayer()->setupCaptain() : hireGift(event, firstName, lastName);
    if (!member) return;

    if (event.has("tile_id")) placeOnTile(member, getTileCoordWithId(event["tile_id"].asString()));
    HVRoom* post = GameManager::sharedManager()->builtRoomWithId(event["assign_room_id"].asString());
    if (post) member->assignToRoom(post);
    member->setCharacterId(id);
    // The names are set here again because setupCaptain is not given them. The captain too becomes
    // John Smith if the event names nobody.
    member->setFirstName(firstName);
    member->setLastName(lastName);
    giveSkills(member, event["eng"].asInt(), science, event["tac"].asInt());

    member->setHp(member->getHpMax());
    standStill(member);
    if (event["center_on_crew"].asBool()) {
        // Comes after the placing, since the camera's goal is taken from the member's position at
        // this moment.
        CameraManager::sharedManager()->moveTo(member->getPosition() + kCameraLift, true, kCameraSeconds);
    }
}

void MissionManager::standStill(Character* character) {
    // Must come first: done later, it would also stop any action that the new animation runs.
    character->stopAllActions();
    character->changeAnimation("stand", kDirectionCurrent);
    character->setCurrentCommand(kCrewCommandStanding);
}

void MissionManager::crewRemoveWithEvent(const Value& /*event*/) {
    auto& crew = GameManager::sharedManager()->getCrewMembers();
    if (crew.empty()) return;
    // Keeps the member alive past pop_back, for the removal from the scene below.
    const Ref<CrewMember> last = crew.back();
    crew.pop_back();
    GameManager::sharedManager()->rostersChanged();  // aboard still, now among the allies who are not crew
    last->removeFromParent();
}

void MissionManager::crewSacraficeWithEvent(const Value& event) {
    std::vector<const CrewMember*> candidates;
    for (const auto& member : GameManager::sharedManager()->getCrewMembers()) {
        // A choice finds its victim by id, so members without one cannot be offered, and the
        // captain is left out.
        if (!member->getIsCaptain() && !member->getCharacterId().empty()) candidates.push_back(member);
    }
    const Value choices = Value::array();
    // Draws without repeats until the count or the candidates run out: a count of 3 with two
    // candidates gives two choices.
    for (int left = event["select_count"].asInt(); left > 0 && !candidates.empty(); --left) {
        const auto pick = candidates.begin() + static_cast<std::ptrdiff_t>(randomIndex(candidates.size()));
        choices.push(sacrificeChoice(**pick));
        // Erasing invalidates the iterator, so the choice has to be made before this.
        candidates.erase(pick);
    }

    GameLayer* view = GameManager::gameLayer();
    if (choices.empty()) {
        view->gameOver("captain ");
        return;
    }
    // An earlier removal must not pass for the player's choice.
    clearOutCondition("character_removed");
    view->showDialog({event["msg"].asString()}, choices, "", "", true);
}

void MissionManager::buildRoomWithEvent(const Value& event) {
    const GameManager* game = GameManager::sharedManager();
    const GameLayer* view = GameManager::gameLayer();
    HVRoom* type = game->anyRoomTypeWithId(event["room_id"].asString());
    HVRoom* slot = game->emptyRoomWithId(event["empty_room_id"].asString());
    // An unknown room type, or a slot that is not found among the empty rooms, leaves the ship
    // unchanged.
    if (type && slot) slot->buildRoom(type, view->getTileMap(), view->getWalkableGrid());
}

}  // namespace halvane
