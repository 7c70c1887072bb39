/// The ship's status: its name, which the player can change, and the crew who keep the shields charging.
#pragma once

#include "classes/menus/CrewStatusRow.h"
#include "classes/menus/RenamePanel.h"

namespace halvane {

class ShipStatsMenu : public LayoutScreen {
public:
    enum Row : int { kRowBridge = 2, kRowEngine = 3 };

    static ShipStatsMenu* create() { return makeInitialised<ShipStatsMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    void renameShip();
    void randomizeShipName();

    void updateMenu() { updateStatus(); }
    void updateStatus();
    /// Draws one status row and answers how many count as at work there.
    unsigned updateStatusAssignments(HVRoom* room, unsigned capacity, Row row) {
        return statusRow(row).showCrew(*room, capacity);
    }

    RenamePanel* getRenameOverlay() const { return renameOverlay_; }
    void setRenameOverlay(RenamePanel* overlay) { renameOverlay_ = overlay; }

private:
    void bindLayout();
    /// Answers the room's output.
    unsigned updateRow(const std::string& roomId, Row row);
    void closeRename();
    CrewStatusRow& statusRow(Row row) { return row == kRowBridge ? bridgeRow_ : engineRow_; }

    Ref<RenamePanel> renameOverlay_;

    CrewStatusRow bridgeRow_, engineRow_;
    Ref<Node> defaultPanel_, statusNode_;
    Ref<BitmapLabel> shipNameLabel_, totalOutputLabel_, shieldRechargeLabel_;
    Ref<MenuItem> renameItem_;
    Ref<Sprite> topBar_, totalOutputBg_;
};

using ShipStatsMenuLoader = ScreenLoader<ShipStatsMenu>;

}  // namespace halvane
