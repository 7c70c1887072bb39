// Travelling: where the campaign goes next, and the star map that takes the ship there.
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/menus/NavigationMenu.h"
#include "classes/scenes/GameLayer.h"
#include "tools/autoplay/Player.h"

namespace halvane {
namespace {

GameManager* game() {
    return GameManager::sharedManager();
}

/// One main mission in this many is reached by way of a place already done.
constexpr std::uint32_t kDetourOdds = 3;

struct Place {
    unsigned system = 0;
    unsigned sector = 0;
    Value location;
};

/// Every location of the galaxy with where it lies.
std::vector<Place> allPlaces() {
    std::vector<Place> places;
    const Value& systems = game()->getSystems();
    for (unsigned system = 0; system < systems.size(); ++system) {
        const Value sectors = systems.at(system)["sectors"];
        for (unsigned sector = 0; sector < sectors.size(); ++sector) {
            const Value locations = sectors.at(sector)["locations"];
            for (std::size_t i = 0; i < locations.size(); ++i) places.push_back({system, sector, locations.at(i)});
        }
    }
    return places;
}

std::optional<Place> placeOf(const std::string& locationId) {
    for (const Place& place : allPlaces()) {
        if (place.location["id"].asString() == locationId) return place;
    }
    return std::nullopt;
}

/// Whether arriving there starts its mission. A script that asks for the departure itself leads on, whatever the
/// mission's prerequisites say.
bool offersWork(const Value& location) {
    const MissionManager* runner = MissionManager::sharedManager();
    const bool scriptLeads = runner->isActive() && runner->currentEvent()["condition"].asString() == "departure";
    const MissionManager* missions = MissionManager::sharedManager();
    const Value mission = missions->missionById(location["mission"].asString());
    if (mission == Value() || mission["completed"].asBool() || mission["locked"].asBool(true)) return false;
    return (scriptLeads || missions->prerequisitesMet(mission)) && !location["locked"].asBool();
}

}  // namespace

std::string Player::destination() const {
    // A detour is done once the ship has been there, whatever takes it elsewhere next.
    for (auto& [main, detour] : detours_) {
        if (detour == game()->getCurrentLocationId()) detour = main;
    }
    // Short of crew and with tokens to pay them, first to a home base, where there are people to hire.
    const bool shortOfCrew = game()->maxCrew() - game()->numCrew() >= 2 && game()->getTokenChest().size() >= 4;
    const bool atHome = game()->currentLocation()["homebase"].asBool();
    if (shortOfCrew && !atHome) {
        for (const Place& place : allPlaces()) {
            if (place.system != game()->getCurrentSystemIndex() || !place.location["homebase"].asBool()) continue;
            if (place.location["locked"].asBool()) continue;
            return place.location["id"].asString();
        }
    }
    // Side missions before the main road, which may end the game.
    std::string main;
    for (const Place& place : allPlaces()) {
        if (!offersWork(place.location) || game()->getSystems().at(place.system)["locked"].asBool()) continue;
        std::string id = place.location["id"].asString();
        if (id == game()->getCurrentLocationId()) continue;
        const std::string mission = place.location["mission"].asString();
        if (mission.rfind("mission-", 0) != 0) return id;
        if (main.empty()) main = id;
    }
    return main.empty() ? main : detourBefore(main);
}

std::string Player::detourBefore(const std::string& main) const {
    // Now and then, as the seed has it, back to a place of earlier work first, where something else may happen.
    const auto detour = detours_.find(main);
    if (detour != detours_.end()) return detour->second;
    std::vector<std::string> revisits;
    for (const Place& place : allPlaces()) {
        const std::string id = place.location["id"].asString();
        const Value mission = MissionManager::sharedManager()->missionById(place.location["mission"].asString());
        if (id == game()->getCurrentLocationId() || place.location["locked"].asBool()) continue;
        if (place.system != game()->getCurrentSystemIndex() || !mission["completed"].asBool()) continue;
        if (!mission["completed_missions"].empty()) revisits.push_back(id);
    }
    const std::uint32_t draw = mix(formatText("%u:%u:%s", options_.seed, options_.difficulty, main));
    std::string chosen =
        revisits.empty() || draw % kDetourOdds != 0 ? main : revisits[draw / kDetourOdds % revisits.size()];
    detours_[main] = chosen;
    return chosen;
}

bool Player::travel() {
    GameLayer* view = GameManager::gameLayer();
    MissionManager* missions = MissionManager::sharedManager();
    const bool asked = missions->isActive() && missions->currentEvent()["condition"].asString() == "departure";
    if ((missions->isActive() && !asked) || view->isTravelling() || view->isInCombat()) return false;
    if (!asked && host_.now() < nextTravelAt_) return false;
    if (destination().empty()) return false;
    note("open the star map for " + destination());
    wantedScreen_ = "nav";
    return openGameMenuItem("leftnav_nav_off.png");
}

bool Player::onNavigationMenu(NavigationMenu* menu) {
    const std::string target = wantedScreen_ == "nav" ? destination() : "";
    const std::optional<Place> place = target.empty() ? std::nullopt : placeOf(target);
    if (!place) {
        wantedScreen_.clear();
        return tapPicture("decline_button_off.png");
    }
    if (game()->getCurrentSystemIndex() != place->system) {
        if (!menu->isShowingGalaxy()) {
            note("galaxy view");
            tapNode(menu->getGalaxyViewItem());
            return true;
        }
        MenuItem* system = menu->getSystemItem(place->system);
        if (!system) {
            wantedScreen_.clear();
            return tapPicture("decline_button_off.png");
        }
        note("choose a system");
        tapNode(system);
        return true;
    }
    if (menu->isShowingGalaxy()) {
        tapNode(menu->getSystemViewItem());
        return true;
    }
    if (game()->getCurrentSectorIndex() != place->sector) {
        note("next sector");
        tapNode(menu->getNextSectorItem());
        return true;
    }
    if (MenuItem* scan = menu->getScanItem()) {
        note("scan the sector");
        tapNode(scan);
        return true;
    }
    MenuItem* item = menu->getLocationItem(target);
    if (!item || !item->isEnabled()) {
        wantedScreen_.clear();
        return tapPicture("decline_button_off.png");
    }
    note("fly to " + target);
    tapNode(item);
    wantedScreen_ = "nav-confirm";
    return true;
}

}  // namespace halvane
