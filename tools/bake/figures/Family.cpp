/*
 * Runs the whole figures step: crew, sentry, aliens, then the species tables. One wardrobe serves
 * the first three. Sentry and aliens go the same way, from a look to a figure and from clips to
 * frames, with a plist at the end. bakeAliens provides the races that bakeSpecies then needs, so
 * the two must agree on the names.
 */
#include "tools/bake/core/Parallel.h"
#include "tools/bake/figures/Figures.h"

namespace bake {
namespace {

void bakeSentry(Bakery& bakery, const Wardrobe& wardrobe) {
    const Source source = bakery.load("sentry.yaml");
    source.allowKeys({"look", "clips", "actions"});
    const Figure figure = wardrobe.dress(source["look"]);
    const std::vector<Clip> clips = readClips(source["clips"]);
    for (const Clip& clip : clips) addFrames(bakery, "sentry", "sentry", clip, clip.draw(figure, true));
    bakery.plist("actions_sentry.plist", actionList(clips, source["actions"]));
}

/// The game's table from an action and a facing to the name of a race's animation.
Plist alienActions(const Source& actions) {
    Plist table = Plist::dict();
    for (const auto& [action, animation] : actions.entries()) {
        for (const char* facing : {"ne", "se"}) {
            // The %s stays in for the race: "walk" with "move_*" gives walk_ne as
            // "alien_%s_move_ne", which fits the frame names that bakeAliens builds from "alien_",
            // the race and the clip.
            table.set(action + "_" + facing, "alien_%s_" + animation.replaced("*", facing).text());
        }
    }
    return table;
}

void bakeAliens(Bakery& bakery, const Wardrobe& wardrobe) {
    const Source source = bakery.load("aliens.yaml");
    source.allowKeys({"actions", "common_clips", "races"});
    const auto& races = source["races"].entries();
    parallelFor(races.size(), [&](size_t i) {
        const Source& race = races[i].value;
        race.allowKeys({"look", "clips"});
        const Figure figure = wardrobe.dress(race["look"]);
        // The common clips are drawn anew for each race, as the figure differs.
        for (const Source& clips : {source["common_clips"], race["clips"]}) {
            for (const Clip& clip : readClips(clips)) {
                addFrames(bakery, "aliens", "alien_" + races[i].key, clip, clip.draw(figure, true));
            }
        }
        bakery.provide("race", races[i].key, race.where());
    });
    bakery.plist("actions-aliens.plist", alienActions(source["actions"]));
}

void bakeFigures(Bakery& bakery) {
    const Wardrobe wardrobe(bakery.folder(), bakery.palette());
    bakeCrew(bakery, wardrobe);
    bakeSentry(bakery, wardrobe);
    bakeAliens(bakery, wardrobe);
    bakeSpecies(bakery);
}

const Family kFigures("figures", bakeFigures);

}  // namespace
}  // namespace bake
