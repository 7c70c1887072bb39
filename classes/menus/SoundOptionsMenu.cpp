/*
 * The sliders and switches write straight into HVGlobals and save after each change, so there is
 * no pending state to confirm. A switch is known by its tag: menuAction uses it to find the row of
 * kToggles and flip the setting behind it, and updateUI then sets the pictures from the settings,
 * never the reverse. The sliders are told apart by their tags in the same way.
 */
#include "classes/menus/SoundOptionsMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

constexpr int kTagMusicToggle = 0;
// The order matters: the first two rows are placed beside the sliders by index, the rest fill the
// grid. Tags may have gaps but must differ, since menuAction flips each row that matches and
// togglesByTag_ keeps one toggle per tag. The table is const, yet its flags can be flipped because
// they are references.
const ToggleItemInfo kToggles[] = {
    {kTagMusicToggle, "Music", HVGlobals::MusicEnabled},
    {1, "Sound", HVGlobals::SoundEnabled},
    {3, "Pause on Select Crew", HVGlobals::CrewSelectPauseGame},
    {4, "Double Tap Zoom", HVGlobals::DoubleTapZoomEnabled},
    {5, "Death Animations", HVGlobals::GoreEnabled},
    {6, "Keep Name When Hiring", HVGlobals::KeepNameWhenHire},
    {7, "Auto Assign if Idle 30 sec", HVGlobals::AutoAssignEnabled},
    {8, "Auto Return if Idle 30 sec", HVGlobals::AutoReturnEnabled},
};

// Places in the design space. The first two switches stand beside their sliders, the others in a grid.
constexpr Point kVolumeLabels[] = {{104, 265}, {104, 220}};
constexpr Point kFirstGridLabel{40, 170};
constexpr std::size_t kColumns = 3;
constexpr float kGridWidth = 440;
constexpr float kRowPitch = 42;
constexpr float kGap = 3;

// Of the window: the sliders stand right of the two labels above the grid.
constexpr float kSliderX = 2.0f / 3;
constexpr float kMusicSliderHeight = 0.821875f;
constexpr float kSoundSliderHeight = 0.68125f;

// A thumb let go near the left end counts as silence: 0.05 is stored as 0, while 0.1 is kept.
constexpr float kSilentBelow = 0.1f;
constexpr const char* kOffPicture = "button_checkbox_inactive.png";
constexpr const char* kOnPicture = "button_checkbox_on.png";

}  // namespace

bool SoundOptionsMenu::init() {
    if (!LayoutScreen::init()) return false;
    bindSelectors({{"menuAction:", [this](Node* sender) { menuAction(sender); }}});
    addCoveringBackground(this);
    addLabel(this, formatText("%s | %s", HVGlobals::BuildVersionString, HVGlobals::AnalyticsStoreName), fonts::kMedium,
             versionLineCorner(), largeScale(), {1, 1});

    addSlider(kTagMusicSlider, kMusicSliderHeight, HVGlobals::MusicVolume);
    addSlider(kTagSoundSlider, kSoundSliderHeight, HVGlobals::SoundVolume);
    addToggles();
    // This needs the toggles made just above, because it looks them up by tag and uses them
    // without a test.
    updateUI();
    showAccept(false);
    return true;
}

void SoundOptionsMenu::addSlider(int tag, float height, float value) {
    Slider* slider = Slider::create("slider-base-01.png", "slider-base-01.png", "slider-thumb-01.png");
    // A slider that could not be made is left out, and the rest of the screen still opens.
    if (!slider) return;
    slider->setScale(uiScale());
    slider->setRange(0, 1);
    slider->setValue(value);
    slider->setPosition(winSize().at(kSliderX, height));
    slider->setOnRelease([this](Slider* released) { sliderTouchUp(released); });
    addChild(slider, 0, tag);
}

// The off picture has to come first, as updateUI selects index 0 for off and 1 for on.
MenuItemToggle* SoundOptionsMenu::makeToggle() {
    return MenuItemToggle::create({MenuItemSprite::createWithPictures(kOffPicture, kOffPicture, nullptr),
                                   MenuItemSprite::createWithPictures(kOnPicture, kOnPicture, nullptr)},
                                  [this](Node* sender) { menuAction(sender); });
}

void SoundOptionsMenu::addToggles() {
    Menu* menu = Menu::create();
    menu->setPosition({0, 0});
    for (std::size_t row = 0; row < std::size(kToggles); ++row) {
        MenuItemToggle* toggle = makeToggle();
        const float pictureWidth = toggle->getContentSize().width;
        const float boxWidth = pictureWidth + kGap;
        // Three checkboxes with their gaps are taken from the grid's width and the rest is shared
        // among the texts. A picture 37 wide makes a box of 40, leaves 320 for text and gives each
        // label about 109.7, gap included.
        const float textRoom = kGridWidth - kColumns * boxWidth;
        const float textWidth = textRoom / kColumns + kGap;
        logDebug("room for text: %f, column: %f, checkbox: %f", textRoom, textWidth, pictureWidth);

        const bool besideSlider = row < std::size(kVolumeLabels);
        const auto inGrid = [&](std::size_t cell) {
            const Point place(cell % kColumns, cell / kColumns);
            return kFirstGridLabel + Point(place.x * (boxWidth + textWidth + kGap), -place.y * kRowPitch);
        };
        const Point place = besideSlider ? kVolumeLabels[row] : inGrid(row - std::size(kVolumeLabels));
        BitmapLabel* label =
            addLabel(this, kToggles[row].title, besideSlider ? fonts::kMediumShadow : fonts::kSmallShadow,
                     fromDesignFrame(place), std::max(uiScale(), 1.0f), {0, 0.5f});
        // The width was worked out in design units, so it is turned into the same share of the
        // real window.
        label->setWidth(textWidth / kDesignSize.width * winSize().width);
        label->setTag(kToggles[row].tag);

        // The toggle hangs from its right edge and the label from its left, so the toggle ends
        // kGap before the text whatever its own width.
        toggle->setAnchorPoint({1, 0.5f});
        toggle->setPosition(fromDesignFrame(place - Point(kGap, 0)));
        toggle->setScale(uiScale() / 2);
        menu->addChild(toggle, 0, kToggles[row].tag);
        togglesByTag_[kToggles[row].tag] = toggle;
    }
    addChild(menu);
}

void SoundOptionsMenu::updateUI() {
    for (const ToggleItemInfo& row : kToggles) togglesByTag_[row.tag]->setSelectedIndex(row.flag ? 1 : 0);
}

void SoundOptionsMenu::menuAction(Node* toggle) {
    for (const ToggleItemInfo& row : kToggles) {
        if (row.tag == toggle->getTag()) row.flag = !row.flag;
    }
    if (toggle->getTag() == kTagMusicToggle) {
        AVManager* audio = AVManager::sharedManager();
        if (!HVGlobals::MusicEnabled || audio->isBackgroundMusicPlaying()) {
            audio->pauseBackgroundMusic();
        } else {
            audio->resumeBackgroundMusic();
        }
    }
    // The flag has already been flipped, so this sound is played under the new setting.
    playSound("ui_crew_select");
    HVGlobals::save();
    updateUI();
}

void SoundOptionsMenu::sliderTouchUp(Slider* slider) {
    const float volume = slider->getValue() < kSilentBelow ? 0 : std::min(slider->getValue(), 1.0f);
    AVManager* audio = AVManager::sharedManager();
    if (slider->getTag() == kTagMusicSlider) {
        HVGlobals::MusicVolume = volume;
        // Music that is not playing is left alone; its new volume is only stored.
        if (audio->isBackgroundMusicPlaying()) audio->setBackgroundMusicVolume(volume);
    } else {
        HVGlobals::SoundVolume = volume;
    }
    // Saving has to come before SoundEnabled is forced on below, or the borrowed value would be
    // stored as the player's choice.
    HVGlobals::save();

    // The new volume is to be heard even with effects switched off.
    const bool soundEnabled = std::exchange(HVGlobals::SoundEnabled, true);
    playSound("ui_crew_select");
    // Nothing may return between the exchange and this line, or effects would stay switched on.
    HVGlobals::SoundEnabled = soundEnabled;
}

void SoundOptionsMenu::accept(Node* sender) {
    LayoutScreen::accept(sender);
    // Each change was saved when it was made, so reading the settings back loses none of them.
    HVGlobals::load();
    dismiss();
}

void SoundOptionsMenu::decline(Node* sender) {
    LayoutScreen::decline(sender);
    HVGlobals::save();
    dismiss();
}

}  // namespace halvane
