/*
 * Plays the splashes, then loads shared assets in small pieces so that the progress bar can move
 * between frames. onEnter() starts the splashes, and the last one calls setup(), which builds the
 * bar, fills the lists and adds up their weights. After the background's fade, update() handles a
 * piece of the current phase each frame, with one index and one weight count shared by the phases.
 * The lists and the total must be complete before the first update(), and the textures must come
 * before the sheets that look them up.
 */
#include "classes/layers/LoadingLayer.h"

#include "classes/CrewLooks.h"
#include "classes/layers/ScreenParts.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"

namespace halvane {

namespace {

constexpr std::array kSheets{"aliens",   "crew_body",       "crew_head_female", "crew_head_male", "fx",
                             "ui_icons", "menus_minigames", "sentry",           "room__base"};
constexpr std::array kTilesets{"tileset-floors", "tileset-meta", "tileset-walls-base", "tileset-walls-heavy-damage",
                               "tileset-walls-med-damage"};
constexpr std::array kRoomSheets{"room_bridge",  "room_engine", "room_sentry", "room_machinegun",
                                 "room_lab",     "room_dodge",  "room_armory", "room_laser",
                                 "room_medical", "room_shield", "room_torpedo"};
constexpr const char* kTitleMusic = "skyward.mp3";

// Shares of the progress bar; an animation and the music weigh 1.
constexpr std::size_t kTextureWeight = 500;
// One texture moves the bar as far as 50 sheets or 500 animations.
constexpr std::size_t kSheetWeight = 10;

constexpr std::size_t kAnimationsPerFrame = 149;
constexpr unsigned kProgressPictureCount = 5;
constexpr float kBackgroundFadeSeconds = 0.3f;

// preloadTextures() and preloadSpriteFrames() each ask this, and the answers have to agree, or
// room sheets are listed without their textures.
bool loadsRoomAnimations() {
    return KVDevice::sharedInstance()->getIsHighMem() ||
           KeyValueStore::shared().get("ForceLoadRoomAnimations").asBool();
}

}  // namespace

void LoadingLayer::onEnter() {
    HVLayer::onEnter();
    preloadIntros();
    startBrightkeelPresents();
    showAccept(false);
    showDecline(false);
}

void LoadingLayer::setup() {
    if (Sprite* background = addCoveringBackground(this)) {
        background->setOpacity(0);
        background->runAction(sequence(fadeIn(kBackgroundFadeSeconds), call([this] { scheduleUpdate(); })));
    } else {
        // Without its picture the screen still loads, after the same wait.
        runAction(callAfter(kBackgroundFadeSeconds, [this] { scheduleUpdate(); }));
    }
    // Still runs before the first update(), as the scheduling above waits for the fade.
    setupProgress();
    preload();
}

void LoadingLayer::setupProgress() {
    const std::string picture = formatText("loading_%d.png", randomBelow(kProgressPictureCount) + 1);
    progressBar_ = ProgressBar::create(Sprite::create(picture));
    if (!progressBar_) return;
    // With the change rate below, the bar fills from the left edge to the right at full height.
    progressBar_->setMidpoint({0, 1});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setPosition(winCenter());
    progressBar_->setPercentage(0);
    progressBar_->setScale(exactScale());
    addChild(progressBar_);
}

// Meant to run once per layer: the lists are replaced but the weights are added, so a second run
// would raise the total beyond what update() can reach.
void LoadingLayer::preload() {
    preloadTextures();
    preloadSpriteFrames();
    preloadAnimations();
    preloadSoundFX();
    preloadMusic();
    preloadMainMenu();
}

void LoadingLayer::preloadTextures() {
    textures_.assign(kSheets.begin(), kSheets.end());
    textures_.insert(textures_.end(), kTilesets.begin(), kTilesets.end());
    if (loadsRoomAnimations()) textures_.insert(textures_.end(), kRoomSheets.begin(), kRoomSheets.end());
    for (std::string& name : textures_) name += ".png";
    // Without the room sheets, 9 sheets and 5 tilesets make 14 files, a weight of 7000; the 11
    // room sheets raise it to 12500.
    totalWeight_ += kTextureWeight * textures_.size();
}

void LoadingLayer::preloadSpriteFrames() {
    spriteFrames_.assign(kSheets.begin(), kSheets.end());
    if (loadsRoomAnimations()) spriteFrames_.insert(spriteFrames_.end(), kRoomSheets.begin(), kRoomSheets.end());
    totalWeight_ += kSheetWeight * spriteFrames_.size();
}

void LoadingLayer::preloadAnimations() {
    const Value table = loadPropertyList("animations.plist");
    // Without the main table the sentry and crew animations are left out too, and the phase passes
    // in one frame with nothing to do.
    if (!table.isDict()) return;
    animations_ = table["animations"].items();
    loadSentryAnimationFromFile();
    loadCrewAnimationsFromFile();
    totalWeight_ += animations_.size();
}

void LoadingLayer::loadSentryAnimationFromFile() {
    addActionAnimations("sentry", loadPropertyList("actions_sentry.plist")["actions"]);
}

void LoadingLayer::loadCrewAnimationsFromFile() {
    const auto addGender = [this](const char* gender, const std::vector<std::string>& headStyles) {
        // One action list per gender serves all its head styles and body colours, so each prefix
        // gets its own set of entries.
        const Value actions = loadPropertyList(formatText("actions_crew_%s.plist", gender))["actions"];
        for (const std::string& style : headStyles) {
            addActionAnimations(formatText("human_head_%s_%s", gender, style), actions);
        }
        for (const char* color : kBodyColors) {
            addActionAnimations(formatText("human_body_%s_%s", gender, color), actions);
        }
    };
    addGender("female", femaleHeadStyles());
    addGender("male", maleHeadStyles());
}

void LoadingLayer::addActionAnimations(const std::string& prefix, const Value& actions) {
    for (const Value& action : actions.items()) {
        if (!action.has("name") || !action.has("format") || !action.has("frames")) continue;
        // The doubled percent sign leaves a %03d in the result for the frame number: prefix
        // "sentry" and format "idle" give "sentry_idle_%03d.png".
        animations_.push_back(Value::dict({
            {"name", formatText("%s_%s", prefix, action["name"].asString())},
            {"format", formatText("%s_%s_%%03d.png", prefix, action["format"].asString())},
            {"frames", action["frames"]},
        }));
    }
}

void LoadingLayer::preloadMusic() {
    ++totalWeight_;
}

void LoadingLayer::update(float /*dt*/) {
    // The sound effects' frame adds a weight that the total does not count, so this follows the music's frame.
    if (totalWeight_ < doneWeight_) {
        // With a total of 7091, music included, the count is 7091 after the sound effects' frame
        // and 7092 after the music's, so the frame after that one gets here.
        GameManager::sharedManager()->setLoadState(kLoadStateNewGame);
        GameManager::sharedManager()->runSceneWithID(kSceneMainMenu);
        // Keeps a further frame from opening the menu again.
        unscheduleUpdate();
        return;
    }
    switch (phase_) {
        case Phase::Textures: updateTextures(); break;
        case Phase::SpriteSheets: updateSpriteFrames(); break;
        case Phase::Animations: updateAnimations(); break;
        case Phase::SoundEffects: updateSoundFX(); break;
        case Phase::Music: updateMusic(); break;
        case Phase::Loaded: break;
    }
    if (progressBar_) {
        // The music alone makes the total at least 1, so this does not divide by zero. With a
        // total of 7091 the first texture gives 7.05, rounded up to 8.
        progressBar_->setPercentage(
            std::ceil(static_cast<float>(doneWeight_ * 100) / static_cast<float>(totalWeight_)));
    }
}

/// Starts the next phase once this one's list of `count` items is done.
void LoadingLayer::moveOnAfter(std::size_t count, Phase next) {
    if (nextItem_ < count) return;
    // The phases share this index, so it has to start over for the next list.
    nextItem_ = 0;
    phase_ = next;
}

void LoadingLayer::updateTextures() {
    if (nextItem_ < textures_.size()) {
        const std::string& file = textures_[nextItem_++];
        if (TextureCache::shared().addImage(file)) AssetManager::sharedManager()->batchNodeWithFile(file);
        // Counted even when the file did not load, or the count would never pass the total.
        doneWeight_ += kTextureWeight;
    }
    moveOnAfter(textures_.size(), Phase::SpriteSheets);
}

void LoadingLayer::updateSpriteFrames() {
    if (nextItem_ < spriteFrames_.size()) {
        const std::string& sheet = spriteFrames_[nextItem_++];
        // The key is the file name that preloadTextures() built. A sheet whose texture is missing
        // is skipped but still counted.
        if (Texture* texture = TextureCache::shared().textureForKey(sheet + ".png")) {
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheet + ".plist", texture);
        }
        doneWeight_ += kSheetWeight;
    }
    moveOnAfter(spriteFrames_.size(), Phase::Animations);
}

void LoadingLayer::updateAnimations() {
    // 300 animations take three frames: 149, 149 and 2.
    const std::size_t end = std::min(nextItem_ + kAnimationsPerFrame, animations_.size());
    for (; nextItem_ < end; ++nextItem_, ++doneWeight_) {
        AssetManager::sharedManager()->addAnimationWithDict(animations_[nextItem_]);
    }
    moveOnAfter(animations_.size(), Phase::SoundEffects);
}

void LoadingLayer::updateSoundFX() {
    // With an empty list this phase takes one frame. A second entry in the list would push the
    // count past the total and end the loading before the music's frame.
    ++nextItem_;
    ++doneWeight_;
    moveOnAfter(soundFx_.size(), Phase::Music);
}

void LoadingLayer::updateMusic() {
    AVManager::sharedManager()->preloadMusic(kTitleMusic);
    ++doneWeight_;
    phase_ = Phase::Loaded;
}

}  // namespace halvane
