// Bakes small content folders and looks at what comes out, or at the error and the line that it names.

#include "tests/bake/BakeFolderTest.h"
#include "tools/bake/core/Link.h"

namespace bake {
namespace {

using testing::IsSubstring;
using Files = std::map<std::string, std::string>;

class BakeTest : public BakeFolderTest {
protected:
    /// Bakes these sources, beside a small palette and typeface; gives the error, if any.
    std::string bake(Files files) {
        const Folders folders = bakeFolders();
        // try_emplace() leaves a file alone that the test brought itself, so a test can bake a
        // faulty palette.
        files.try_emplace("palette.yaml", "ink: ['112']\nwhite: ['fff']\nred: ['412', 'c23']\n");
        files.try_emplace("fonts/glyphs.yaml", "glyphs: [{letters: A, grid: '#'}]\n");
        // Only the sources are cleared. The work and asset folders keep what an earlier bake in
        // the same test left, which is how a test can see the effect of a source that went away.
        std::filesystem::remove_all(folders.content);
        for (const auto& [name, text] : files) writeFile(folders.content / name, text);
        const std::vector<std::string> families{"layouts", "tables", "ui"};
        try {
            for (const std::string& family : families) Family::run(family, folders);
            // Linking comes after every family has run, because one family's output may refer to
            // another's.
            link(families, folders.work, folders.assets);
        } catch (const Error& error) {
            return error.what();
        }
        // An empty string means success, so tests compare the result with "".
        return {};
    }
};

TEST_F(BakeTest, AMistakeNamesItsFileAndLine) {
    const struct {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"palette.yaml", "ink: ['112']\nred: ['c2']\n", "palette.yaml:2: a colour is three hex digits"},
        {"tables/t.yaml", "table:\n  a: 1\n b: 2\n", "t.yaml:3: "},
        {"tables/t.yaml", "table:\n  a: 1\n  a: 2\n", "t.yaml:3: \"a\" is given twice"},
        {"tables/t.yaml", "needs: {ammo: token <>}\ntable:\n  - ammo:\n    - lost\n",
         "t.yaml:4: there is no token \"lost\""},
        {"tables/names/n.txt", "Ada\n\nBo\n", "n.txt:2: a line must hold one name"},
        {"ui/u.yaml", "legend: {k: ink}\nicons:\n  dot: |\n    kk\n    kz\n", "u.yaml:5: 'z' is not in the legend"},
        {"ui/u.yaml", "legend: {k: ink}\nicons:\n  dot: |\n    kk\n    k\n", "u.yaml:5: a row of 1 in a grid 2 wide"},
        {"ui/u.yaml", "pictures:\n- name: a.png\n  size: [2, 2]\n  draw: [{fill: red.2}]\n", "u.yaml:4: \"red.2\""},
        {"ui/u.yaml", "pictures:\n- name: a.png\n  size: [2, x]\n", "u.yaml:3: expected a whole number"},
        {"ui/u.yaml", "pictures:\n- name: a.png\n  sise: [2, 2]\n", "u.yaml:3: unknown key \"sise\""},
        {"ui/u.yaml", "parts:\n  p: {like: p}\npictures: [{name: a.png, like: p}]\n", "u.yaml:2: a part uses itself"},
        {"ui/u.yaml", "pictures:\n- {name: ../a.png, size: [1, 1]}\n",
         "u.yaml:2: \"../a.png\" is not a plain file name"},
        {"ui/u.yaml", "sheet: s\npictures:\n- {name: a, size: [1, 1]}\n- {name: a, size: [2, 1]}\n", "is also made at"},
        {"layouts/l.yaml", "file: l\nroot:\n  type: Sprite\n  picture: a.png\n",
         "l.yaml:4: there is no picture \"a.png\""},
        {"layouts/l.yaml", "file: l\nroot:\n  type: Sprite\n  text: Hi\n", "l.yaml:4: unknown key \"text\""},
    };
    for (const auto& mistake : cases) {
        // The expected text need only occur somewhere in the error, and a failed case prints its
        // source and lets the rest run.
        EXPECT_PRED_FORMAT2(IsSubstring, mistake.error, bake({{mistake.file, mistake.text}})) << mistake.text;
    }
}

TEST_F(BakeTest, TablesKeepTheirOrderAndTypes) {
    // The keys are deliberately out of alphabetical order, to show that nothing sorts them. A
    // quoted 1 stays a string, and so does 007, whose zeros a number would lose.
    ASSERT_EQ(bake({{"tables/t.yaml", "table: {z: 1, y: '1', x: 0.5, w: [true, a<b, 007]}"}}), "");
    EXPECT_PRED_FORMAT2(
        IsSubstring,
        "<dict><key>z</key><integer>1</integer><key>y</key><string>1</string><key>x</key><real>0.5</real>"
        "<key>w</key><array><true/><string>a&lt;b</string><string>007</string></array></dict>",
        asset("t.plist"));
}

TEST_F(BakeTest, AReferenceIsAnsweredByAnotherFamily) {
    // Each `for` list makes one copy per entry with <n> filled in, so the sheet has a.png and
    // b.png and the layout asks for both. Layouts run before ui here, so the answer cannot be
    // there yet when the layout is baked.
    EXPECT_EQ(bake({{"ui/u.yaml", "sheet: s\npictures: [{name: <n>.png, for: [{n: a}, {n: b}], size: [1, 1]}]"},
                    {"layouts/l.yaml",
                     "file: l\nroot: {children: [{type: Sprite, picture: <n>.png, for: [{n: a}, {n: b}]}]}"}}),
              "");
    EXPECT_PRED_FORMAT2(IsSubstring, "<string>b.png</string>", asset("l"));
}

TEST_F(BakeTest, AnAssetGoesWhenItsSourceDoes) {
    // Stands for a file that the baker did not make, which clearing up must leave alone.
    writeFile(root_ / "assets/not-ours.txt", "kept");
    ASSERT_EQ(bake({{"tables/names/n.txt", "Ada\nBo\n"}}), "");
    EXPECT_EQ(readFile(root_ / "assets/n.txt"), "Ada\nBo");
    // Bakes again with just the default palette and typeface, so the list of names no longer has a
    // source.
    ASSERT_EQ(bake({}), "");
    EXPECT_FALSE(std::filesystem::exists(root_ / "assets/n.txt"));
    EXPECT_EQ(asset("not-ours.txt"), "kept");
}

TEST(SheetTest, FramesAreTrimmedAndEqualOnesStoredOnce) {
    Image left(10, 8), right(10, 8);
    left.fill({1, 2, 3, 2}, Color{255, 0, 0, 255});
    right.fill({6, 5, 3, 2}, Color{255, 0, 0, 255});
    const Sheet sheet = packSheet("s", {{"left", left, {}}, {"right", right, {}}});

    // Both pictures trim to the same red block, 3 by 2, so the texture is a single copy with a
    // border of 1.
    EXPECT_EQ(sheet.texture, left.cropped({1, 2, 3, 2}).padded(1));
    // The one stored frame starts at {1,1}, inside the border. The offsets {1,2} and {6,5} tell
    // the two pictures apart, and {10,8} is their size before trimming.
    for (const char* text : {"{{1,1},{3,2}}", ">{1,2}<", ">{6,5}<", ">{10,8}<", "s.png"}) {
        EXPECT_PRED_FORMAT2(IsSubstring, text, sheet.index.xml());
    }
    // The picture is opaque, so trimming cannot narrow it, and at the full kMaxSide there is no
    // room left for the border.
    EXPECT_THROW(packSheet("s", {{"wide", Image(Sheet::kMaxSide, 1, Color{0, 0, 0, 255}), {}}}), Error);
}

}  // namespace
}  // namespace bake
