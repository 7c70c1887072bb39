/// The options over a running game: saving, loading, the settings, the ship's name, and the way out.
#pragma once

#include "classes/menus/LayoutScreen.h"
#include "classes/menus/RenamePanel.h"

namespace halvane {

class GameOptionsMenu : public LayoutScreen {
public:
    static GameOptionsMenu* create() { return makeInitialised<GameOptionsMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    void renameShip();
    void randomizeShipName();
    static void exitGame();
    /// Only between missions, and only with a captain who can act.
    static bool canSave();

    RenamePanel* getRenameOverlay() const { return renameOverlay_; }
    void setRenameOverlay(RenamePanel* overlay) { renameOverlay_ = overlay; }

private:
    void bindLayout();
    void closeRenamePanel();

    Ref<RenamePanel> renameOverlay_;
    Ref<Node> baseNode_;
    Ref<Node> menuNode_;
    Ref<MenuItemSprite> saveItem_;
    Ref<MenuItemSprite> loadItem_;
    Ref<MenuItemSprite> soundItem_;
    Ref<MenuItemSprite> renameShipItem_;
    Ref<MenuItemSprite> exitItem_;
};

using GameOptionsMenuLoader = ScreenLoader<GameOptionsMenu>;

}  // namespace halvane
