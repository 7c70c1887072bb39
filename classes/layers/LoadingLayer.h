/// The first screen of every launch: the publisher's splash, the studio's, then a progress bar behind which the shared
/// textures, sheets, animations and the title music load, a little each frame.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class LoadingLayer : public HVLayer {
public:
    static LoadingLayer* create() { return makeInitialised<LoadingLayer>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }

    void onEnter() override;
    /// One loading step.
    void update(float dt) override;

    // The splashes (LoadingSplashes.cpp), in the order they run.
    void preloadIntros();
    void startBrightkeelPresents();
    void playSoundBrightkeel();
    void endBrightkeelPresents();
    void startMorvathPresents();
    void playSoundMorvath();
    void endMorvathPresents();
    void showLogoBrightkeel();

    // The loading screen, and the lists of what it loads.
    void setup();
    void setupProgress();
    void preload();
    void preloadTextures();
    void preloadSpriteFrames();
    void preloadAnimations();
    void loadSentryAnimationFromFile();
    void loadCrewAnimationsFromFile();
    /// Effects load when first played, and the title screen loads its own pictures.
    void preloadSoundFX() {}
    void preloadMusic();
    void preloadMainMenu() {}

    // A frame's work in each phase.
    void updateTextures();
    void updateSpriteFrames();
    void updateAnimations();
    void updateSoundFX();
    void updateMusic();

    const std::vector<std::string>& getTextures() const { return textures_; }
    void setTextures(std::vector<std::string> files) { textures_ = std::move(files); }
    const std::vector<std::string>& getSpriteFrames() const { return spriteFrames_; }
    void setSpriteFrames(std::vector<std::string> sheets) { spriteFrames_ = std::move(sheets); }
    const std::vector<std::string>& getSoundFx() const { return soundFx_; }
    void setSoundFx(std::vector<std::string> files) { soundFx_ = std::move(files); }
    const std::vector<Value>& getAnimations() const { return animations_; }
    void setAnimations(std::vector<Value> configs) { animations_ = std::move(configs); }

private:
    enum class Phase { Textures, SpriteSheets, Animations, SoundEffects, Music, Loaded };

    Node* addSplashContainer(int tag);
    void addActionAnimations(const std::string& prefix, const Value& actions);
    void moveOnAfter(std::size_t count, Phase next);

    std::string publisherSound_;
    std::string developerSound_;

    std::vector<std::string> textures_;
    std::vector<std::string> spriteFrames_;  // base names
    std::vector<std::string> soundFx_;
    std::vector<Value> animations_;

    Phase phase_ = Phase::Textures;
    std::size_t nextItem_ = 0;  // of the phase's list
    std::size_t doneWeight_ = 0;
    std::size_t totalWeight_ = 0;
    ProgressBar* progressBar_ = nullptr;
};

}  // namespace halvane
