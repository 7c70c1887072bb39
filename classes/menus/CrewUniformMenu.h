/// Previews a crew member of either gender in either style of uniform, and stores the style for the whole crew.
#pragma once

#include "classes/menus/CrewPortrait.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class CrewUniformMenu : public LayoutScreen {
public:
    /// The tags that the layout gives the arrows.
    enum Choice : int { kChoiceGender = 1, kChoiceStyle = 2 };

    static CrewUniformMenu* create() { return makeInitialised<CrewUniformMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    // With two of each, either direction gives the other one.
    void prevItem(Node* sender) override { toggle(sender); }
    void nextItem(Node* sender) override { toggle(sender); }
    void updateMenu();

    const Value& getOptions() const { return options_; }
    void setOptions(Value options) { options_ = std::move(options); }

private:
    void toggle(const Node* arrow);
    std::string style() const { return techStyle_ ? "_tech" : ""; }

    Value options_;
    bool male_ = false;
    bool techStyle_ = false;

    CrewPortrait portrait_;
    Ref<Sprite> crewBg_;
    Ref<MenuItemSprite> leftButton1_, leftButton2_, rightButton1_, rightButton2_;
    Ref<BitmapLabel> nameLabel_, genderLabel_, uniformLabel_;
};

using CrewUniformMenuLoader = ScreenLoader<CrewUniformMenu>;

}  // namespace halvane
