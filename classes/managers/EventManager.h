// The side tabs: pulsing buttons at the right edge of the game that announce an event and take the player there.
#pragma once

#include "classes/Common.h"

namespace halvane {

class CrewMember;

class EventManager : public Object {
public:
    /// What a tap on a tab does, before the tab slides out.
    using TabAction = std::function<void()>;

    static EventManager* sharedManager();

    /// A short-lived tab that centres the view on a world point.
    void spawnTabType(const std::string& type, Point worldPoint);
    /// A life of 0 stays until it is tapped.
    void spawnTabType(const std::string& type, TabAction action, int lifeSeconds);
    void spawnHailTab(const Value& hailInfo);
    void spawnSkillLevelUpTab(CrewMember* crewMember);
    void spawnLevelUpTab(CrewMember* crewMember);

    void removeTabMenuItem(int tag);
    /// Stacks the tabs upwards, oldest lowest.
    void updateEventMenu();
    void resetManager();

    const std::vector<Ref<MenuItem>>& getActiveTabs() const { return activeTabs_; }

private:
    std::vector<Ref<MenuItem>> activeTabs_;
    std::vector<Ref<MenuItem>> retiringTabs_;
    int nextTag_ = 1000;
};

}  // namespace halvane
