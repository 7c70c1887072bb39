/*
 * Plays a hail as a scene of its own: a speaker who greets, talks and idles, pages of typed text,
 * then perhaps choices. setup reads infoDict_ and starts either the zombie run or the greeting and
 * first page; update drives the typing, and taps and keys go through advanceOverlay to
 * dialogCompleted, which decides the next step. At the end the mission script may supply a further
 * hail, which setup shows in the same scene; otherwise closeDialog pops the scene and tells the
 * delegate. progress_ holds the state of one hail and setup resets it, whereas loaded textures and
 * animations are kept until cleanup.
 */
#include "classes/hud/HailOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/extensions/KVExtensions.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/hud/OverlayParts.h"
#include "classes/layers/HVLayer.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/MissionManager.h"

namespace halvane {
namespace {

constexpr int kTouchPriority = -127;  // just behind the choice menu
constexpr int kTagSpeaker = 153;
constexpr int kTagChoiceMenu = 154;
constexpr int kTagTextPanel = 155;
constexpr int kZDimLayer = 1;
constexpr int kZChoiceMenu = 2;
constexpr int kTextDepth = 700;
constexpr const char* kPageSound = "left_right_arrow";

constexpr float kTextMargin = 20;
// The page stands on a dark panel, so that it reads over any speaker (the choices have the dimmed screen under them);
// its edge lies inside the margin.
constexpr const char* kTextPanelPicture = "hail_text_panel.png";
constexpr float kTextPanelPadding = 8;
constexpr int kChoiceDimAlpha = 128;
// As fractions of the window, from its centre.
constexpr float kChoiceWidth = 0.95f;
constexpr float kChoiceX = -0.47916666f;
constexpr float kChoiceStep = -60.0f / 320;

constexpr double kZombieWaitSeconds = 1;
constexpr float kZombieRestSeconds = 0.2f;

/// One of the two sizes in which backgrounds come, and how much a speaker is enlarged to match it.
struct PictureSet {
    const char* nameFormat;
    Size size;
    float speakerFactor;
};
constexpr PictureSet kLargePictures{"%s.png", {1024, 768}, 8};
// 8 x 480 / 1024 = 3.75, so a speaker takes up the same share of the background's width in both
// sets.
constexpr PictureSet kSmallPictures{"%s_480.png", {480, 320}, 3.75f};

// Rounds up, so that a covering picture leaves no gap at the edge: 2.13 becomes 2.2.
float upToTenth(float value) {
    return std::ceil(value * 10) / 10;
}

void dropFromCaches(const Texture* texture) {
    // The frames have to go as well, for they hold the texture and would keep it in memory.
    SpriteFrameCache::shared().removeSpriteFramesFromTexture(texture);
    TextureCache::shared().removeTexture(texture);
}

/// A 16-bit picture that only the sprite holds, so that it goes when the sprite does.
Sprite* loadBackground(const std::string& picture) {
    Texture::setDefaultPixelFormat(PixelFormat::RGB565);
    Sprite* sprite = CreateWithSpriteFrameNameOrFile(picture);
    // The default holds for all later loads, so it is changed back before the null check: RGB565
    // has no alpha, and a missing picture must not leave it on.
    Texture::setDefaultPixelFormat(PixelFormat::RGBA4444);
    if (!sprite) return nullptr;
    sprite->getTexture()->setAntiAliased(true);
    dropFromCaches(sprite->getTexture());
    return sprite;
}

/// From the registered description and whichever of its frames are loaded; null when there are none.
Animation* buildUncachedAnimation(const std::string& name) {
    const auto& configs = AssetManager::sharedManager()->getAnimationConfigs();
    const auto config = configs.find(name);
    if (config == configs.end()) return nullptr;

    std::vector<Ref<SpriteFrame>> frames;
    for (const std::string& number : componentsSeparatedByString(config->second["frames"].asString(), ",")) {
        const std::string frameName = formatText(config->second["format"].asString(), intValue(number));
        if (SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName)) frames.emplace_back(frame);
    }
    return frames.empty() ? nullptr : Animation::create(std::move(frames), AnimationCache::kDefaultDelay);
}

}  // namespace

Scene* HailOverlay::scene() {
    return sceneWithScreen(create());
}

bool HailOverlay::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

void HailOverlay::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    // On a return from a covering scene the hail goes on at its page instead of starting again.
    if (!speakerNode_) setup();
}

void HailOverlay::cleanup() {
    // A cached animation holds its frames, and they their texture.
    for (const std::string& name : loadedAnimations_) AnimationCache::shared().removeAnimationByName(name);
    for (const Texture* texture : loadedTextures_) dropFromCaches(texture);
    loadedAnimations_.clear();
    loadedTextures_.clear();
    Layer::cleanup();
}

void HailOverlay::setup() {
    progress_ = {};
    idleAnim_ = greetAnim_ = talkAnim_ = nullptr;
    background_ = infoDict_["background"].asString("hail_antorian_bg.png");
    speaker_ = infoDict_["speaker"].asString("antorian");
    messages_ = infoDict_["msgs"].asStrings();
    choices_ = infoDict_["choices"];
    setupPictures();

    if (speaker_ == "zombie") {
        progress_.zombieMode = true;
        progress_.zombieTimer = kZombieWaitSeconds;
        runIdleAnimation();
        return;
    }
    greetAnim_ = animationForHail(formatText("%s_hail_greeting", speaker_));
    // The greeting plays once per overlay, so a hail chained after it starts with its text. If a
    // speaker has no greeting, it stays pending for the next one.
    if (greetingPending_ && greetAnim_) {
        greetingPending_ = false;
        playOnSpeaker(sequence(animate(greetAnim_), call([this] { finishedGreeting(); })));
    } else {
        showNextMessage();
    }
}

void HailOverlay::setupPictures() {
    const PictureSet& set = usesLargePictures() ? kLargePictures : kSmallPictures;
    const Size pixels = winSize() * contentScale();
    // For small pictures on 1440 x 640 pixels these are 3 and 2: the scale is then 2 for vocar and
    // 3 for the others, whose speakers get 3.75 x 3 = 11.25, rounded up to 11.3.
    const float across = pixels.width / set.size.width;
    const float down = pixels.height / set.size.height;
    // That speaker's picture must be seen whole; the others cover the screen.
    const float scale = upToTenth(speaker_ == "vocar" ? std::min(across, down) : std::max(across, down));

    if (KVDevice::sharedInstance()->getIsHighMem() ||
        KeyValueStore::shared().get("ForceLoadHailBackgrounds").asBool()) {
        // The set's format needs the bare name: hail_antorian_bg.png becomes
        // hail_antorian_bg_480.png in the small set.
        const std::string base = KVExtensions::stringByDeletingPathExtension(background_);
        if (Sprite* background = loadBackground(formatText(set.nameFormat, base))) {
            background->setPosition(winCenter());
            background->setScale(scale);
            addChild(background);
        }
    }
    speakerNode_ = Sprite::create();
    speakerNode_->setPosition(winCenter());
    speakerNode_->setScale(upToTenth(set.speakerFactor * scale));
    addChild(speakerNode_, 0, kTagSpeaker);
}

Animation* HailOverlay::animationForHail(const std::string& name) {
    // The sheet's frames must be registered before the animation is looked up, because
    // buildUncachedAnimation finds only loaded ones. A sheet is noted once, so its plist is read
    // only the first time and cleanup can drop it.
    Texture* sheet = TextureCache::shared().addImage(formatText("hails_%s.png", speaker_));
    if (sheet && std::find(loadedTextures_.begin(), loadedTextures_.end(), sheet) == loadedTextures_.end()) {
        SpriteFrameCache::shared().addSpriteFramesWithFile(formatText("hails_%s.plist", speaker_), sheet);
        loadedTextures_.emplace_back(sheet);
    }
    loadedAnimations_.insert(name);
    Animation* animation = AssetManager::sharedManager()->animationByName(name);
    return animation ? animation : buildUncachedAnimation(name);
}

void HailOverlay::playOnSpeaker(Action* action) {
    // Otherwise the old loop would go on setting frames too. This also cancels the closing call of
    // a sequence that has not ended.
    speakerNode_->stopAllActions();
    speakerNode_->runAction(action);
}

void HailOverlay::loopOnSpeaker(Ref<Animation>& stored, const char* nameFormat) {
    if (!stored) stored = animationForHail(formatText(nameFormat, speaker_));
    if (stored) playOnSpeaker(repeatForever(animate(stored)));
}

void HailOverlay::finishedGreeting() {
    // Idling comes first as the fallback: showNextMessage replaces it only if the speaker has a
    // talking animation.
    runIdleAnimation();
    showNextMessage();
}

void HailOverlay::update(float dt) {
    if (progress_.zombieMode) {
        updateZombie(dt);
    } else if (progress_.textLabel && !progress_.messageComplete) {
        // The page is complete at the first letter's time after its last.
        if (progress_.typewriter.update(dt)) completeMessage();
    }
}

void HailOverlay::updateZombie(float dt) {
    if (progress_.zombieTimer <= 0) return;
    // Stops at exactly 0, where the check above returns, so later frames do not start the action
    // again.
    progress_.zombieTimer = std::max(progress_.zombieTimer - dt, 0.0);
    if (progress_.zombieTimer > 0) return;

    if (Animation* action = animationForHail("zombie_hail_action")) {
        playOnSpeaker(sequence(animate(action), callAfter(kZombieRestSeconds, [this] { zombieAnimComplete(); })));
    } else {
        zombieAnimComplete();
    }
}

void HailOverlay::showNextMessage() {
    ++progress_.pageIndex;
    // Past the last page dialogCompleted goes on to the choices or the end.
    if (!hasPageLeft()) {
        dialogCompleted();
        return;
    }

    const float margin = kTextMargin * largeFactor();
    BitmapLabel* label =
        BitmapLabel::create(messages_[progress_.pageIndex], fonts::kMediumShadow, winSize().width - 2 * margin);
    label->setAnchorPoint({0, 1});
    label->setPosition({margin, winSize().height - margin});
    label->setVertexZ(kTextDepth);
    label->setScale(largeScale());
    addChild(label, kTextDepth);

    if (progress_.textLabel) progress_.textLabel->removeFromParent();
    progress_.textLabel = label;
    placeTextPanel(label);
    progress_.typewriter.start(label);
    progress_.messageComplete = false;
    loopOnSpeaker(talkAnim_, "%s_hail_talking");
    playSound(kPageSound);
}

// Also the way to take the panel away: a null label removes the old one and adds none.
void HailOverlay::placeTextPanel(const BitmapLabel* label) {
    removeChildByTag(kTagTextPanel);
    NineSliceSprite* panel = label ? NineSliceSprite::create(kTextPanelPicture) : nullptr;
    if (!panel) return;
    const float scale = largeScale();
    const float padding = kTextPanelPadding * largeFactor();
    const Size text = label->getContentSize() * label->getScale();
    // The panel is scaled itself, so its size is divided by the scale: a 200 x 30 text at scale 2
    // with padding 16 covers 400 x 60, and the panel is 216 x 46, shown as 432 x 92.
    panel->setContentSize({(text.width + 2 * padding) / scale, (text.height + 2 * padding) / scale});
    panel->setScale(scale);
    panel->setAnchorPoint({0, 1});
    panel->setPosition(label->getPosition() + Point(-padding, padding));
    panel->setVertexZ(kTextDepth - 1);
    addChild(panel, kTextDepth - 1, kTagTextPanel);
}

void HailOverlay::completeMessage() {
    progress_.typewriter.finish();
    progress_.messageComplete = true;
    runIdleAnimation();
}

void HailOverlay::advanceOverlay() {
    // A tap during the greeting or before the first letter is ignored, as is one while the choices
    // wait for an item.
    const bool hasSpoken = progress_.messageComplete || progress_.typewriter.getLetterIndex() > 0;
    if (hasSpoken && !progress_.choicesShown && !progress_.closed) dialogCompleted();
}

void HailOverlay::dialogCompleted() {
    // The first tap on a page still being typed only completes its text; the next one turns it.
    if (progress_.typewriter.isTyping()) {
        completeMessage();
        return;
    }
    if (hasPageLeft()) {
        showNextMessage();
        playSound(kPageSound);
        return;
    }
    if (!choices_.items().empty() && progress_.textLabel) {
        progress_.textLabel->setString("");
        progress_.textLabel->setVisible(false);
        placeTextPanel(nullptr);
        showChoices();
        playSound(kPageSound);
        return;
    }

    MissionManager* missions = MissionManager::sharedManager();
    const Value event = missions->currentEvent();
    // The jump must come before the search below, which goes on from the label.
    if (event["type"].asString() == "goto") missions->gotoLabelWithName(event["label"].asString());
    if (checkHailNextEvent()) return;

    if (progress_.textLabel) progress_.textLabel->removeFromParent();
    placeTextPanel(nullptr);
    playSound(kPageSound);
    closeDialog();
}

void HailOverlay::showChoices() {
    addChild(makeDimLayer(kChoiceDimAlpha), kZDimLayer);
    Menu* menu = getChildByTag<Menu>(kTagChoiceMenu);
    if (!menu) {
        menu = Menu::create();
        addChild(menu, kZChoiceMenu, kTagChoiceMenu);
    }
    menu->removeAllChildren();

    const float width = kChoiceWidth * winSize().width / largeScale();
    for (std::size_t index = 0; index < choices_.size(); ++index) {
        MenuItemSprite* item = makeChoiceItem(choices_.at(index), fonts::kMediumShadow, width, largeScale(),
                                              [this](Node* chosen) { menuOptionSelected(chosen); });
        // Each item sits 60/320 of the window's height below the one before: on a window 320 high
        // the third is 120 below the centre.
        item->setPosition(winSize().at(kChoiceX, kChoiceStep * static_cast<float>(index)));
        addChoiceItem(menu, item, index);
        progress_.choicesShown = true;
    }
}

std::vector<MenuItem*> HailOverlay::getChoiceItems() const {
    return itemsOfMenu(getChildByTag<Menu>(kTagChoiceMenu));
}

void HailOverlay::menuOptionSelected(Node* item) {
    playSound(kPageSound);
    if (const Value choice = choices_.at(static_cast<std::size_t>(item->getTag()))) {
        MissionManager::sharedManager()->gotoLabelWithName(choice["goto"].asString());
        if (checkHailNextEvent()) return;
    }
    progress_.choicesShown = false;
    closeDialog();
}

bool HailOverlay::checkHailNextEvent() {
    // A hail is chained only if it says that spawn_tab is false; without the key, the default of
    // true rules it out.
    const Value event = MissionManager::sharedManager()->chainToNextEvent(
        [](const Value& next) { return next["type"].asString() == "hail" && !next["spawn_tab"].asBool(true); });
    if (!event) return false;
    infoDict_ = event;
    // Clears the old speaker, text, panel and choices, which setup does not remove itself.
    removeAllChildren();
    setup();
    return true;
}

void HailOverlay::closeDialog() {
    // A second call would pop whatever scene lies beneath.
    if (progress_.closed) return;
    progress_.closed = true;
    unscheduleUpdate();
    // First, so that a scene which the delegate pushes is not the one that goes.
    Director::shared().popScene();
    // The delegate is cleared before it is called, so it hears of the end once.
    if (HailOverlayDelegate* delegate = std::exchange(delegate_, nullptr)) delegate->didCloseHailOverlay(this);
}

void HailOverlay::registerWithTouchDispatcher() {
    registerTargeted(kTouchPriority);
}

void HailOverlay::touchEnded(Touch* /*touch*/) {
    logDebug("[hail] touch ended");
    advanceOverlay();
}

// Any key counts as a tap and is reported as handled, even when advanceOverlay ignores it.
bool HailOverlay::keypadDown(int keyCode) {
    logDebug("[HailOverlay] Key with keycode %d pressed", keyCode);
    advanceOverlay();
    return true;
}

}  // namespace halvane
