/// The star map: a galaxy view of the systems, and a system view of one sector with its locations. A location, once
/// confirmed, is travelled to; a locked sector has to be scanned first.
#pragma once

#include "classes/hud/OverlayDelegates.h"
#include "classes/layers/HVLayer.h"
#include "classes/managers/TutorialFlags.h"

namespace halvane {

class DialogOverlay;
class GameScene;
class TokenChestOverlay;

class NavigationMenu : public HVLayer, public DialogOverlayDelegate, public TokenChestOverlayDelegate {
public:
    static NavigationMenu* create() { return makeInitialised<NavigationMenu>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }
    bool init() override;
    void onEnter() override;
    void hide() override;
    void show() override;

    void setupMenu();
    void setupGalaxyLayer();
    void setupSystemLayer(const Value& sector);
    /// Shows the game's current sector.
    void updateSystem();
    void selectSystemWithIndex(unsigned index);
    void selectSectorWithIndex(unsigned index);
    void performSystemScan();

    // What the items do.
    void menuAction(MenuItem* item);
    void systemSelected(Node* item);
    void locationSelected(Node* item);
    void scanSystem();
    void prevItem(Node* sender) override;
    void nextItem(Node* sender) override;
    void accept(Node* sender) override;
    void decline(Node* sender) override;
    bool keypadDown(int keyCode) override;

    void dialogAccepted(DialogOverlay* dialog) override;
    void didCraftTokenSet(const std::vector<Token>& /*tokens*/) override { performSystemScan(); }

    Value tutorialSequence() override { return loadPropertyList("tutorialmenu-nav.plist"); }
    Point tutorialPointFromOffset(Point offset) override;

    GameScene* getGameScene() const { return gameScene_; }
    void setGameScene(GameScene* scene);
    const Value& getCurrentSectors() const { return currentSectors_; }
    void setCurrentSectors(Value sectors) { currentSectors_ = std::move(sectors); }

    // What is on show. Each item is null when the map has none for it.
    bool isShowingGalaxy() const { return galaxyLayer_->isVisible(); }
    MenuItem* getGalaxyViewItem() const { return galaxyItem_; }
    MenuItem* getSystemViewItem() const { return systemItem_; }
    MenuItem* getNextSectorItem() const { return nextItem_; }
    MenuItem* getSystemItem(unsigned systemIndex) const;
    MenuItem* getLocationItem(const std::string& locationId) const;
    MenuItem* getScanItem() const { return scanItem_ && scanItem_->isRunning() ? scanItem_.get() : nullptr; }

private:
    Value currentSector() const;
    void addLocation(const Value& location, int indexInSector);
    void showGalaxy(bool galaxy);
    void showArrows();
    void stepSector(int by);
    void playScanSweep();
    bool hasDestination() const;

    Weak<GameScene> gameScene_;
    Value currentSectors_;
    std::vector<int> shownLocations_;  // their indices in the sector, which may hold some that are not on the map
    Weak<DialogOverlay> question_;     // whether to travel
    Weak<TokenChestOverlay> chest_;    // paying for a scan

    Ref<MenuItem> galaxyItem_;
    Ref<MenuItem> systemItem_;
    Ref<MenuItem> prevItem_;
    Ref<MenuItem> nextItem_;
    Weak<MenuItem> scanItem_;
    Ref<Node> galaxyLayer_;
    Ref<Menu> galaxyMenu_;
    Ref<Node> systemLayer_;
    Ref<Menu> sectorMenu_;
};

}  // namespace halvane
