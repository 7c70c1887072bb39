/// The title screen: "Tap To Begin", then the main menu, and a second menu behind "More...".
#pragma once

#include "classes/menus/LayoutScreen.h"

namespace halvane {

class MainMenu : public LayoutScreen {
public:
    static MainMenu* create() { return makeInitialised<MainMenu>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }
    bool init() override;
    void onEnter() override;

    /// Of the playable game played last: its slot or -1, and its ship's name or an empty text.
    static int getRecentSaveShipIndex();
    static std::string getRecentSaveShipName();

    void resumeGame();
    void showMoreOptions();
    void accept(Node* /*sender*/) override {}
    void decline(Node* sender) override;

    void registerWithTouchDispatcher() override { registerTargeted(Menu::kDefaultPriority); }
    bool touchBegan(Touch* /*touch*/) override { return true; }
    void touchEnded(Touch* touch) override;
    bool keypadDown(int keyCode) override;

private:
    enum class Page { Waiting, TapToBegin, Main, More };

    void addBackdrop();
    void finishSetUp();
    void bindLayout();
    void labelItems();
    void addGuideLink();
    void showPage(Page page);
    void begin();
    void backToMain();

    Page page_ = Page::Waiting;  // until the delayed set-up has run
    bool resumeStarted_ = false;
    bool backEnabled_ = false;
    Sprite* logo_ = nullptr;
    Label* tapToBeginLabel_ = nullptr;

    Ref<Node> menuNode_;
    Ref<Node> menu2Node_;
    Ref<MenuItemSprite> resumeGameItem_;
    Ref<MenuItemSprite> newGameItem_;
    Ref<MenuItemSprite> loadGameItem_;
    Ref<MenuItemSprite> contrabandItem_;
    Ref<MenuItemSprite> moreItem_;
    Ref<MenuItemSprite> soundOptionsItem_;
    Ref<MenuItemSprite> creditsItem_;
};

using MainMenuLoader = ScreenLoader<MainMenu>;

}  // namespace halvane
