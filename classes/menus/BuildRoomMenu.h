/// The room-building screen: steps through the room types that fit the empty room selected on the ship, and builds
/// one there for tokens.
#pragma once

#include "classes/menus/FloorPlanPreview.h"
#include "classes/menus/PurchaseScreen.h"

namespace halvane {

class BuildRoomMenu : public PurchaseScreen {
public:
    static BuildRoomMenu* create() { return makeInitialised<BuildRoomMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    void prevItem(Node* sender) override;
    void nextItem(Node* sender) override;
    void showDetails(Node* sender);
    void didCraftTokenSet(const std::vector<Token>& tokens) override;
    Value tutorialSequence() override { return loadPropertyList("tutorialmenu-buildroom.plist"); }

    /// Whether the crafted tokens hold one of their own for each entry of the cost.
    static bool tokenSetEqual(const std::vector<std::string>& cost, std::vector<Token> crafted);

    std::vector<Ref<HVRoom>> getOfferedTypes() const;
    /// Null when none is on offer.
    HVRoom* getShownType() const;
    MenuItem* getNextMenuItem() const { return nextItem_; }
    MenuItem* getDetailsButton() const { return detailsButton_; }
    /// The size of the empty room, which picks the types on offer.
    const std::string& getBuildRoomTypeName() const { return roomTypeName_; }
    void setBuildRoomTypeName(std::string name) { roomTypeName_ = std::move(name); }
    const HVRoom::MachineSprites& getRoomMachineCache() const { return floorPlan_.getMachines(); }
    void setRoomMachineCache(HVRoom::MachineSprites cache) { floorPlan_.setMachines(std::move(cache)); }

private:
    void bindLayout();
    void scaleLayout();
    void refresh();
    void showType(HVRoom& type);
    void showCost(const std::vector<std::string>& cost);
    void turnPage(bool forwards);
    void setDetailsOpen(bool open);

    std::string roomTypeName_ = "small";
    std::size_t currentIndex_ = 0;
    FloorPlanPreview floorPlan_;

    Ref<MenuItemSprite> nextItem_, prevItem_, detailsButton_;
    Ref<Node> tokenCostPanel_, detailsNode_, roomTileMapNode_;
    Ref<Sprite> topBar_, roomIcon_, roomPreview_, detailsSprite_, detailsTop_;
    Ref<BitmapLabel> titleLabel_, detailsTitleLabel_, descLabel_;
};

using BuildRoomMenuLoader = ScreenLoader<BuildRoomMenu>;

}  // namespace halvane
