/// The settings: two volume sliders and a switch for each of the rest. Every change is stored at once.
#pragma once

#include "classes/menus/LayoutScreen.h"

namespace halvane {

/// One switch, and the setting that it flips.
struct ToggleItemInfo {
    int tag;
    const char* title;
    bool& flag;
};

class SoundOptionsMenu : public LayoutScreen {
public:
    static constexpr int kTagMusicSlider = 1111;
    static constexpr int kTagSoundSlider = 1112;

    static SoundOptionsMenu* create() { return makeInitialised<SoundOptionsMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;

    void menuAction(Node* toggle);
    void sliderTouchUp(Slider* slider);
    void updateUI();
    /// Only a key gets here.
    void accept(Node* sender) override;
    void decline(Node* sender) override;

    MenuItemToggle* getToggle(int tag) const { return togglesByTag_.at(tag); }

    // Held for callers; the screen reads the settings themselves.
    bool getMusicEnabled() const { return musicEnabled_; }
    void setMusicEnabled(bool enabled) { musicEnabled_ = enabled; }
    bool getSoundEnabled() const { return soundEnabled_; }
    void setSoundEnabled(bool enabled) { soundEnabled_ = enabled; }

private:
    void addSlider(int tag, float height, float value);
    void addToggles();
    MenuItemToggle* makeToggle();

    std::map<int, Ref<MenuItemToggle>> togglesByTag_;
    bool musicEnabled_ = false;
    bool soundEnabled_ = false;
};

}  // namespace halvane
