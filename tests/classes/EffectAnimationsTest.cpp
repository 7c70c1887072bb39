// The game passes over a missing animation in silence, and some of them carry play: without its own, a reticle never
// hits, a shot is never fired and a breach never opens.
#include "classes/managers/AssetManager.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

using EffectAnimationsTest = GameTest;

// The names are written out by hand, so an animation that the battle view newly asks for has to be
// added here to be covered. The title is started first, and the lookup then goes through the same
// AssetManager that the game uses.
TEST_F(EffectAnimationsTest, EveryAnimationThatTheBattleViewNamesIsBaked) {
    startTitle();
    std::vector<std::string> names{"explosion_one",
                                   "explosion_two",
                                   "explosion_three",
                                   "energy_hit_green_ne",
                                   "grenade",
                                   "grenade_reverse",
                                   "missile_lock",
                                   "antorian_missile",
                                   "laser_projectile",
                                   "torpedo_projectile",
                                   "alien_teleport",
                                   "crew_teleport",
                                   "invader_targeted",
                                   "no_crew_alert",
                                   "broken_room_alert",
                                   "token_spawn",
                                   "token_collect",
                                   "lightspeed",
                                   "arrow"};
    // Joins every head to every tail: fire and smoke with three sizes give six names, from
    // fire_small to smoke_large.
    const auto addPairs = [&](std::initializer_list<const char*> heads, std::initializer_list<const char*> tails) {
        for (const char* head : heads) {
            for (const char* tail : tails) names.push_back(formatText("%s_%s", head, tail));
        }
    };
    addPairs({"fire", "smoke"}, {"small", "medium", "large"});
    addPairs({"vacuum", "gas", "puff", "projectile_red", "projectile_fireant"}, {"up", "down"});
    addPairs({"selected", "move", "heal", "repair", "revive", "sentry", "grenade", "attack-red"}, {"back", "front"});
    // The coloured markers are named on top of the plain pairs above, so move_back and
    // move_back_yellow must both exist.
    addPairs({"move_back", "move_front"}, {"yellow", "blue", "red"});
    // What the developer's test battles fire.
    names.insert(names.end(), {"cortex_laser", "clusterbomb"});

    for (const std::string& name : names) {
        // One frame is not enough, since a still picture would not animate. A missing animation is
        // reported by name and the loop goes on, so one run lists all that are lacking.
        const Animation* animation = AssetManager::sharedManager()->animationByName(name);
        EXPECT_TRUE(animation && animation->getFrames().size() > 1) << name;
    }
}

}  // namespace
}  // namespace halvane
