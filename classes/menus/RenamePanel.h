/// The stage in which the player types a new name for the ship or a crew member: the screen dims behind a text box.
/// The screen's own accept and decline buttons end it:
///
///     renameOverlay_ = RenamePanel::createForCrew(crew->fullName());
///     renameOverlay_->openOver(this);
///     ...
///     if (isOpen(renameOverlay_)) { use(renameOverlay_->getText()); renameOverlay_->close(); }
#pragma once

#include "classes/ScreenMetrics.h"

namespace halvane {

class HVLayer;

// In characters.
inline constexpr std::size_t kLongestCrewName = 20;
inline constexpr std::size_t kLongestShipName = 14;

/// The ship names that the dice offer.
std::vector<std::string> readShipNames();
/// The empty text for an empty list.
std::string randomName(const std::vector<std::string>& names);
/// Hides a layout's name label, and adds to the screen a text box that fills the label's frame (its parent).
/// Null without the label.
TextBox* replaceLabelWithNameBox(Node* screen, Label* label, const std::string& placeholder, std::size_t maxLength);

class RenamePanel : public Layer {
public:
    static constexpr int kBoxTouchPriority = -4095;

    static RenamePanel* createForCrew(const std::string& name, int boxTouchPriority = kBoxTouchPriority);
    /// Starts from the ship's name, and has a dice button at the frame's right end.
    static RenamePanel* createForShip(float frameScale, float diceScale);
    bool init() override { return false; }
    bool init(const std::string& name, std::size_t maxLength, float frameScale);

    /// Adds the panel to the screen, raises the keyboard, shows both of the screen's buttons and plays the sound.
    void openOver(HVLayer* screen, int zOrder = 0);
    /// Takes the panel off its screen, where decline is then shown and accept hidden.
    void close();

    const std::string& getText() const { return box_->getText(); }
    /// Null without its picture.
    Sprite* getNameFrame() const { return frame_; }
    void randomizeShipName();
    /// Gives the text to the ship and its status display. False, with nothing changed, for an empty text.
    bool applyShipName() const;

private:
    void addDice(float scale);

    Ref<Sprite> frame_;
    Ref<TextBox> box_;
    std::vector<std::string> shipNames_;
};

/// Whether an overlay exists and lies on a screen.
inline bool isOpen(const Node* overlay) {
    return overlay && overlay->getParent();
}

}  // namespace halvane
