// Knows the species, and makes boarders and sentries.
#pragma once

#include "classes/Common.h"

namespace halvane {

class Character;
class GameLayer;
class KVTMXTiledMap;
class Sentry;

class CharacterManager : public Object {
public:
    static CharacterManager* sharedManager();
    CharacterManager();

    Character* createCharacter(const std::string& firstName, const std::string& lastName, const std::string& gender,
                               const std::string& species, GameLayer* layer, KVTMXTiledMap* map);
    /// Reads "race", "name", "squad_id", "character_id", "is_enemy" and "hp_max". The caller places the character.
    Character* createCharacterWithDict(const Value& description, GameLayer* layer, KVTMXTiledMap* map);
    Sentry* createSentry(GameLayer* layer, KVTMXTiledMap* map);

    static Value defaultPersonalityDict();
    /// A fresh copy of the species' file; null when there is none.
    Value getCharacterEntityForSpeciesName(const std::string& species) const;

    /// Species names to file names.
    const Value& getEntitiesPlist() const { return entitiesPlist_; }
    void setEntitiesPlist(Value entities) { entitiesPlist_ = std::move(entities); }
    /// Kept for callers; species are read afresh each time.
    const Value& getParsedEntities() const { return parsedEntities_; }
    void setParsedEntities(Value entities) { parsedEntities_ = std::move(entities); }

private:
    Value entitiesPlist_;
    Value parsedEntities_ = Value::dict();
};

}  // namespace halvane
