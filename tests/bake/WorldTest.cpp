// The rules that keep the ship's maps playable, tried on small grids and on the real sources with one fault put in.

#include <gtest/gtest.h>

#include <regex>

#include "tools/bake/world/Plan.h"
#include "tools/bake/world/Reach.h"

namespace bake::world {
namespace {

using testing::IsSubstring;

// Gives the text of an Error, or an empty string if the action went through. Other exceptions are
// not caught and fail the test.
template <typename Action>
std::string errorOf(Action action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

/// '.' is walkable, as is 'o', a place; '#' is not. An error names the row as its line.
std::string reachError(const std::vector<std::string>& rows) {
    // The first row sets the width, so all rows must be as long as it.
    TileMap map({0, 0, int(rows[0].size()), int(rows.size())});
    std::vector<Tile> places;
    forEachTile(map.box(), [&](Tile tile) {
        const char mark = rows[tile.y][tile.x];
        map.layer("Floor").at(tile) = 1;
        map.layer("Meta").at(tile) = mark == '#' ? kMetaWall : kMetaFloor;
        if (mark == 'o') places.push_back(tile);
    });
    return errorOf([&] { checkReach(map, places, [](Tile tile) { return Where("grid", tile.y); }); });
}

TEST(Reach, FindsSealedFloorAndWallsBeyondRepair) {
    // The end of the wall in row 1 is four across and one down from the nearest floor. Opening
    // column 1 of that row, as the next grid does, puts floor in line with it, four tiles off, and
    // that is near enough.
    EXPECT_EQ(reachError({"o.####", ".#####"}), "grid:1: there is a tile here that is out of reach for repairs");
    EXPECT_EQ(reachError({"o.####", "..####"}), "");
    // The two floor tiles touch only at a corner, which is no way through.
    EXPECT_EQ(reachError({"o#", "#."}), "grid:1: there is floor here that cannot be reached");
}

TEST(Reach, CountsTheTilesThatTheSearchMayExpand) {
    // Between opposite corners of an open hall every tile lies on a shortest way.
    const auto hall = [](size_t columns, size_t rows) {
        std::vector<std::string> grid(rows, std::string(columns, '.'));
        grid.front().front() = grid.back().back() = 'o';
        return grid;
    };
    // The hall of 50 x 30 makes 1500 tiles and passes, while one more column makes 1530 and does
    // not, so the limit lies between them.
    EXPECT_EQ(reachError(hall(50, 30)), "");
    EXPECT_PRED_FORMAT2(IsSubstring, "a search of 1530 tiles", reachError(hall(51, 30)));
}

class WorldTest : public testing::Test {
protected:
    /// A file of content/world, with the first match of `pattern` replaced.
    Source source(const std::string& file, const std::string& pattern = "^", const std::string& text = "") const {
        const std::string yaml = readFile(bakery_.folder() / file);
        // The default pattern matches the empty start of the text and replaces it with nothing, so
        // the file stays as it is. The parsed source keeps the file's name, which errors then
        // carry.
        return Source::parse(
            std::regex_replace(yaml, std::regex(pattern), text, std::regex_constants::format_first_only), file);
    }

    void SetUp() override {
        // The order counts: the door test takes the laser room as rooms_[2].
        for (const std::string id : {"bridge", "engine", "laser", "emptyroom-small"}) {
            rooms_.emplace_back(source("rooms/" + id + ".yaml"), workshop_);
        }
    }

    Plan plan(const Source& from) { return Plan(from, source("ships.yaml"), rooms_, workshop_); }

    Bakery bakery_{"world", {HALVANE_CONTENT_DIR, Path(testing::TempDir()) / "halvane-world", {}, {}}};
    // Made from the bakery, so it must be declared after it.
    Workshop workshop_{bakery_};
    std::vector<Room> rooms_;
};

TEST_F(WorldTest, EveryDoorOfABuiltShipHasTheIdAndTheTriggersThatTheGameLooksFor) {
    const Plan ship = plan(source("plans/small-2.yaml"));
    const TileMap map = ship.stamped(ship.furnished({&rooms_[2]}));
    int doors = 0;
    forEachTile(map.box(), [&](Tile tile) {
        // The flip flag is taken off before the tile is looked up. An empty cell, 0, ends up
        // outside the range of door tiles and is skipped.
        const TileId id = map.layer("Wall")[tile], index = (id & ~kFlipped) - 1;
        if (index < 108 || index > 125) return;
        ++doors;
        // Door tiles come in runs of six, each beginning with the shut door: 114 passes, as 6 % 6
        // is 0, and 115 would not.
        EXPECT_EQ((index - 108) % 6, 0u) << "a door starts shut";
        // A flipped door is passed along x, any other along y. The triggers must lie on the door
        // and on the tile before and behind it.
        const Tile through = id & kFlipped ? Tile{1, 0} : Tile{0, 1};
        for (const Tile near : {tile - through, tile, tile + through}) {
            EXPECT_EQ(map.layer("Meta")[near], 2u);
            EXPECT_EQ(map.layer("AIMeta")[near], 8u);
        }
    });
    // Without this count, a map with no doors would pass, as none of the checks above would run.
    EXPECT_EQ(doors, 2 + 5 * 2);
}

// Things are ordered by x + y. The nearest tiles in front of a footprint start at x + y + min(w,
// h), and the furthest ones beside its back edges reach x + y + max(w, h) - 2. A footprint of 2 x
// 3 at the origin thus needs a depth of exactly 1, and one whose sides differ by more than 1 can
// have none that fits.
TEST_F(WorldTest, AMachineSortsBehindItsCrewAndBeforeWhatIsBehindIt) {
    for (const Room& room : rooms_) {
        for (const Machine& machine : room.machines()) {
            const auto [x, y, w, h] = machine.footprint;
            const int depth = machine.depthTile().x + machine.depthTile().y;
            EXPECT_LT(depth, x + y + std::min(w, h)) << machine.baseName;
            EXPECT_GE(depth, x + y + std::max(w, h) - 2) << machine.baseName;
        }
    }
}

TEST_F(WorldTest, AFaultInASourceNamesItsFile) {
    struct Case {
        std::string file, pattern, text, error;
    };
    const Case cases[] = {
        {"rooms/laser.yaml", "#r11", "#?11", "laser.yaml:18: '?' stands for nothing"},
        {"rooms/laser.yaml", R"(<\.\.\.\.\+)", "<...c+", "laser.yaml:22: something blocks a door"},
        {"rooms/laser.yaml", R"(#\.\.\^)", "#...", "points at this machine"},
        {"rooms/laser.yaml", "gunport", "gunpot", "there is no wall panel \"gunpot\""},
        {"plans/small-2.yaml", "L(?=,)", ",", "every plan needs a 'L'"},
        {"plans/small-2.yaml", "B{11}", "BBBBBBBBBB#", "not one rectangle"},
        {"plans/small-2.yaml", "B:(?=:+F)", "Bc", "a door must open on free floor"},
    };
    // A pattern that no longer matches its file leaves the source without a fault, so the error is
    // empty and the case fails instead of passing unnoticed.
    for (const Case& fault : cases) {
        const Source faulty = source(fault.file, fault.pattern, fault.text);
        const std::string error = errorOf([&] {
            // The room is built only for the error it throws. A plan, in contrast, is checked
            // together with the sound rooms from SetUp.
            if (fault.file.starts_with("rooms")) return void(Room(faulty, workshop_));
            plan(faulty);
        });
        EXPECT_PRED_FORMAT2(IsSubstring, fault.file + ":", error);
        EXPECT_PRED_FORMAT2(IsSubstring, fault.error, error);
    }
}

}  // namespace
}  // namespace bake::world
