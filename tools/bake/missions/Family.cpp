// The campaign: a script for each file of main/, side/, encounters/ and tutorial/, the catalogue of missions and
// the table of first-time hints.

#include "tools/bake/core/Family.h"

#include "tools/bake/missions/Script.h"

namespace bake {
namespace {

std::string idOf(const Source& source) {
    return Path(source.where().file).stem();
}

/// A place, and whether it starts locked. A saved game keeps only what is unlocked, so a script may lock only what
/// starts locked: anything else would be open again once the game is loaded.
void providePlace(Bakery& bakery, const std::string& kind, const Source& place) {
    bakery.provide(kind, place["id"].text(), place.where());
    if (place["locked"].flag(false)) bakery.provide("locked " + kind, place["id"].text(), place.where());
}

void provideGalaxy(Bakery& bakery) {
    const Source galaxy = Source::load(bakery.contentRoot() / "tables" / "systems.yaml")["table"];
    for (const Source& system : galaxy.items()) {
        providePlace(bakery, "system", system);
        for (const Source& sector : system["sectors"].items()) {
            for (const Source& location : sector["locations"].items()) providePlace(bakery, "location", location);
        }
    }
}

/// Every file has a "config", even an empty one: without it the runner would keep the last mission's rewards.
void bakeScript(Campaign& campaign, const Source& source) {
    Script script(campaign);
    Plist config = Plist::dict();
    for (const char* key : {"battles", "victory_rewards"}) {
        if (source.has(key)) config.set(key, script.value(source[key], key));
    }
    const Plist file = Plist::dict({{"config", config}, {"events", script.events(source["events"])}});
    script.checkLocalNames();
    campaign.bakery.plist(idOf(source) + ".plist", file, source.where());
    campaign.bakery.provide("script", idOf(source), source.where());
}

void bakeListedMissions(Campaign& campaign) {
    Plist catalogue = Plist::dict();
    for (const char* folder : {"main", "side"}) {
        for (const Source& source : campaign.bakery.loadAll(folder)) {
            source.allowKeys({"catalogue", "battles", "victory_rewards", "events"});
            bakeScript(campaign, source);
            catalogue.set(idOf(source), Script(campaign).value(source["catalogue"], "catalogue"));
            campaign.bakery.provide("mission", idOf(source), source.where());
            if (source["catalogue"]["locked"].flag())
                campaign.bakery.provide("locked mission", idOf(source), source.where());
        }
    }
    campaign.bakery.plist("missions.plist", catalogue);
}

/// The tutorial's scripts are bare lists of events.
void bakeLesson(Campaign& campaign, const Source& source) {
    source.allowKeys({"events"});
    Script script(campaign);
    const Plist events = script.events(source["events"]);
    script.checkLocalNames();
    campaign.bakery.plist(idOf(source) + ".plist", events, source.where());
}

/// A head's look starts with its race: "human", or the alien race whose head it is.
void readHeads(Bakery& bakery, Campaign& campaign) {
    const Source heads = Source::load(bakery.contentRoot() / "figures" / "crew.yaml")["heads"];
    for (const auto& [gender, looks] : heads.entries()) {
        for (const auto& [head, look] : looks.entries()) campaign.heads[gender][head] = look.at(0).text();
    }
}

void bakeMissions(Bakery& bakery) {
    Campaign campaign{bakery, bakery.load("grammar.yaml"), bakery.load("routines.yaml")};
    readHeads(bakery, campaign);
    provideGalaxy(bakery);
    bakeListedMissions(campaign);
    for (const Source& source : bakery.loadAll("encounters")) {
        source.allowKeys({"battles", "victory_rewards", "events"});
        bakeScript(campaign, source);
    }
    for (const Source& source : bakery.loadAll("tutorial")) bakeLesson(campaign, source);

    const Source hints = bakery.load("hints.yaml");
    bakery.plist("firsttime-events.plist", Script(campaign).value(hints, "hints"), hints.where());
}

const Family kMissions("missions", bakeMissions);

}  // namespace
}  // namespace bake
