/// The first screen of a new game: the choice of difficulty. The hardest has to be earned.
#pragma once

#include "classes/GameTypes.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class DifficultyMenu : public LayoutScreen {
public:
    static DifficultyMenu* create() { return makeInitialised<DifficultyMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void decline(Node* sender) override;

private:
    static void choose(DifficultyLevel level);

    Ref<Node> menuNode_;
    Ref<BitmapLabel> titleLabel_;
    Ref<MenuItemSprite> beginnerItem_;
    Ref<MenuItemSprite> easyItem_;
    Ref<MenuItemSprite> mediumItem_;
    Ref<MenuItemSprite> hardItem_;
};

using DifficultyMenuLoader = ScreenLoader<DifficultyMenu>;

}  // namespace halvane
