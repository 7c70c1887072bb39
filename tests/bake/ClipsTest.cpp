/*
 * Expands small tables of clips and actions through readClips and actionList, then checks the
 * plist that comes out or the Error that stops them.
 */
#include <gtest/gtest.h>

#include "tools/bake/figures/Clips.h"

namespace bake {
namespace {

Plist actionsOf(const std::string& actions) {
    const Source source =
        Source::parse("clips: {shoot_*: {draw: 2, fire: 1}, salute: {wave: 2}}\nactions: " + actions, "crew.yaml");
    return actionList(readClips(source["clips"]), source["actions"]);
}

Plist action(const char* name, const char* clip, const char* frames) {
    return Plist::dict({{"name", name}, {"format", clip}, {"frames", frames}});
}

// holster_* reverses the clip's frames and becomes one action for each facing. shoot_* has no
// action, so each facing gets one that plays its 2 + 1 frames in order.
TEST(Clips, ActionsCoverBothFacingsAndEveryClipThatHasNoneOfItsOwn) {
    const Plist expected =
        Plist::array({action("holster_ne", "shoot_ne", "2,1"), action("holster_se", "shoot_se", "2,1"),
                      action("salute", "salute", "1,2,2"), action("shoot_ne", "shoot_ne", "1,2,3"),
                      action("shoot_se", "shoot_se", "1,2,3")});
    EXPECT_EQ(actionsOf(R"({holster_*: [shoot_*, "2,1"], salute: [salute, "1,2,2"]})").xml(),
              Plist::dict({{"actions", expected}}).xml());
}

TEST(Clips, AnActionCannotNameAFrameThatIsNotBaked) {
    // salute has two frames counted from 1, so 3 and 0 are both out of range.
    for (const char* mistake : {R"({a: [salute, "3"]})", R"({a: [salute, "0,1"]})", R"({a_*: [salute_*, "1"]})"}) {
        EXPECT_THROW(actionsOf(mistake), Error) << mistake;
    }
}

}  // namespace
}  // namespace bake
