// The animations of the alien races, which the game manager registers before each game.
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"

namespace halvane {

namespace {

/// A frame list is numbers separated by ",", or "a-b" for every number from a to b, up or down. An empty one means
/// that the race has no such animation.
struct Race {
    // The table below fills these by position, so the order here must match its columns. The three
    // shooting columns number the same set of pictures: "wwii_soldier" raises its weapon with 1 to
    // 7, fires with 8 to 11 and lowers it with 12 to 15.
    std::string_view name, walk, shoot, shootStartup, shootShutdown, hitDeath, fireDeath, split;
};

// Takes over where a startup of "1-11" ends and comes back to 12, next to the 11 with which the
// shutdown begins. The repeated 14 holds the furthest frame for three steps.
constexpr std::string_view kRecoil = "12,13,14,14,14,13,12";
// Each of the seven frames is listed twice and so stays up for two steps. A range can't express
// this, so the list is written out.
constexpr std::string_view kHalfSpeedWalk = "1,1,2,2,3,3,4,4,5,5,6,6,7,7";

// clang-format off
constexpr Race kRaces[] = {
    // name                     walk            shoot    startup  shutdown hit     fire    split
    {"antorian_green",          "1-10",         kRecoil, "1-11",  "11-1",  "1-29", "1-29", ""},
    {"midorian_purple_male",    "1-8",          "",      "",      "",      "1-29", "1-10", ""},
    {"midorian_red_male",       "1-8",          "",      "",      "",      "1-29", "1-10", ""},
    {"midorian_follower",       "1-8",          "1-9",   "1",     "1",     "1-29", "1-10", ""},
    {"trilaxian_blue",          "1-10",         "9-11",  "1-8",   "8-1",   "1-20", "1-20", ""},
    {"zombie_helmet",           "1-8",          "1-10",  "1",     "1",     "1-28", "1-28", ""},
    {"zombie_nohelmet",         "1-8",          "1-10",  "1",     "1",     "1-28", "1-28", ""},
    {"zombie_naked",            "1-8",          "1-10",  "1",     "1",     "1-28", "1-28", ""},
    {"avarian_red",             "1-10",         "12-21", "1-11",  "11-1",  "1-12", "1-17", ""},
    {"fireant_grey",            kHalfSpeedWalk, "12-25", "1-11",  "11-1",  "1-28", "1-28", ""},
    {"grol_white",              "1-12",         "1-6",   "1",     "1",     "1-14", "1-12", "1-19"},
    {"heavyant_green",          "1-8",          "1-15",  "1",     "1",     "1-30", "1-30", ""},
    {"vocar_blue",              "1-10",         "12-21", "1-11",  "11-1",  "1-27", "1-27", ""},
    {"cortexian",               "1-10",         "1-11",  "1",     "11-1",  "1-29", "",     ""},
    {"evil_human_female_black", "1-10",         kRecoil, "1-11",  "11-1",  "1-29", "",     ""},
    {"evil_human_female_white", "1-10",         kRecoil, "1-11",  "11-1",  "1-29", "1-15", ""},
    {"evil_human_male_black",   "1-10",         kRecoil, "1-11",  "11-1",  "1-29", "1-15", ""},
    {"evil_human_male_white",   "1-10",         kRecoil, "1-11",  "11-1",  "1-29", "1-15", ""},
    {"wwii_soldier",            "1-8",          "8-11",  "1-7",   "12-15", "1-17", "",     ""},
};
// clang-format on

constexpr std::array kHelplessPoses{"flying_facedown", "flying_faceup", "laying_facedown", "laying_faceup"};

// Turns the table's short form into a plain list of numbers.
std::string expandFrames(std::string_view frames) {
    const std::size_t dash = frames.find('-');
    // Without a dash the text is already a list, or a single number such as "1", and is passed on
    // unchanged. A text with a dash is read as one range, so the two forms can't be mixed.
    if (dash == std::string_view::npos) return std::string(frames);

    int frame = intValue(frames.substr(0, dash));
    const int last = intValue(frames.substr(dash + 1));
    std::string list = std::to_string(frame);
    // Steps towards the end from either side: "11-1" gives 11,10,9 and so on down to 1. The first
    // number is already in the list, so "3-3" gives just "3".
    while (frame != last) {
        frame += frame < last ? 1 : -1;
        list += formatText(",%d", frame);
    }
    return list;
}

/// Registers the race's `animation` from the frames that are named after `pictures`.
void addAnimation(const Race& race, const std::string& animation, const std::string& pictures,
                  std::string_view frames) {
    // Nothing is registered for an empty list, so code that plays such an animation must be ready
    // for it to be missing.
    if (frames.empty()) return;
    // The doubled percent sign survives this formatting as "%03d", which is left for the frame
    // number. For "grol_white" walking towards "_ne", the name is "alien_grol_white_walk_ne" and
    // frame 7 is "alien_grol_white_walk_ne_007.png".
    AssetManager::sharedManager()->addAnimationWithName(formatText("alien_%s_%s", race.name, animation),
                                                        formatText("alien_%s_%s_%%03d.png", race.name, pictures),
                                                        expandFrames(frames));
}

void addBothFacings(const Race& race, const std::string& animation, const std::string& pictures,
                    std::string_view frames) {
    // The facing is added to both names, so each facing has its own pictures but shares the one
    // frame list.
    for (const char* facing : {"_ne", "_se"}) addAnimation(race, animation + facing, pictures + facing, frames);
}

}  // namespace

// How many animations a race gets depends on its empty columns. "grol_white" fills them all and
// gets 21: ten for standing, walking and shooting, three for dying and splitting, and eight poses.
// "midorian_purple_male", which neither shoots nor splits, gets 14.
void GameManager::loadAnimations() {
    for (const Race& race : kRaces) {
        addBothFacings(race, "stand", "stand", "1");
        addBothFacings(race, "walk", "walk", race.walk);
        addBothFacings(race, "shoot", "shoot", race.shoot);
        // Startup and shutdown have names of their own but use the "shoot" pictures, so a race
        // needs no extra files for them.
        addBothFacings(race, "shoot_startup", "shoot", race.shootStartup);
        addBothFacings(race, "shoot_shutdown", "shoot", race.shootShutdown);
        // Deaths and the split are registered without a facing, so they must be looked up by the
        // bare name.
        addAnimation(race, "hit_death", "hit_death", race.hitDeath);
        addAnimation(race, "fire_death", "fire_death", race.fireDeath);
        addAnimation(race, "split", "split", race.split);
        // Each pose is a single still picture per facing, registered as an animation of one frame
        // so that it can be played like the others.
        for (const char* pose : kHelplessPoses) addBothFacings(race, pose, pose, "1");
    }
}

}  // namespace halvane
