/*
 * Stacks a running game out of a sky, the battle view and a HUD, and turns button taps into
 * overlays and pushed screens. Loading builds the sky and the HUD first, then the battle view,
 * which is attached to the scene and registered with the game before it reads the record. Each HUD
 * button hangs in its own menu, found again by tag, so showing or hiding a missing one does
 * nothing. Opening the token chest pauses the battle view, and the chest's delegate callbacks
 * resume it.
 */
#include "classes/scenes/GameScene.h"

#include "classes/HVGlobals.h"
#include "classes/characters/GameObject.h"
#include "classes/extensions/KVExtensions.h"
#include "classes/hud/HailOverlay.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/menus/BuildRoomMenu.h"
#include "classes/menus/CrewDetailsMenu.h"
#include "classes/menus/GameOptionsMenu.h"
#include "classes/menus/HireMenu.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/NavigationMenu.h"
#include "classes/menus/RoomDetailsMenu.h"
#include "classes/menus/ShipStatsMenu.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

constexpr int kGameLayerZ = 2;
constexpr int kHudLayerZ = 4;
constexpr int kHireTabDepth = 500;
constexpr int kCornerButtonDepth = 701;
/// In window heights: where a hidden corner button waits.
constexpr float kParkedDistance = 9.375f;
// A blink takes 0.3 + 0.6 + 0.3 = 1.2 s, so 24 of them last 28.8 s.
constexpr unsigned kHireTabBlinks = 24;
// The hire button leaves to the left, by this fraction of the window's width, and drops in from above.
constexpr float kHireParkedX = -0.20833f;
// Adds to the tab's own place: the drop starts at 1.5 + 0.28125, about 1.78 window heights, above
// the top edge.
constexpr float kHireDropFrom = 1.5f;  // window heights
constexpr float kHireLeaveSeconds = 0.3f;
constexpr float kHireDropSeconds = 0.5f;
/// A tab seen before settles to white without blinking.
constexpr float kHireSettleSeconds = 0.5f;
// One blink of the hire tab, the first time that it shows: to white, to grey and back.
constexpr float kBlinkEdgeSeconds = 0.3f;
constexpr float kBlinkGreySeconds = 0.6f;
constexpr Color kBlinkGrey{128, 128, 128};

// `anchor` is the point of the picture that lands on `place`. With both at {1, 1}, the chest's top
// right corner sits in the window's top right corner and the picture stays inside.
struct HudButton {
    const char* picture;  // before "_off.png" and "_on.png"
    int menuTag;
    int itemTag;
    Point anchor;
    Point place;  // fractions of the window
    int depth;
    int zOrder;
};

constexpr HudButton kChestButton{"chest_button", kTagChestMenu, kTagChestItem, {1, 1}, {1, 1}, kCornerButtonDepth, 0};
constexpr HudButton kHireTab{"tab_hire", kTagHireMenu, kTagHireItem, {0, 0}, {0, 0.28125f}, kHireTabDepth, 500};
constexpr HudButton kSkipButton{"skip_button", kTagSkipMenu, kTagSkipItem, {1, 0}, {1, 0}, kCornerButtonDepth, 0};

/// Answers the button's own menu; null when a picture is missing.
Menu* addHudButton(Layer* hud, const HudButton& button, MenuCallback action) {
    Sprite* normal = pictureAtDepth(formatText("%s_off.png", button.picture), button.depth);
    Sprite* pressed = pictureAtDepth(formatText("%s_on.png", button.picture), button.depth, kPressedTint);
    // Nothing is added to the HUD then, and later lookups by the menu's tag find null.
    if (!normal || !pressed) return nullptr;

    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, std::move(action));
    item->setTag(button.itemTag);
    item->setAnchorPoint(button.anchor);
    item->setPosition(winSize().at(button.place.x, button.place.y));
    item->setScale(uiScale());
    // The item carries the position and the menu stays at the origin. Showing and hiding can
    // therefore move the menu alone, with {0, 0} as its place on screen.
    Menu* menu = menuAtOrigin({item});
    hud->addChild(menu, button.zOrder, button.menuTag);
    return menu;
}

bool showsSkies() {
    return KVDevice::sharedInstance()->getIsHighMem() ||
           KeyValueStore::shared().get("ForceLoadLocationBackgrounds").asBool();
}

std::string skyPicture(const std::string& base) {
    // "earth_bg" becomes "earth_bg.png" or "earth_bg_480.png".
    return formatText(usesLargePictures() ? "%s.png" : "%s_480.png", base);
}

/// Stretches the sky over the window. Its texture leaves the cache, so that it is freed with the next sky.
void fitSky(Sprite* sky, const std::string& picture) {
    sky->getTexture()->setAntiAliased(true);
    sky->setScale(coveringScale(sky->getContentSize()));
    // The key must be the name the sky was loaded under, which is why callers pass that same
    // string.
    TextureCache::shared().removeTextureForKey(picture);
}

/// The screen enters the stage between frames, so the caller can still configure it.
template <class Screen>
Screen* pushScreen() {
    Scene* scene = Screen::scene();
    // A null scene is not pushed, and callers that configure the screen test the answer for null.
    if (scene) Director::shared().pushScene(scene);
    return screenOf<Screen>(scene);
}

}  // namespace

void GameScene::setGameLayer(GameLayer* layer) {
    gameLayer_ = layer;
}

// ---- Building and saving

void GameScene::loadGameWithDict(const Value& record) {
    setupBackground();
    setupHudLayer();
    setupGameLayerWithDict(record);
}

void GameScene::setupBackground() {
    // Comes before the check below, so an old sky goes even when no new one may be shown.
    removeChildByTag(kTagBackground);
    if (!showsSkies()) return;

    const char* location = game()->getCurrentLocationId() == "noorfoo" ? "tarsus" : "earth";
    const std::string picture = skyPicture(formatText("%s_bg", location));
    GameObject* sky = CreateWithSpriteFrameNameOrFile<GameObject>(picture);
    if (!sky) return;
    sky->setPosition(winCenter());
    addAtDepth(this, sky, kSkyDepth, kTagBackground);
    fitSky(sky, picture);
}

void GameScene::changeBackground(const std::string& name) {
    Sprite* sky = getChildByTag<Sprite>(kTagBackground);
    if (!showsSkies() || !sky || name.empty()) return;

    // `skyPicture` adds its own ending, so the given one is cut off first: "moon.png" becomes
    // "moon.png" or "moon_480.png".
    const std::string picture = skyPicture(KVExtensions::stringByDeletingPathExtension(name));
    // An opaque sky needs no alpha, and RGB565 spends those bits on colour. The default holds for
    // whatever loads next, so it goes back to RGBA4444 straight after the load; otherwise later
    // pictures would lose their transparency.
    Texture::setDefaultPixelFormat(PixelFormat::RGB565);
    sky->setDisplayFrame(SpriteFrameCache::shared().frameOrImage(picture));
    Texture::setDefaultPixelFormat(PixelFormat::RGBA4444);
    // The new picture may differ in size, so the scale is worked out again.
    fitSky(sky, picture);
}

void GameScene::setupHudLayer() {
    removeChild(hudLayer_);
    hudLayer_ = Layer::create();
    addChild(hudLayer_, kHudLayerZ);

    addHudButton(hudLayer_, kChestButton, [this] { openTokenChest(); });
    addHudButton(hudLayer_, kHireTab, [this] { showHireCrewMenu(); });
    // Starts out of sight below the window, until `showSkipButton` brings it in.
    if (Menu* skip = addHudButton(hudLayer_, kSkipButton, [this] { skipAction(); })) {
        skip->setPosition({0, -3000});
        skip->setVisible(false);
    }
}

void GameScene::setupGameLayerWithDict(const Value& record) {
    removeChild(gameLayer_);
    gameLayer_ = GameLayer::create();
    if (!gameLayer_) return;
    gameLayer_->setScale(1);
    // The layer calls back through this pointer without testing it, so it must be set before the
    // record is read.
    gameLayer_->setGameScene(this);
    addChild(gameLayer_, kGameLayerZ);
    game()->setGameLayer(gameLayer_);
    gameLayer_->setupWithDict(record);
}

Value GameScene::dataDict() const {
    // The layer's record sits under "shp", and loading hands over the whole dictionary, not just
    // that entry.
    return gameLayer_ ? Value::dict({{"shp", gameLayer_->dataDict()}}) : Value::dict();
}

// ---- The HUD buttons

Node* GameScene::hudMenu(int tag) const {
    // Null before the HUD is built and also for a button whose pictures were missing, so callers
    // must allow for it.
    return hudLayer_ ? hudLayer_->getChildByTag(tag) : nullptr;
}

void GameScene::hideSkipButton() {
    // Negative, because this button sits in a bottom corner and waits below the window. The chest,
    // in a top corner, waits above it with the positive distance.
    showOrPark(hudMenu(kTagSkipMenu), false, -kParkedDistance);
}

void GameScene::showSkipButton() {
    showOrPark(hudMenu(kTagSkipMenu), true, -kParkedDistance);
}

void GameScene::hideTokenChestButton() {
    showOrPark(hudMenu(kTagChestMenu), false, kParkedDistance);
}

void GameScene::showTokenChestButton() {
    showOrPark(hudMenu(kTagChestMenu), true, kParkedDistance);
}

void GameScene::hideHireCrewButton() {
    Node* menu = hudMenu(kTagHireMenu);
    if (!menu) return;
    // Ends a drop that is still running, which would pull the tab back while it leaves.
    menu->stopAllActions();
    // The tab turns invisible only after the slide. In a window 960 wide it ends about 200 to the
    // left.
    menu->runAction(sequence(moveTo(kHireLeaveSeconds, winSize().at(kHireParkedX, 0)), setVisibility(false)));
}

void GameScene::showHireCrewButton() {
    Node* menu = hudMenu(kTagHireMenu);
    if (!menu) return;
    // A hide still in progress would otherwise end by making the tab invisible again.
    menu->stopAllActions();
    menu->setPosition(winSize().at(0, kHireDropFrom));
    menu->setVisible(true);
    menu->runAction(moveTo(kHireDropSeconds, {0, 0}));

    Node* tab = menu->getChildByTag(kTagHireItem);
    tab->stopAllActions();
    // An interrupted blink can leave the tab grey.
    tab->setColor(kWhite);
    if (game()->getSeenHireMenuAlready()) {
        tab->runAction(tintTo(kHireSettleSeconds, kWhite));
        return;
    }
    // Set as the blinking starts, so cutting it short does not bring it back next time.
    game()->setSeenHireMenuAlready(true);
    Action* blinkOnce = sequence(tintTo(kBlinkEdgeSeconds, kWhite), tintTo(kBlinkGreySeconds, kBlinkGrey),
                                 tintTo(kBlinkEdgeSeconds, kWhite));
    tab->runAction(sequence(repeat(blinkOnce, kHireTabBlinks), tintTo(kBlinkEdgeSeconds, kWhite)));
}

void GameScene::hideButtonsDuringCutscene() {
    // The hire and skip buttons are left as they are.
    hideTokenChestButton();
    if (gameLayer_) gameLayer_->hideGameMenuToggle();
    if (HVShipHUD* stats = game()->getShipStats()) stats->hideShipStatsMenu();
}

void GameScene::showButtonsAfterCutscene() {
    showTokenChestButton();
    if (gameLayer_) gameLayer_->showGameMenuToggle();
    if (HVShipHUD* stats = game()->getShipStats()) stats->showShipStatsMenu();
}

void GameScene::skipAction() {
    if (gameLayer_) gameLayer_->skipCutscene();
}

// ---- The token chest

void GameScene::openTokenChest() {
    // The button's way in. Direct calls to `showTokenChest` pass over this check but still meet
    // the tutorial's flag there.
    if (!tutorialTakesTouch()) showTokenChest();
}

void GameScene::showTokenChest() {
    // Allows one chest at a time; a second tap adds nothing.
    if (!gameLayer_ || gameLayer_->getChildByTag(kTagTokenChestOverlay)) return;
    if (tutorialRefuses(kAllowFlagTokenChestOpen)) return;

    TokenChestOverlay* chest = TokenChestOverlay::create();
    if (!chest) return;
    chest->setShowCraftPanel(false);
    chest->setDelegate(this);
    chest->setUseVertexZForTokens(false);
    addAtDepth(gameLayer_, chest, kOverlayDepth, kTagTokenChestOverlay);
    // Comes after every early return, because the game resumes through the chest's callbacks and
    // without a chest none would come.
    gameLayer_->pauseGameActions();
}

void GameScene::didCraftTokenSet(const std::vector<Token>& /*tokens*/) {
    if (gameLayer_) gameLayer_->resumeGameActions();
}

void GameScene::didCancelTokenChestOverlay() {
    if (gameLayer_) gameLayer_->resumeGameActions();
}

// ---- Screens pushed over the game

void GameScene::showHireCrewMenu() {
    if (tutorialTakesTouch() || tutorialRefuses(kAllowFlagMenuHireSelect) || game()->getIsGamePaused()) return;
    if (HireMenu* screen = pushScreen<HireMenu>()) screen->setIsNoorfoo(game()->getCurrentLocationId() == "noorfoo");
}

void GameScene::showNavigationMenu() {
    pushScreen<NavigationMenu>();
}

void GameScene::showBuildRoomMenu(const std::string& roomTypeName) {
    BuildRoomMenu* screen = pushScreen<BuildRoomMenu>();
    if (!screen) return;
    screen->setTag(kTagBuildRoomScreen);
    screen->setBuildRoomTypeName(roomTypeName);
}

void GameScene::showShipStatsMenu() {
    // In debug mode the button acts as the back key instead of opening the screen.
    if (HVGlobals::DebugMode) {
        if (gameLayer_) gameLayer_->keypadDown(kKeyBack);
        return;
    }
    pushScreen<ShipStatsMenu>();
}

void GameScene::showRoomDetailsMenu(HVRoom* room) {
    if (RoomDetailsMenu* screen = pushScreen<RoomDetailsMenu>()) screen->setCurrentRoom(room);
}

void GameScene::showCrewDetailsWithCrew(CrewMember* crew) {
    if (CrewDetailsMenu* screen = pushScreen<CrewDetailsMenu>()) screen->setCrewMember(crew);
}

void GameScene::showHailWithDict(const Value& hail, HailOverlayDelegate* delegate) {
    Scene* scene = HailOverlay::scene();
    HailOverlay* overlay = screenOf<HailOverlay>(scene);
    // Nothing has been pushed yet, so a failed hail leaves the game on screen. The delegate and
    // the text are in place before the scene enters.
    if (!overlay) return;
    overlay->setDelegate(delegate);
    overlay->setInfoDict(hail);
    Director::shared().pushScene(scene);
}

void GameScene::showSettingsMenu() {
    pushScreen<GameOptionsMenu>();
}

}  // namespace halvane
