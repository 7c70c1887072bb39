// A character's part of a saved game.
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

// Any skin without a case of its own, including an empty one, counts as human.
const char* raceNameForSkin(const std::string& skin) {
    if (skin == "midorian") return "Midorian";
    return skin == "trilaxian" ? "Trilaxian" : "Human";
}

}  // namespace

Value Character::dataDictVersion1() const {
    const Point position = getPosition();
    // A position with a zero coordinate means that the character has not been placed, so no tile
    // is saved for it.
    const Point tile = position.x == 0 || position.y == 0 ? kNoTile : tileAtPosition(position);
    return Value::dict({
        {"v", 1},
        {"fn", identity_.firstName},
        {"ln", identity_.lastName},
        {"gn", identity_.gender},
        {"rc", identity_.race},
        {"rcnm", identity_.raceName},
        {"sk", identity_.skin},
        {"bp", career_.bp},
        {"hp", health_.hp},
        {"hpmx", health_.hpMaxBase},
        {"rk", career_.currentRank},
        {"tx", tile.x},
        {"ty", tile.y},
        {"id", orders_.currentCommand == kCrewCommandNone},
    });
}

// A field absent from the record keeps its present value. Two differ: a missing race name is
// derived from the skin, which must be read first, and missing hit points become 1.
void Character::loadDict(const Value& record) {
    if (record["v"].asInt() == kUnreadableRecordVersion) return;

    identity_.firstName = record["fn"].asString(identity_.firstName);
    identity_.lastName = record["ln"].asString(identity_.lastName);
    identity_.gender = record["gn"].asString(identity_.gender);
    identity_.race = record["rc"].asString(identity_.race);
    identity_.skin = record["sk"].asString(identity_.skin);
    identity_.raceName = record["rcnm"].asString(raceNameForSkin(identity_.skin));

    career_.bp = record["bp"].asFloat(career_.bp);
    career_.currentRank = static_cast<unsigned>(record["rk"].asInt(static_cast<int>(career_.currentRank)));
    health_.hpMaxBase = record["hpmx"].asFloat(health_.hpMaxBase);
    // Hit points come after the maximum they are measured against.
    loadHp(record);

    if (!record.has("tx") && !record.has("ty")) return;
    // Stands in for a single missing coordinate. With the character on tile (7, 9), a record
    // holding only tx = 12.6 leads to tile (12, 9). A record with neither coordinate has already
    // left the character where it was.
    const Point here = getPosition().isZero() ? kNoTile : movement_.currentTile;
    const Point tile(std::floor(record["tx"].asFloat(here.x)), std::floor(record["ty"].asFloat(here.y)));
    // Whoever loads the record sends a character at the zero point to a spawn tile.
    setPosition(tile.x == 0 || tile.y == 0 ? Point() : centerOfTile(tile));
}

void Character::loadHp(const Value& record) {
    setHp(record["hp"].asFloat(1));
}

}  // namespace halvane
