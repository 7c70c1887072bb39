/*
 * Checks the engine's foundations: object lifetimes, the Value type, text helpers, property lists,
 * files, settings and notifications. Most tests call a function and compare its result, and step
 * the host only where an effect waits for the end of a frame. Files go to the fixture's writable
 * folder, which is also searched for assets. The random source and the file size limit belong to
 * the whole process, so the tests that change them put them back.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

using CoreTest = EngineTest;
using Texts = std::vector<std::string>;

TEST_F(CoreTest, AnObjectOutlivesItsLastRefUntilTheFrameEnds) {
    Ref<Node> owner = Node::create();
    const Weak<Node> watcher = owner;
    host.step();
    owner.reset();
    EXPECT_NE(watcher.get(), nullptr);
    // A new reference taken before the frame ends keeps the node through the next step. Once that
    // one is dropped too, the step after it frees the node and the weak pointer turns null.
    owner = watcher.get();  // taken up again in time
    host.step();
    EXPECT_NE(watcher.get(), nullptr);
    owner.reset();
    host.step();
    EXPECT_EQ(watcher.get(), nullptr);
}

TEST_F(CoreTest, AnyScalarReadsAsAnyOther) {
    for (const Value& two : {Value("2"), Value(2), Value(2.0)}) {
        EXPECT_EQ(two.asInt(), 2);
        EXPECT_EQ(two.asString(), "2");
        EXPECT_EQ(two.asFloat(), 2);
        EXPECT_TRUE(two.asBool());
    }
    // Not-a-number gives the caller's default, and a number too large for an int is held at the
    // largest one.
    EXPECT_EQ(Value(std::nan("")).asFloat(7), 7);
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
    // Looking up an absent key gives a value that can itself be looked into, so a chain of lookups
    // needs no checks and ends in the default.
    EXPECT_EQ(Value::dict()["missing"]["deeper"].asInt(5), 5);
}

TEST_F(CoreTest, DictionariesAreSharedAndKeepTheirOrderAtAnySize) {
    const Value dict = Value::dict();
    const Value copy = dict.deepCopy();
    // The temporary Value shares its contents with dict, so filling it fills dict. The deep copy
    // taken before stays empty.
    for (int i = 99; i >= 0; --i) Value(dict).set(std::to_string(i), i);
    dict.erase("50");
    dict.set("7", "seven");
    // Of 100 entries one is erased; setting "7" again replaces its value without adding an entry.
    EXPECT_EQ(dict.size(), 99u);
    EXPECT_EQ(dict.keys().front(), "99");
    EXPECT_EQ(dict["49"].asInt(), 49);
    EXPECT_EQ(dict["7"].asString(), "seven");
    EXPECT_FALSE(dict.has("50"));
    EXPECT_TRUE(copy.empty());
}

TEST_F(CoreTest, APatternFromDataIsFormattedSafely) {
    EXPECT_EQ(formatText("walk_%03d.png", 7), "walk_007.png");
    EXPECT_EQ(formatText("%s_%%03d %.1f %u", "a", 0.25f, 3u), "a_%03d 0.2 3");
    // With the arguments used up, the remaining specifiers stay as text. %n is copied as it stands
    // and takes no argument, and so is a field width beyond reason.
    EXPECT_EQ(formatText("%s|%n|%s|%d", 5), "5|%n|%s|%d");
    EXPECT_EQ(formatText("%999999999d%", 1), "%999999999d%");
    // Text put in for an argument is not searched for specifiers again.
    EXPECT_EQ(formatText("%s", "%s%n"), "%s%n");
}

TEST_F(CoreTest, TextHelpers) {
    EXPECT_EQ(componentsSeparatedByString("a::::b::", "::"), (Texts{"a", "", "b", ""}));
    EXPECT_EQ(componentsSeparatedByString("", ","), Texts{""});
    std::string text = "aa";
    // The search goes on behind the inserted text. Looking at it again would find a new "a" each
    // time and never end.
    replace(text, "a", "aa");
    EXPECT_EQ(text, "aaaa");
    EXPECT_EQ(capitalized("eng") + lowercaseString("\u00C5Human"), "Eng\u00C5human");
    EXPECT_EQ(pointValue("{-1.5, 2}"), Point(-1.5, 2));
    for (const char* bad : {"1,2", "{1}", "{1,2", "{nan,1}", "{1e30,0}", ""}) {
        EXPECT_TRUE(pointValue(bad).isZero()) << bad;
    }
    EXPECT_EQ(rectValue(stringFromRect({1, 2, 3, 4})), Rect(1, 2, 3, 4));
    // Two characters here are three bytes, and the cut falls between characters.
    EXPECT_EQ(firstCharacters("\u00C5sa\xFF", 2), "\u00C5s");
    EXPECT_EQ(intValue("  +12x"), 12);
}

TEST_F(CoreTest, ShufflingDrawsOneFractionForEachElementButTheFirst) {
    struct Zeros : RandomSource {
        explicit Zeros(int& counter) : draws(counter) {}
        // Zero picks the first element at each draw, which makes the result predictable: {1, 2, 3}
        // swaps its last with its first to {3, 2, 1}, then its second with its first to {2, 3, 1}.
        float fraction() override { return ++draws, 0.0f; }
        std::uint32_t integer() override { return 0; }
        int& draws;
    };
    int draws = 0;
    setRandomSource(std::make_unique<Zeros>(draws));
    std::vector items{1, 2, 3};
    shuffle(items);
    // The source refers to this test's counter, so it must be taken out before the counter goes.
    setRandomSource(nullptr);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(items, (std::vector{2, 3, 1}));
}

TEST_F(CoreTest, APropertyListSurvivesATripThroughPython) {
    const std::string text = " <a> & \"b\" 'c' \u00C5\u4E16\U0001F680\n";
    // The last number needs more than 32 bits; the empty text and the lone space must not be
    // mistaken for layout between tags.
    const Value list = Value::array({1, -2.5, true, "", " ", Value::dict(), std::int64_t{1} << 40});
    const Value original = Value::dict({{"z<&", text}, {"list", list}});
    const std::string path = writablePath() + "trip.plist";
    ASSERT_TRUE(writePropertyListFile(path, original));
    writeAsset("trip.py", R"(import plistlib, sys
data = plistlib.load(open(sys.argv[1], "rb"))
assert data["z<&"] == " <a> & \"b\" 'c' \u00c5\u4e16\U0001f680\n", data
plistlib.dump(data, open(sys.argv[1], "wb"), sort_keys=False))");
    // The script's assertion makes Python exit with an error, which shows up here. It then writes
    // the list back in its own style for the engine to read.
    ASSERT_EQ(std::system(("python3 " + writablePath() + "trip.py " + path).c_str()), 0);
    EXPECT_TRUE(readPropertyListFile(path) == original);
}

TEST_F(CoreTest, DamagedPropertyListsGiveNullAndNameTheFile) {
    std::string deep;
    // Nesting this deep would exhaust the stack of a reader that recursed without a limit.
    for (int i = 0; i < 50000; ++i) deep += "<array>";
    for (int i = 0; i < 50000; ++i) deep += "</array>";
    int number = 0;
    for (const std::string& body : Texts{"", "<dict><key>a</key>", "<dict><key>a</key></dict>", "<blob/>", deep}) {
        // The log keeps earlier messages, so each case gets its own name to look for.
        const std::string name = formatText("bad%d.plist", ++number);
        writeAsset(name, "<plist>" + body + "</plist>");
        EXPECT_TRUE(loadPropertyList(name).isNull());
        EXPECT_TRUE(logged(name));
    }
}

TEST_F(CoreTest, AssetNamesStayInsideTheirFolder) {
    writeAsset("secret.txt", "x");
    setAssetDirectories({writablePath() + "."});
    // The path ends in a slash, so its last component is empty and the folder's name is the one
    // before.
    const std::string folder = componentsSeparatedByString(writablePath(), "/").end()[-2];
    EXPECT_TRUE(assetExists("secret.txt"));
    EXPECT_FALSE(assetExists("../" + folder + "/secret.txt"));
    // The length of 15 is given because the text would otherwise end at its zero byte. System
    // calls do stop there and would find secret.txt.
    EXPECT_FALSE(assetExists(std::string("secret.txt\0.png", 15)));
}

TEST_F(CoreTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    const std::string path = writablePath() + "slot";
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit is lowered, since an ordinary process cannot raise its hard limit again.
    // 64 KiB lets the 1 MiB write begin but not finish.
    const rlimit small{1 << 16, before.rlim_max};
    // The signal would otherwise end the process; ignored, it leaves the write to report an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = writeFileAtomically(path, std::string(1 << 20, 'x'));
    // The limit holds for every file the process writes, so it is lifted before any check can
    // report.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_FALSE(readFile(path + ".tmp"));
}

TEST_F(CoreTest, ADamagedSettingsFileGivesTheDefaultsAndIsReplaced) {
    writeAsset("settings.plist", "<plist><dict><key>Volume</key><real>0.");
    EXPECT_EQ(KeyValueStore::shared().get("Volume").asFloat(0.5f), 0.5f);
    KeyValueStore::shared().set("Volume", 0.25);
    ASSERT_TRUE(KeyValueStore::shared().flush());
    // A second store does not share the first one's memory, so the value must come from the file.
    EXPECT_EQ(KeyValueStore().get("Volume").asFloat(), 0.25f);
}

TEST_F(CoreTest, NotificationsReachOnlyLivingObservers) {
    int heard = 0;
    NotificationCenter::shared().addObserver(scene, "ping", [&] { heard += 1; });
    // Nobody keeps this node, so it is gone after the step. Had it heard the message, the sum
    // would be 11.
    NotificationCenter::shared().addObserver(Node::create(), "ping", [&] { heard += 10; });
    host.step();
    NotificationCenter::shared().postNotification("ping");
    NotificationCenter::shared().postNotification("other");
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine
