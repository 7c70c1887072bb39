// Bakes one small mission against the game's own grammar and routines.

#include <regex>
#include <set>

#include "tests/bake/BakeFolderTest.h"
#include "tools/bake/core/Link.h"

namespace bake {
namespace {

using testing::IsSubstring;

// Each bake sets up a whole content folder: the real grammar, routines, palette and crew, around a
// world so small that a test can tell which names exist in it.
class MissionsTest : public BakeFolderTest {
protected:
    /// The events start on line 3. Gives the error, if any.
    std::string bake(const std::string& events) {
        const Folders folders = bakeFolders();
        for (const char* name :
             {"palette.yaml", "missions/grammar.yaml", "missions/routines.yaml", "figures/crew.yaml"}) {
            writeFile(folders.content / name, readFile(Path(HALVANE_CONTENT_DIR) / name));
        }
        // The only location is moon and the only mission is errand, so any other name in a script
        // is a mistake.
        writeFile(folders.content / "tables/systems.yaml", "table: [{id: sol, sectors: [{locations: [{id: moon}]}]}]");
        writeFile(folders.content / "missions/hints.yaml", "{}");
        writeFile(folders.content / "missions/main/errand.yaml", "catalogue: {locked: true}\nevents:\n" + events);
        try {
            // Baking fills the work folder that linking then reads, so the order is fixed. Both
            // stand in the try block because a mistake may come to light in either.
            Family::run("missions", folders);
            link({"missions"}, folders.work, folders.assets);
        } catch (const Error& error) {
            return error.what();
        }
        // An empty string means that the mission baked and linked without an error.
        return {};
    }
};

// A bare value fills an event's main field and the grammar supplies the rest: "setvar: met" gets
// the value yes. The one call of the routine open turns into two unlock events, one for the
// location and one for the mission, and no trace of the call itself is left.
TEST_F(MissionsTest, ShortFormsAndRoutinesBecomeTheRunnersEvents) {
    ASSERT_EQ(bake("- setvar: met\n- {do: open, location: moon, mission: errand}\n- pause_game\n"), "");
    EXPECT_PRED_FORMAT2(IsSubstring,
                        "<key>events</key><array>"
                        "<dict><key>type</key><string>setvar</string><key>key</key><string>met</string>"
                        "<key>value</key><string>yes</string></dict>"
                        "<dict><key>type</key><string>unlock</string><key>location</key><string>moon</string></dict>"
                        "<dict><key>type</key><string>unlock</string><key>mission</key><string>errand</string></dict>"
                        "<dict><key>type</key><string>pause_game</string></dict></array>",
                        asset("errand.plist"));
    EXPECT_PRED_FORMAT2(IsSubstring, "<key>errand</key><dict><key>locked</key><true/>", asset("missions.plist"));
}

TEST_F(MissionsTest, AMistakeNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"teleport: moon", R"(there is no event type "teleport")"},
        {"{delay: 1, speed: 2}", R"(unknown key "speed")"},
        {"travel", R"("location" is missing)"},
        {"goto: nowhere", R"(there is no label "nowhere" in this script)"},
        {"label: start", R"(the label "start" is given twice)"},
        {"battle: duel", R"(there is no battle "duel" in this script)"},
        {"character_remove: ghost", R"(there is no character "ghost" in this script)"},
        {"waitfor: lunch", R"(there is no condition "lunch")"},
        {"{ifthen: never_set, goto: start}", R"(there is no variable "never_set")"},
        {"highlight_tile: attic", R"(there is no tile "attic")"},
        {"board: [[dragon]]", R"(there is no species "dragon")"},
        {"hail: nobody", R"(there is no speaker "nobody")"},
        {"{dialog: nobody, msgs: Hello}", R"(there is no picture "nobody_dialog.png")"},
        {"music: polka", R"(there is no sound "polka.mp3")"},
        {"{highlight_ui: [1, 1], text: Far too long for it}", "the text does not fit"},
        {"do: dance", R"(there is no routine "dance")"},
        // A name handed to a routine is blamed on the call, not on the routine.
        {"{do: open, location: moon, mission: sequel}", R"(there is no mission "sequel")"},
        {"{do: open, location: mars, mission: errand}", R"(there is no location "mars")"},
        // A loaded game would have forgotten the lock.
        {"lock: moon", R"(there is no locked location "moon")"},
        // The skin that the game would give her is a man's, and no head of hers.
        {"{crew_spawn: ann, firstname: Ann, lastname: Lee, gender: female}",
         R"(there is no female human head "black_black")"},
        {"{crew_spawn: ann, firstname: Ann, lastname: Lee, skin: white_short_pink}",
         R"(there is no male human head "white_short_pink")"},
        {"{crew_spawn: oz, firstname: Oz, lastname: Min, skin: trilaxian}",
         R"(there is no male human head "trilaxian")"},
    };
    for (const auto& [event, error] : cases) {
        EXPECT_PRED_FORMAT2(IsSubstring, std::string("errand.yaml:4: ") + error,
                            bake(std::string("- label: start\n- ") + event + "\n"));
    }
}

// These are the accepted counterparts of the rejected heads above. A crew member counts as a male
// human unless the event says otherwise, so the pink hair needs the gender and the trilaxian skin
// needs the race name. With none of the three given, the default skin fits the default gender and
// race.
TEST_F(MissionsTest, ACrewMemberWearsAHeadOfTheirGenderAndRace) {
    EXPECT_EQ(bake("- {crew_spawn: ann, firstname: Ann, lastname: Lee, gender: female, skin: white_short_pink}\n"
                   "- {crew_spawn: oz, firstname: Oz, lastname: Min, skin: trilaxian, race_name: Trilaxian}\n"
                   "- {crew_spawn: bo, firstname: Bo, lastname: Ek}\n"),
              "");
}

// Each event type of the grammar does something in the game, and the campaign should show every one of them at work.
TEST_F(MissionsTest, TheCampaignUsesEveryEventTypeOfTheGrammar) {
    // This bakes the real campaign rather than the small errand, but still writes below the test's
    // own root.
    const Folders folders{HALVANE_CONTENT_DIR, root_ / "work", root_ / "assets", {}};
    Family::run("missions", folders);
    // Searching the text instead of walking the plist also finds events that are nested inside
    // others. The \s* allows for a line break or indent between key and string.
    const std::regex typeField("<key>type</key>\\s*<string>([a-z_]+)</string>");
    std::set<std::string> used;
    int scripts = 0;
    for (const Path& file : filesIn(folders.work, ".plist")) {
        ++scripts;
        const std::string text = readFile(file);
        for (std::sregex_iterator match(text.begin(), text.end(), typeField), end; match != end; ++match) {
            used.insert((*match)[1]);
        }
    }
    // A guard that the search really ran over the campaign's scripts and not over a nearly empty
    // folder.
    EXPECT_GT(scripts, 30);
    const Source grammar = Source::load(Path(HALVANE_CONTENT_DIR) / "missions/grammar.yaml");
    // The list of types comes from the grammar itself, so a type added there fails here until some
    // script uses it.
    for (const auto& [type, fields] : grammar["events"].entries()) {
        EXPECT_TRUE(used.contains(type)) << "no script has an event of type " << type;
    }
}

}  // namespace
}  // namespace bake
