#include "classes/menus/CrewStatusRow.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

/// Binds a status row, as the room-details and ship-status screens do.
class RowScreen : public LayoutScreen {
public:
    static RowScreen* create() { return makeInitialised<RowScreen>(); }
    void load() {
        row.bind(*this, "bridge");
        bindLine = __LINE__ - 1;
        readLayout("RowScreen", ScreenLoader<RowScreen>::loader());
    }
    CrewStatusRow row;
    int bindLine = 0;
};

class LayoutScreenTest : public GameTest {};

TEST_F(LayoutScreenTest, AFailedBindingNamesTheScreensOwnSourceAndAnAbsentMemberNothing) {
    startTitle();
    // The row's background is a plain node here; its other members are not in the file at all.
    const Value children = Value::array({Value::dict({{"member", "bridgeCrewBg"}})});
    writeAsset("RowScreen.ccbi", serializePropertyList(Value::dict({{"root", Value::dict({{"children", children}})}})));
    const Ref<RowScreen> screen = RowScreen::create();
    screen->load();

    EXPECT_EQ(host.errors(), std::vector<std::string>{formatText(
                                 "classes/menus/LayoutScreenTest function:assignMember line:%d", screen->bindLine)});
}

}  // namespace
}  // namespace halvane
