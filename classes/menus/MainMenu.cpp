/*
 * Runs the title screen as a small state machine over page_. The backdrop appears at once, while
 * the layout, labels and music follow after a short delay, during which the page is Waiting and
 * input changes nothing. A tap, the decline action or the back key then leads through begin() to
 * the main page, and the same decline and back key lead from the second page back to the main one.
 * showPage is the one place that changes the page and what is visible with it.
 */
#include "classes/menus/MainMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/ContrabandMenu.h"
#include "classes/menus/CreditsMenu.h"
#include "classes/menus/DifficultyMenu.h"
#include "classes/menus/ForceQuitMenu.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/SaveLoadMenu.h"
#include "classes/menus/SoundOptionsMenu.h"

namespace halvane {

namespace {

constexpr float kSetUpDelaySeconds = 0.2f;
constexpr int kLayoutZ = 3;
constexpr int kLogoZ = 10;
constexpr float kRaisedLogoHeight = 0.78125f;  // of the window
constexpr float kLabelOffset = 0.75f;
constexpr float kTapToBeginMargin = 10;  // in design units, from the lower right corner
constexpr Color kUnavailable{166, 166, 166};
// Seven, counting the space, which is the index of the first letter of the ship's name.
constexpr std::size_t kShipNameStart = std::string_view("Resume ").size();

constexpr const char* kGuideAddress = "market://search?q=Halvane%20guide";
constexpr float kGuideLinkHeight = 0.06f;  // of the window

/// A picture at the window's centre, loaded in a format of its own and scaled smoothly.
Sprite* addSmoothPicture(Node* parent, const std::string& name, PixelFormat format) {
    // The format is a global default that applies to textures as they load, so it is set just
    // before the picture is made and put back to RGBA4444 for whatever loads next.
    Texture::setDefaultPixelFormat(format);
    Sprite* picture = addPicture(parent, name, winCenter(), 1);
    Texture::setDefaultPixelFormat(PixelFormat::RGBA4444);
    if (picture) picture->getTexture()->setAntiAliased(true);
    return picture;
}

void labelResumeItem(MenuItemSprite& item, const ButtonStyle& style) {
    if (MainMenu::getRecentSaveShipIndex() < 0) {
        // Without a playable save the item gets no text, so the scale that labelMenuItem would
        // have set is set here.
        item.setScale(style.scale);
        item.setColor(kUnavailable);
        item.setEnabled(false);
        return;
    }
    // labelMenuItem returns null only for a null item, which a reference rules out. What comes
    // back is the label on the normal image, so the pressed and disabled ones keep a single
    // colour.
    const BitmapLabel* label = labelMenuItem(&item, formatText("Resume %s", MainMenu::getRecentSaveShipName()), style);
    // In "Resume Argo" the letters 7 to 10 are coloured.
    for (std::size_t i = kShipNameStart; i < label->getLetterCount(); ++i) {
        label->getLetter(i)->setColor(menu_colors::kHighlight);
    }
}

}  // namespace

bool MainMenu::init() {
    if (!LayoutScreen::init()) return false;
    addBackdrop();
    showAccept(false);
    showDecline(false);
    // tapToBeginLabel_ and the bound nodes stay null until this has run, so code that uses them
    // has to wait for a page other than Waiting.
    runAction(callAfter(kSetUpDelaySeconds, [this] { finishSetUp(); }));
    return true;
}

void MainMenu::onEnter() {
    LayoutScreen::onEnter();
    backEnabled_ = true;
}

void MainMenu::addBackdrop() {
    const bool large = usesLargePictures();
    if (Sprite* sky = addSmoothPicture(this, large ? "neptune_bg.png" : "neptune_bg_480.png", PixelFormat::RGB565)) {
        sky->setScale(coveringScale(sky->getContentSize()));
        sky->setFlipX(true);
    }
    logo_ = addSmoothPicture(this, large ? "hv_logo_main-hd.png" : "hv_logo_main.png", PixelFormat::RGBA8888);
    if (logo_) {
        // With a large scale of 2, the -hd logo is drawn at 1 and the smaller one at 2.
        logo_->setScale(large ? largeScale() / 2 : largeScale());
        // Above kLayoutZ, so the layout never covers the logo.
        logo_->setZOrder(kLogoZ);
    }
}

void MainMenu::finishSetUp() {
    // The order matters: reading the layout fills the bound fields, labelItems writes on them, and
    // addGuideLink hangs its link under menu2Node_.
    bindLayout();
    addCentered(readLayout("MainMenu", MainMenuLoader::loader()), kLayoutZ);
    labelItems();
    if (KVDevice::sharedInstance()->getDeviceType() == kDeviceTypeWithGuideLink) addGuideLink();

    const float margin = kTapToBeginMargin * largeFactor();
    tapToBeginLabel_ =
        addLabel(this, "Tap To Begin", fonts::kMedium, {winSize().width - margin, margin}, largeScale(), {1, 0});
    tapToBeginLabel_->setColor(menu_colors::kHighlight);

    AVManager::sharedManager()->resetMusicQueue();
    AVManager::sharedManager()->playMusic("skyward.mp3", kLoopMusic);
    // Comes last because showPage uses tapToBeginLabel_ without a null check.
    showPage(Page::TapToBegin);
}

void MainMenu::bindLayout() {
    bindMembers({
        {"menuNode", menuNode_},
        {"menu2Node", menu2Node_},
        {"resumeGameMenuItem", resumeGameItem_},
        {"newGameMenuItem", newGameItem_},
        {"loadGameMenuItem", loadGameItem_},
        {"contrabandMenuItem", contrabandItem_},
        {"moreMenuItem", moreItem_},
        {"soundOptionsMenuItem", soundOptionsItem_},
        {"creditsMenuItem", creditsItem_},
    });
    bindSelectors({
        {"newGame:", [] { openScreen(DifficultyMenu::scene()); }},
        {"resumeGame:", [this] { resumeGame(); }},
        {"loadGame:", [] { openScreen(SaveLoadMenu::sceneWithLoad(true)); }},
        {"contraband:", [] { openScreen(ContrabandMenu::scene()); }},
        {"showMoreOptions:", [this] { showMoreOptions(); }},
        {"showSoundOptions:", [] { openScreen(SoundOptionsMenu::scene()); }},
        {"showCredits:", [] { openScreen(CreditsMenu::scene()); }},
        {"buttonAction:", [] {}},
    });
}

void MainMenu::labelItems() {
    const ButtonStyle style{.labelOffset = buttonLabelOffset(kLabelOffset)};
    if (resumeGameItem_) labelResumeItem(*resumeGameItem_, style);
    labelMenuItem(newGameItem_, "New Game", style);
    labelMenuItem(loadGameItem_, "Load Game", style);
    labelMenuItem(contrabandItem_, "Coming Soon", style);
    labelMenuItem(moreItem_, "More...", style);
    labelMenuItem(soundOptionsItem_, "Options", style);
    labelMenuItem(creditsItem_, "Credits", style);
}

void MainMenu::addGuideLink() {
    if (!menu2Node_) return;
    Label* label =
        BitmapLabel::create("Get the official guide to Halvane", largeScale() > 1 ? fonts::kLarge : fonts::kSmall);
    MenuItem* link = MenuItemLabel::create(label, [] { KVDevice::sharedInstance()->openLink(kGuideAddress); });
    // A strip one unit high and as wide as the text underlines the link.
    link->addChild(LayerColor::create(kWhite, {link->getContentSize().width, 1}));

    Menu* menu = Menu::create({link});
    // The target is a point in the window, 6% up and centred, so it is converted into the node's
    // own space. As a child of menu2Node_ the link shows and hides with the second page.
    menu->setPosition(menu2Node_->convertToNodeSpace(winSize().at(0.5f, kGuideLinkHeight)));
    menu2Node_->addChild(menu);
}

int MainMenu::getRecentSaveShipIndex() {
    // A game that would not load is not offered, so the tap on "Resume" always leads somewhere.
    return KVDevice::sharedInstance()->mostRecentSaveShipIndex(GameManager::isPlayableSavedGame);
}

std::string MainMenu::getRecentSaveShipName() {
    // Slot 0 is a valid game; only a negative slot means that there is none.
    const int slot = getRecentSaveShipIndex();
    return slot < 0 ? std::string() : KVDevice::sharedInstance()->gameDictWithIndex(slot)["st"]["shnm"].asString();
}

void MainMenu::showPage(Page page) {
    page_ = page;
    tapToBeginLabel_->setVisible(page == Page::TapToBegin);
    // showNodes skips null, so a menu node that the layout did not supply is harmless here.
    showNodes({menuNode_}, page == Page::Main);
    showNodes({menu2Node_}, page == Page::More);
    showDecline(page == Page::More);
}

// Runs once per screen, as nothing returns to TapToBegin, and so the version line is added only
// once.
void MainMenu::begin() {
    // From here on the menus take the taps.
    setTouchEnabled(false);
    playSound("menu_ok");
    if (logo_) logo_->setPosition(winSize().at(0.5f, kRaisedLogoHeight));
    showPage(Page::Main);

    addLabel(this, formatText("ver. %s", HVGlobals::VersionString), fonts::kMedium, versionLineCorner(), largeScale(),
             {1, 1});
}

void MainMenu::showMoreOptions() {
    playSound("left_right_arrow");
    showPage(Page::More);
}

void MainMenu::backToMain() {
    showPage(Page::Main);
    playSound("menu_cancel");
}

void MainMenu::resumeGame() {
    playSound("left_right_arrow");
    // Further taps still click but do not start the game again. The flag is never cleared, so a
    // screen resumes at most once.
    if (resumeStarted_) return;

    GameManager* game = GameManager::sharedManager();
    // The slot is looked up afresh, not remembered from when the item was labelled. Without one,
    // the game scene is run directly.
    if (const int slot = getRecentSaveShipIndex(); slot >= 0) {
        game->loadGameWithIndex(slot);
    } else {
        game->runSceneWithID(kSceneGame);
    }
    resumeStarted_ = true;
}

// On Waiting and Main there is nothing to step back from, so the call has no effect.
void MainMenu::decline(Node* /*sender*/) {
    if (page_ == Page::More) {
        backToMain();
    } else if (page_ == Page::TapToBegin) {
        begin();
    }
}

void MainMenu::touchEnded(Touch* /*touch*/) {
    // A touch that ends during the set-up delay is ignored, since the label and menus do not exist
    // yet.
    if (page_ == Page::TapToBegin) begin();
}

bool MainMenu::keypadDown(int keyCode) {
    if (backEnabled_ && keyCode == kKeyBack) {
        logDebug("mainmenu: keydown, back enabled, back pressed");
        switch (page_) {
            case Page::More: backToMain(); break;
            // Only this case ends here. The others break out and pass the key on to LayoutScreen
            // after handling it.
            case Page::Main: openScreen(ForceQuitMenu::scene()); return false;
            case Page::TapToBegin:
                logDebug("intro -> main menu");
                begin();
                break;
            case Page::Waiting: break;
        }
    }
    logDebug("sending to parent");
    return LayoutScreen::keypadDown(keyCode);
}

}  // namespace halvane
