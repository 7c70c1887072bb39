/*
 * Covers the window with a background, a line of text and a picture, the last two placed at
 * fractions of the window's size; with nothing to accept, onEnter hides that button and decline
 * closes the screen.
 */
#include "classes/menus/ContrabandMenu.h"

#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

// Heights, of the window.
constexpr float kTitleHeight = 0.6875f;
constexpr float kPictureHeight = 0.4375f;

}  // namespace

bool ContrabandMenu::init() {
    if (!HVLayer::init()) return false;
    addCoveringBackground(this);
    addLabel(this, "Coming Soon", fonts::kLarge, winSize().at(0.5f, kTitleHeight), largeScale());
    addPicture(this, "contraband_comingsoon.png", winSize().at(0.5f, kPictureHeight), largeScale() * 2);
    return true;
}

void ContrabandMenu::onEnter() {
    HVLayer::onEnter();
    showAccept(false);
}

void ContrabandMenu::decline(Node* sender) {
    HVLayer::decline(sender);
    dismiss();
}

}  // namespace halvane
