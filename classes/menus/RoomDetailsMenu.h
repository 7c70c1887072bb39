/// One built room in three tabs: its floor plan with a delete button, its upgrades for sale, and who works for it.
#pragma once

#include "classes/menus/CrewStatusRow.h"
#include "classes/menus/FloorPlanPreview.h"
#include "classes/menus/PurchaseScreen.h"

namespace halvane {

class RoomDetailsMenu : public PurchaseScreen {
public:
    /// The tags that the layout gives the items.
    enum Tab : int { kTabInfo = 1, kTabUpgrades = 2, kTabStatus = 3, kTabDelete = 99 };
    enum Row : int { kRowRoom = 1, kRowBridge = 2, kRowEngine = 3 };

    static RoomDetailsMenu* create() { return makeInitialised<RoomDetailsMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    /// A tab or the delete button; null stands for the information tab.
    void menuAction(Node* item);
    void upgradeMenuAction(Node* item);
    void layerTouchEnded(Touch* touch) override;
    /// Draws one status row and answers how many count as at work there.
    unsigned updateStatusAssignments(HVRoom* room, unsigned capacity, Row row);

    void dialogAccepted(DialogOverlay* dialog) override;
    void dialogDeclined(DialogOverlay* dialog) override;
    void didCraftTokenSet(const std::vector<Token>& tokens) override;
    Value tutorialSequence() override { return loadPropertyList("tutorialmenu-roomdetails.plist"); }

    MenuItem* getTabItem(Tab tab) const;
    /// By the upgrade's index in the room's list, 1 to 3.
    MenuItem* getUpgradeItem(std::size_t upgrade) const { return upgradeItems_.at(upgrade - 1); }
    bool isUpgradeDetailOpen() const;
    HVRoom* getCurrentRoom() const { return room_; }
    void setCurrentRoom(HVRoom* room) { room_ = room; }
    const HVRoom::MachineSprites& getRoomMachineCache() const { return floorPlan_.getMachines(); }
    void setRoomMachineCache(HVRoom::MachineSprites cache) { floorPlan_.setMachines(std::move(cache)); }
    const std::string& getMenuActiveToken() const { return activeToken_; }
    void setMenuActiveToken(std::string token) { activeToken_ = std::move(token); }

private:
    /// What the room is making, at the right end of the top bar.
    struct Production {
        Ref<Sprite> background, token;
        Ref<Node> barPlaceholder;
        Ref<ProgressBar> bar;
        Ref<BitmapLabel> state, threshold;
    };
    struct UpgradeDetail {
        Ref<Node> panel, price;
        Ref<Sprite> box, topStrip;
        Ref<BitmapLabel> title, brief, description;
    };

    void bindLayout();
    void scaleLayout();
    void makeProductionBar();

    void refresh();
    void refreshUpgradeItems();
    void refreshStatus();
    unsigned refreshSupportRow(const std::string& roomId, Row row);
    void refreshProduction();

    void showTab(int tab);
    void askToDelete();
    void showUpgradeDetail();
    void acceptOrCloseUpgrade(Node* sender);
    Value selectedUpgrade() const;
    void finishVisit();
    CrewStatusRow& statusRow(Row row) { return statusRows_[static_cast<std::size_t>(row - kRowRoom)]; }

    Weak<HVRoom> room_;
    std::string activeToken_;
    int selectedUpgrade_ = -1;
    FloorPlanPreview floorPlan_;

    Production production_;
    UpgradeDetail detail_;
    std::array<CrewStatusRow, 3> statusRows_;
    std::array<Ref<MenuItemSprite>, HVRoom::kMachineCount - 1> upgradeItems_;
    Ref<Node> defaultPanel_, statusNode_, upgradeMenu_, roomTileMapNode_;
    Ref<MenuItemSprite> infoItem_, upgradeTabItem_, statusItem_, deleteItem_;
    Ref<Sprite> roomIcon_, roomPreview_, topBar_, totalOutputBg_;
    Ref<BitmapLabel> roomNameLabel_, totalOutputLabel_;
};

using RoomDetailsMenuLoader = ScreenLoader<RoomDetailsMenu>;

}  // namespace halvane
