// The ship's damage in a saved game. Each list is one text of entries "tile;value", joined by ":".
#include "classes/helpers/ShipMap.h"
#include "classes/managers/DamageManager.h"
#include "classes/objects/HVVacuum.h"

namespace halvane {
namespace {

// A record without a version is read as version 1 and so is refused, like every version but this
// one.
constexpr int kRecordVersion = 2;

// The separator goes in front of each entry but the first. An empty list writes no key at all,
// which readList takes as no entries.
template <class List, class Describe>
void writeList(const Value& dict, std::string_view key, const List& list, Describe describe) {
    std::string text;
    for (const auto& item : list) {
        if (!text.empty()) text += ':';
        text += describe(*item);
    }
    if (!text.empty()) dict.set(key, text);
}

/// Entries of another shape, or whose tile is off the map, are skipped.
template <class Restore>
void readList(const Value& text, const KVTMXTiledMap& map, Restore restore) {
    for (const std::string& entry : componentsSeparatedByString(text.asString(), ":")) {
        const std::vector<std::string> parts = componentsSeparatedByString(entry, ";");
        if (parts.size() != 2) continue;
        const Point tile = pointValue(parts[0]);
        if (tile == kNoTile || !map.validTileAt(tile)) continue;
        // Records are looked up by whole tile, so fractions are cut off before anything is
        // restored.
        restore(Point(std::trunc(tile.x), std::trunc(tile.y)), Value(parts[1]));
    }
}

}  // namespace

Value DamageManager::dataDict() const {
    const auto describeDamage = [](const HVDamage& damage) {
        return stringFromPoint(damage.getTileCoord()) + formatText(";%f", damage.getDamage());
    };
    Value dict = Value::dict({{"v", kRecordVersion}});
    writeList(dict, "damages", tileDamages_.all(), describeDamage);
    writeList(dict, "fires", fireDamages_.all(), describeDamage);
    writeList(dict, "vacuums", vacuums_, [](const HVVacuum& vacuum) {
        // The direction is saved as its enum number, so renumbering DirectionType would turn the
        // breaches in existing saves.
        return stringFromPoint(vacuum.getCenterTile()) + formatText(";%d", vacuum.getDirection());
    });
    return dict;
}

// Adds to what is already there, so the manager should be empty beforehand. The order matters: a
// breach sets its walls to 40, and wall damage read afterwards would come on top, making 80. Fires
// also come first, so that spawnVacuumAtTile finds those it has to put out.
void DamageManager::loadDict(const Value& dict) {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map || dict["v"].asInt(1) != kRecordVersion) return;

    // Saved damage is already scaled. Going through addTileDamage would multiply it again and turn
    // 40 into 400.
    readList(dict["damages"], *map, [&](Point tile, const Value& damage) { damageWall(damage.asFloat(), tile); });
    readList(dict["fires"], *map, [&](Point tile, const Value& damage) { addFireDamage(damage.asFloat(), tile); });
    readList(dict["vacuums"], *map, [&](Point tile, const Value& value) {
        const int direction = value.asInt();
        // Checked before the cast, so a number outside the four sides never becomes a
        // DirectionType.
        if (direction < kDirectionNE || direction > kDirectionSW) return;
        spawnVacuumAtTile(tile, static_cast<DirectionType>(direction));
    });
    breachesOpen_ = true;  // the next breach step settles them by the shield
}

}  // namespace halvane
