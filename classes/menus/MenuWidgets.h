/// The pieces that menu screens share. All of them take a null node in their stride, since a layout may lack one.
#pragma once

#include "classes/layers/ScreenParts.h"

namespace halvane {

namespace menu_colors {
inline constexpr Color kPressed{100, 100, 100};
inline constexpr Color kHighlight{248, 248, 0};
}  // namespace menu_colors

/// Gives the nodes one scale.
void scaleNodes(std::initializer_list<Node*> nodes, float scale);
/// Shows or hides the nodes.
void showNodes(std::initializer_list<Node*> nodes, bool visible);
/// Whether the node exists and is not hidden.
inline bool isShown(const Node* node) {
    return node && node->isVisible();
}
void setLabel(Label* label, const std::string& text);
void wrapLabel(BitmapLabel* label, float width);
/// Switches a sprite to the named picture; any other node is left alone.
void showPicture(Node* sprite, const std::string& name);
/// Draws an item pressed, or not.
void showSelected(MenuItem* item, bool selected);
/// Shows a standing human in the captain's uniform.
void showCaptain(Sprite* body, Sprite* head, const std::string& gender, const std::string& look);

/// The index within 0..count - 1 that stepping off either end comes round to; 0 for an empty list.
constexpr int wrapIndex(int index, int count) {
    return count > 0 ? (index % count + count) % count : 0;
}

/// How far a button's text sits up and to the left of its centre: 2 with HD pictures, else `otherwise`.
float buttonLabelOffset(float otherwise = 1);

struct ButtonStyle {
    float scale = largeScale() * 2;
    std::string font = fonts::kSmall;
    float labelOffset = buttonLabelOffset();
    Color normal = kWhite;
    Color selected = menu_colors::kPressed;
    Color disabled = kBlack;
};

/// Scales an item and writes the title on each of its images. Answers the label of the normal image.
BitmapLabel* labelMenuItem(MenuItemSprite* item, const std::string& title, const ButtonStyle& style = {});
/// A labelled item of the pictures "<picture>_off.png" and "<picture>_on.png".
MenuItemSprite* makeLabelledButton(const std::string& picture, const std::string& title, MenuCallback callback,
                                   const ButtonStyle& style = {});

/// The window's width less a margin: where a question across the top of the screen wraps.
float questionWidth();
/// A question on a panel across the top of the screen, wrapped at `wrapWidth`. Answers the node that holds both.
Node* addQuestionPanel(Node* parent, const std::string& panelPicture, const std::string& question, float wrapWidth);

/// Where a screen's version line is anchored by its top right corner: just inside the window's.
Point versionLineCorner();

/// Plays the sound of opening a sub-screen and pushes its scene.
void openScreen(Scene* scene);

}  // namespace halvane
