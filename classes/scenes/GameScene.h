#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"

namespace halvane {

class CrewMember;
class GameLayer;
class HVRoom;

/// The scene of a running game. From back to front: the location's sky, the battle view, and the HUD layer with the
/// token chest, hire and skip buttons. It pushes the in-game screens over itself.
class GameScene : public Scene, public TokenChestOverlayDelegate {
public:
    static GameScene* create() { return makeInitialised<GameScene>(); }

    Layer* getHudLayer() const { return hudLayer_; }
    void setHudLayer(Layer* layer) { hudLayer_ = layer; }
    GameLayer* getGameLayer() const { return gameLayer_; }
    void setGameLayer(GameLayer* layer);

    /// Builds the scene from the record that `dataDict` wrote, or from null for a new game or the next level.
    void loadGameWithDict(const Value& record);
    void setupBackground();
    void setupHudLayer();
    void setupGameLayerWithDict(const Value& record);
    Value dataDict() const;
    /// Shows another sky, in the size that suits the device. One that cannot be loaded leaves the old one.
    void changeBackground(const std::string& name);

    // The HUD buttons
    void hideSkipButton();
    void showSkipButton();
    void hideHireCrewButton();
    void showHireCrewButton();
    void hideTokenChestButton();
    void showTokenChestButton();
    void hideButtonsDuringCutscene();
    void showButtonsAfterCutscene();
    void skipAction();

    // The token chest
    void openTokenChest();
    void showTokenChest();
    void didCraftTokenSet(const std::vector<Token>& tokens) override;
    void didCancelTokenChestOverlay() override;

    // Screens pushed over the game
    void showHireCrewMenu();
    void showNavigationMenu();
    void showBuildRoomMenu(const std::string& roomTypeName);
    void showShipStatsMenu();
    void showRoomDetailsMenu(HVRoom* room);
    void showCrewDetailsWithCrew(CrewMember* crew);
    void showHailWithDict(const Value& hail, HailOverlayDelegate* delegate);
    void showSettingsMenu();

private:
    Node* hudMenu(int tag) const;

    Weak<Layer> hudLayer_;
    Weak<GameLayer> gameLayer_;
};

}  // namespace halvane
