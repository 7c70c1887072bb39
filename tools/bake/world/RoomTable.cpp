/*
 * Translates a room into the property list that the game loads, and tells the bakery what it
 * refers to. Tokens, weapons, pictures and the sound are declared with `need` as they are written,
 * while the room's id and its upgrades' bonus keys are declared with `provide`. Each machine
 * becomes one entry under "upgrades", the base machine first, with its positions given relative to
 * the room's middle tile.
 */
#include "tools/bake/world/RoomTable.h"

#include <fmt/format.h>

namespace bake::world {
namespace {

constexpr size_t kLongestRecipe = 5;  ///< The token chest's crafting row.

/// The bonuses that change play. The game stores a few more, but nothing reads those.
const std::set<std::string> kPlainBonuses{"BonusCrewHPMax_sci",
                                          "BonusCrewMoveRate",
                                          "BonusHealRate",
                                          "BonusHullWallStrength",
                                          "BonusMinigameDuration_laser",
                                          "BonusMinigameTarget_machinegun",
                                          "BonusMinigameTargetRate_machinegun",
                                          "BonusRepairRate",
                                          "BonusReviveExtraSeconds",
                                          "BonusReviveHealth",
                                          "BonusRoomHealRate_lab",
                                          "BonusSentryAttackPower",
                                          "BonusSentryMaxHP",
                                          "BonusShieldThreshold"};
/// Those that end in a name, and the kind of that name.
const std::map<std::string, std::string> kNamingBonuses{
    {"BonusTokenProdRate_", "token"}, {"BonusWeaponDamage_", "weapon"}, {"BonusWeaponRechargeRate_", "weapon"}};

// Copies the names in order and keeps repeats, so a token listed twice stands in the list twice.
// Each name is declared with its own source, not with the list's.
Plist references(Bakery& bakery, const std::string& kind, const Source& list) {
    Plist names = Plist::array();
    for (const Source& name : list.items()) {
        bakery.need(kind, name);
        names.add(name.text());
    }
    return names;
}

// Both a room's cost and an upgrade's cost pass through here, so the same limit holds for both.
Plist recipe(Bakery& bakery, const Source& tokens) {
    if (tokens.size() > kLongestRecipe) tokens.fail(fmt::format("a recipe has at most {} tokens", kLongestRecipe));
    return references(bakery, "token", tokens);
}

void checkBonus(Bakery& bakery, const std::string& key, const Source& at) {
    // Providing it makes the link step refuse a second upgrade with this key, which would only overwrite the first.
    bakery.provide("bonus", key, at.where());
    // What follows the prefix is the name: "BonusWeaponDamage_laser" needs the weapon "laser". No
    // prefix begins another, so the order of the map does not matter.
    for (const auto& [prefix, kind] : kNamingBonuses) {
        if (key.starts_with(prefix)) return bakery.need(kind, key.substr(prefix.size()), at.where());
    }
    if (!kPlainBonuses.contains(key)) at.fail(fmt::format("\"{}\" changes nothing in play", key));
}

// The doubled braces are fmt's escapes for literal ones: the tile (3,-2) becomes "{3,-2}".
std::string pointText(Tile tile) {
    return fmt::format("{{{},{}}}", tile.x, tile.y);
}

// Builds the entry for one machine. The base machine's ends after the shared keys, since it is
// unlocked from the start and has no price or bonus; an upgrade adds its texts, bonus and cost.
Plist upgrade(Bakery& bakery, const Machine& machine, Tile middle, bool isBase) {
    const Source& source = machine.source;
    // An offset of (0,0) would mean the machine's own tile; its neighbour on the diagonal is as deep.
    const Tile depth = machine.depthTile() == middle ? Tile{1, -1} : machine.depthTile() - middle;
    Plist entry = Plist::dict({{"State", isBase ? "unlocked" : "locked"},
                               {"BaseName", machine.baseName},
                               {"Flipped", false},
                               {"CenterOffset", pointText(machine.anchor() - middle)},
                               {"VertexZTileOffset", pointText(depth)}});
    if (isBase) return entry;
    // The entry has room for a single key and value, so a second bonus could not be written.
    if (source["bonus"].entries().size() != 1) source.fail("an upgrade has one bonus, as {key: value}");
    const Source::Entry& bonus = source["bonus"].entries()[0];
    checkBonus(bakery, bonus.key, bonus.value);
    return entry.set("UpgradeTitle", source["title"].text())
        .set("UpgradeBonusInfo", source["effect"].text())
        .set("UpgradeDescription", source["description"].text())
        .set("UpgradeBonusKey", bonus.key)
        .set("UpgradeBonusValue", fmt::format("{}", bonus.value.real()))
        .set("TokenCost", recipe(bakery, source["cost"]));
}

}  // namespace

void bakeRoomTable(Bakery& bakery, const Room& room) {
    const Source& source = room.source();
    const std::string &id = room.id(), &department = source["department"].text(), &size = source["size"].text();
    // Returns the name that it declares, so that the table below cannot name one of these pictures
    // without needing it. The preview and selection names must stay the same as those that
    // bakeRoomPictures delivers.
    const auto picture = [&](const std::string& name) {
        bakery.need("picture", name, source.where());
        return name;
    };
    Plist upgrades = Plist::array();
    for (const Machine& machine : room.machines()) {
        // Comparing addresses finds the base machine by its place in the list, which works because
        // the loop takes references. `front` is called only inside the loop, so an empty list
        // would do no harm here.
        upgrades.add(upgrade(bakery, machine, middleOf(room.map().box()), &machine == &room.machines().front()));
    }
    // Size and department are joined for the room type, so a "small" room's type starts with
    // "small_". The same size decides whether the room can be deleted. "tasks" may be left out and
    // then becomes an empty list.
    const Plist table = Plist::dict({
        {"id", id},
        {"name", source["name"].text()},
        {"desc", source["description"].text()},
        {"roomType", size + "_" + department},
        {"assignmentType", department},
        {"allowDelete", size == "small"},
        {"locked", false},
        {"roomIcon", picture("room_icon_" + id + "_off.png")},
        {"roomIconOn", picture("room_icon_" + id + "_on.png")},
        {"previewRoomFilename", picture("room_preview_" + id + ".png")},
        {"roomSelectionOverlay", picture("room_selection_" + id + ".png")},
        {"soundSelected", source["sound"].text()},
        {"tilemapFilename", room.mapFile()},
        {"costTokenSet", recipe(bakery, source["cost"])},
        {"prodTokenSet", references(bakery, "token", source["produces"])},
        {"weapons", references(bakery, "weapon", source["weapons"])},
        {"tasks", source.has("tasks") ? Plist::from(source["tasks"]) : Plist::array()},
        {"upgrades", upgrades},
    });
    // The table holds the sound's name without its extension, but the file is needed with it.
    bakery.need("sound", source["sound"].text() + ".ogg", source["sound"].where());
    bakery.provide("room", id, source.where());
    // The file is named by tableName(), which can differ from the id; the table's "id" and the
    // provided room keep the id.
    bakery.plist(room.tableName() + ".plist", table, source.where());
}

}  // namespace bake::world
