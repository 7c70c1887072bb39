/// The screen on which the player picks the ship's model and paint, and names it. The difficulty decides its size.
/// It is also the first screen of the next level, where it starts from the finished game's ship.
#pragma once

#include "classes/GameTypes.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class ShipBuilderMenu : public LayoutScreen, public TextBoxDelegate {
public:
    static ShipBuilderMenu* create() { return makeInitialised<ShipBuilderMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    // These two step through the paint schemes.
    void prevItem(Node* sender) override;
    void nextItem(Node* sender) override;
    void prevModel() { stepModel(-1); }
    void nextModel() { stepModel(1); }
    void randomName();
    void updateMenu();
    void editBoxReturn(TextBox* /*box*/) override {}

    /// Whether accept goes on into the game; if not, it only stores the choices, and decline does nothing.
    bool getLoadGameAfter() const { return loadGameAfter_; }
    void setLoadGameAfter(bool load) { loadGameAfter_ = load; }
    ShipSize getShipSize() const { return shipSize_; }
    void setShipSize(ShipSize size) { shipSize_ = size; }
    int getShipModel() const { return shipModel_; }
    void setShipModel(int model) { shipModel_ = model; }
    int getShipType() const { return shipType_; }
    void setShipType(int type) { shipType_ = type; }
    const std::string& getShipName() const { return shipName_; }
    void setShipName(std::string name) { shipName_ = std::move(name); }

    // Held for the opener; the screen reads none of these.
    Object* getDelegate() const { return delegate_; }
    void setDelegate(Object* delegate) { delegate_ = delegate; }
    bool getShowKeyboardImmediately() const { return showKeyboardImmediately_; }
    void setShowKeyboardImmediately(bool show) { showKeyboardImmediately_ = show; }
    bool getLoadGameWithTransfer() const { return loadGameWithTransfer_; }
    void setLoadGameWithTransfer(bool load) { loadGameWithTransfer_ = load; }

private:
    void bindLayout();
    void stepType(int by);
    void stepModel(int by);
    void continueToGame();

    Weak<Object> delegate_;
    bool showKeyboardImmediately_ = true;
    bool loadGameAfter_ = true;
    bool loadGameWithTransfer_ = false;
    ShipSize shipSize_ = kShipSizeSmall;
    int shipModel_ = 1;
    int shipType_ = 0;
    std::string shipName_;
    std::vector<std::string> shipNames_;
    Ref<TextBox> nameBox_;

    Ref<MenuItem> nextItem_;
    Ref<MenuItem> prevItem_;
    Ref<MenuItem> nextModelItem_;
    Ref<MenuItem> prevModelItem_;
    Ref<MenuItem> randomNameItem_;
    Ref<Node> shipDescription_;
    Ref<BitmapLabel> nameLabel_;
    Ref<BitmapLabel> descriptionLabel_;
    Ref<Sprite> shipSprite_;
};

using ShipBuilderMenuLoader = ScreenLoader<ShipBuilderMenu>;

}  // namespace halvane
