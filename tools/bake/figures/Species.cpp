/*
 * Checks each creature in species.yaml, writes it as its own plist and lists those files in
 * entities.plist. A species is checked before anything of it is written, and its references to
 * animations, races and sounds are handed to the bakery as needs, with the place in the source
 * that asked.
 */
#include "tools/bake/figures/Figures.h"

namespace bake {
namespace {

void check(Bakery& bakery, const Source& species) {
    species.allowKeys({"name", "race", "hpMax", "armor", "moveRate", "attackSkill", "dodge", "attackDistanceBase",
                       "soundFormat", "splitSelfPeriod", "weapon", "personality"});
    // The game reads a missing number as 0, which would leave the creature dead, rooted or blind.
    for (const char* key : {"hpMax", "moveRate", "attackSkill", "dodge", "attackDistanceBase"}) species[key].real();
    species["weapon"].allowKeys({"type", "fire_rate", "base_power", "anim_name", "killAction"});
    species["personality"].allowKeys({"group_count", "opportunist", "determined", "priority_attack_crew",
                                      "priority_attack_friends", "priority_attack_room_eng", "priority_attack_room_sci",
                                      "priority_attack_room_tactical"});
    if (const Source shot = species["weapon"]["anim_name"]) {
        // A shot "bolt" needs both "bolt_up" and "bolt_down".
        for (const char* side : {"_up", "_down"}) bakery.need("animations", shot.text() + side, shot.where());
    }
    const std::string& race = species["race"].text();
    // bakeAliens provides only the alien races, so the two that are baked elsewhere are not asked
    // for.
    if (race != "human" && race != "sentry") bakery.need("race", species["race"]);
    if (const Source format = species["soundFormat"]) {
        for (const char* action : {"attack", "death", "growl"}) {
            // "crab_%s" asks for crab_attack.ogg, crab_death.ogg and crab_growl.ogg.
            bakery.need("sound", format.replaced("%s", action).text() + ".ogg", format.where());
        }
    }
}

}  // namespace

void bakeSpecies(Bakery& bakery) {
    Plist files = Plist::dict();
    const Source all = bakery.load("species.yaml");
    for (const auto& [id, species] : all.entries()) {
        check(bakery, species);
        const std::string file = "entity-" + id + ".plist";
        // The id is only the key in the source, so it is added to the table here.
        bakery.plist(file, Plist::from(species).set("id", id), species.where());
        bakery.provide("species", id, species.where());
        files.set(id, file);
    }
    bakery.plist("entities.plist", Plist::dict({{"entities", files}}));
}

}  // namespace bake
