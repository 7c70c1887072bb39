/*
 * Builds characters and sentries through their own create methods and looks up the data of a
 * species. The list of species files is loaded once, when the first call of sharedManager
 * constructs the manager, while the file of a species is loaded at each request.
 * createCharacterWithDict does the most: it creates the character, settles the maximum hit points
 * and only then fills the current ones.
 */
#include "classes/managers/CharacterManager.h"

#include "classes/characters/Character.h"
#include "classes/characters/Sentry.h"
#include "classes/managers/AVManager.h"

namespace halvane {
namespace {

/// What a script gets by asking for no hit points at all: a character that is not meant to die.
constexpr float kEndlessHp = 999999;
constexpr float kFallbackHp = 100;

}  // namespace

CharacterManager* CharacterManager::sharedManager() {
    static CharacterManager manager;
    return &manager;
}

CharacterManager::CharacterManager() : entitiesPlist_(loadPropertyList("entities.plist")["entities"]) {}

Character* CharacterManager::createCharacter(const std::string& firstName, const std::string& lastName,
                                             const std::string& gender, const std::string& species, GameLayer* layer,
                                             KVTMXTiledMap* map) {
    return Character::create(firstName, lastName, gender, species, layer, map);
}

Character* CharacterManager::createCharacterWithDict(const Value& description, GameLayer* layer, KVTMXTiledMap* map) {
    // The description's "name" becomes the last name, the first is fixed, and the gender stays
    // empty.
    Character* character =
        Character::create("Enemy", description["name"].asString(), "", description["race"].asString(), layer, map);
    if (!character) return nullptr;

    // Three cases: 250 gives 250, 0 or less gives kEndlessHp, and a missing key keeps what
    // Character::create has set.
    if (description.has("hp_max")) {
        const float hpMax = description["hp_max"].asFloat();
        character->setHpMaxBase(hpMax > 0 ? hpMax : kEndlessHp);
    }
    // Catches a missing "hp_max" on a character that was created without hit points; the branch
    // above passes on positive numbers.
    if (character->getHpMaxBase() <= 0) character->setHpMaxBase(kFallbackHp);

    // Half the width and 15 percent of the height from the bottom, so a picture 100 high is placed
    // by a point 15 above its lower edge.
    character->setAnchorPoint({0.5f, 0.15f});
    // A description that does not say counts as an enemy.
    character->setIsEnemy(description["is_enemy"].asBool(true));
    character->setSquadId(description["squad_id"].asString());
    character->setCharacterId(description["character_id"].asString());
    // Comes after the maximum is settled, so that the character starts at full health. It takes
    // getHpMax, not the base value set above.
    character->setHp(character->getHpMax());
    return character;
}

Sentry* CharacterManager::createSentry(GameLayer* layer, KVTMXTiledMap* map) {
    AVManager::sharedManager()->playSoundEffect("sentry_spawn");
    return Sentry::create(layer, map);
}

Value CharacterManager::defaultPersonalityDict() {
    // Built anew at each call, so a caller may change its copy without altering the defaults for
    // others.
    return Value::dict({
        {"priority_attack_room_eng", 15},
        {"priority_attack_room_sci", 15},
        {"priority_attack_room_tactical", 15},
        {"priority_attack_crew", 85},
        {"priority_attack_friends", 15},
        {"priority_heal_self", 15},
        {"priority_heal_team", 15},
        {"flee_at_hp", 0},
        {"heal_at_hp", 0},
        {"group_count", 100},
    });
}

Value CharacterManager::getCharacterEntityForSpeciesName(const std::string& species) const {
    // An unlisted species gives an empty file name, and then no load is tried.
    const std::string file = entitiesPlist_[species].asString();
    const Value entity = file.empty() ? Value() : loadPropertyList(file);
    // A file that holds something other than a dictionary counts as missing. Keep the result if it
    // is needed often, since each call loads again.
    return entity.isDict() ? entity : Value();
}

}  // namespace halvane
