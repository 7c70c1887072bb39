// Moves the ship between the locations of the galaxy, and starts the mission that waits at each.
#pragma once

#include "classes/Common.h"

namespace halvane {

class NavManager : public Object {
public:
    static NavManager* getInstance();

    /// How long the journey between two locations takes. One that does not exist lies at distance 0.
    static int travelSeconds(const Value& from, const Value& to);
    /// Sets off for a location of the galaxy table. A location that does not exist changes nothing.
    void travelToLocation(const Value& location);
    void travelToLocationById(const std::string& locationId);
    /// By its place among the locations of the current sector.
    void travelToLocationByIndex(int index);
    /// Runs the mission's script if it is due, or, once it is completed, perhaps one of its encounters.
    void startMission(const std::string& missionId);

    /// The sky shown on arriving at a place that is not in the galaxy.
    const std::string& getFakeLocationBackground() const { return fakeLocationBackground_; }
    void setFakeLocationBackground(std::string picture) { fakeLocationBackground_ = std::move(picture); }

private:
    NavManager() = default;

    std::string fakeLocationBackground_;
};

}  // namespace halvane
