/// The screen on which the player makes the captain: a name, and a path through the tree of looks.
#pragma once

#include "classes/menus/LayoutScreen.h"

namespace halvane {

class CrewCreatorMenu : public LayoutScreen {
public:
    static CrewCreatorMenu* create() { return makeInitialised<CrewCreatorMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    // The sender's tag names the level, from 1.
    void prevItem(Node* sender) override { step(sender, -1); }
    void nextItem(Node* sender) override { step(sender, 1); }
    void randomize();
    void randomizeName();
    void updateMenu();

    /// Gender, skin and a third level are dictionaries; the fourth is an array of texts.
    const Value& getOptions() const { return options_; }
    void setOptions(Value options) { options_ = std::move(options); }
    const std::string& getGender() const { return levels_[kGender].choice; }
    /// The name of the chosen head.
    std::string getLook() const;

private:
    enum { kGender, kSkin, kThird, kFourth, kLevelCount };
    struct Level {
        int index = 0;
        int count = 0;
        std::string choice;  // in lower case
        Ref<BitmapLabel> label;
        Ref<MenuItem> leftButton;
        Ref<MenuItem> rightButton;
    };

    void bindLayout();
    void dressLayout();
    /// Walks the tree from the top; `pick` turns a level's index and count into the index to take.
    void chooseLevels(const std::function<int(int index, int count)>& pick);
    void step(const Node* arrow, int by);

    Value options_;
    std::string name_ = "Your Name";
    std::array<Level, kLevelCount> levels_;
    Ref<TextBox> nameBox_;

    Ref<Node> crewBg_;
    Ref<Sprite> bodySprite_;
    Ref<Sprite> headSprite_;
    Ref<BitmapLabel> nameLabel_;
    Ref<MenuItemSprite> randomizeItem_;
    Ref<MenuItem> randomizeNameItem_;
};

using CrewCreatorMenuLoader = ScreenLoader<CrewCreatorMenu>;

}  // namespace halvane
