// The deployable turret: a nameless tactical crew member that stands still, shoots, and runs down unless repaired.
#pragma once

#include "classes/Common.h"
#include "classes/characters/CrewMember.h"

namespace halvane {

using SentryStateType = int;

class Sentry : public CrewMember {
public:
    static Sentry* create(GameLayer* layer, KVTMXTiledMap* map) { return makeInitialised<Sentry>(layer, map); }
    using CrewMember::init;
    bool init(GameLayer* layer, KVTMXTiledMap* map);

    void update(float dt) override;
    int skillTotal() const override { return 0; }
    float attackPowerSkill() const override;
    void walkAround() override {}
    void kickbackAtTile(Point /*tile*/, float /*amount*/ = 0) override {}
    /// The crew's maximum with the sentries' own bonus on top.
    float hpMax() const;
    float getHpMax() const override { return hpMax(); }

    SentryStateType getState() const { return state_; }
    void setState(SentryStateType state) { state_ = state; }

protected:
    EntityType entityTypeForRace(const std::string& /*race*/) const override { return kEntitySentry; }

private:
    SentryStateType state_ = 0;
};

}  // namespace halvane
