/// The saved games, to load one or to save into a slot. It shows what each holds, and asks before overwriting.
#pragma once

#include "classes/KVDevice.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class SaveLoadMenu : public LayoutScreen, public DialogOverlayDelegate {
public:
    static SaveLoadMenu* create() { return createWithLoad(true); }
    static SaveLoadMenu* createWithLoad(bool loadMode);
    static Scene* sceneWithLoad(bool loadMode) { return sceneWithScreen(createWithLoad(loadMode)); }
    bool initWithLoad(bool loadMode);
    void onEnter() override;

    /// Reads the slots afresh and selects the newest.
    void resetMenu();
    /// Shows the selected slot.
    void updateMenu();
    void menuAction(Node* slotItem);
    void toggleCloudSaves();
    void accept(Node* sender) override;
    void decline(Node* sender) override;
    bool keypadDown(int keyCode) override;
    virtual void saveGameInSlot(int slot);
    void dialogDidClose(DialogOverlay* dialog) override;

    /// "hh:mm:ss", without the whole days.
    static std::string dateStringFromSeconds(double seconds);
    /// How long ago something was, in words.
    static std::string relativeStringFromSeconds(double seconds);

    bool isLoadMode() const { return loadMode_; }
    int getSelectedSlot() const { return selectedSlot_; }
    MenuItem* getSlotItem(int slot) const { return slotItems_.at(slot); }
    bool isAskingToOverwrite() const { return confirmLayer_ && confirmLayer_->isVisible(); }

private:
    enum { kShip, kCaptain, kLocation, kElapsed, kLastPlayed, kDetailCount };
    struct Detail {
        Ref<BitmapLabel> caption;
        Ref<BitmapLabel> value;
    };

    void bindLayout();
    void scaleLayout();
    void resetSlotItem(int slot);
    void markAutosaveItem();
    void highlightSelectedSlot();
    /// Answers the title's prefix.
    std::string updateCloudSwitch();
    void showDetails(const Value& savedGame);
    void askToOverwrite(const Value& state);
    void dropQuestion();

    bool loadMode_ = true;
    bool closed_ = false;  // a load has started, or the notice of a save has closed
    int selectedSlot_ = 0;
    Weak<Node> notice_;

    std::array<Ref<MenuItemSprite>, KVDevice::kSlotCount> slotItems_;
    std::array<Detail, kDetailCount> details_;
    Ref<MenuItemSprite> cloudItem_;
    Ref<Node> infoNode_;
    Ref<Sprite> detailsSprite_;
    Ref<Sprite> bodySprite_;
    Ref<Sprite> headSprite_;
    Ref<BitmapLabel> titleLabel_;
    Ref<BitmapLabel> noSaveDataLabel_;
    Ref<Node> confirmLayer_;
    Ref<Sprite> confirmSprite_;
    Ref<BitmapLabel> confirmWhiteLabel_;
    Ref<BitmapLabel> confirmYellowLabel_;
};

using SaveLoadMenuLoader = ScreenLoader<SaveLoadMenu>;

}  // namespace halvane
