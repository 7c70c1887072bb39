/*
 * Lets the player flip a sample crew member between two genders and two uniform styles, and stores
 * the style when the choice is accepted. The two flags male_ and techStyle_ hold the whole choice;
 * toggle changes one of them and updateMenu redraws labels and portrait from both. Nothing reaches
 * the GameManager before accept, so declining leaves the stored style as it was.
 */
#include "classes/menus/CrewUniformMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/ShipBuilderMenu.h"

namespace halvane {

bool CrewUniformMenu::init() {
    if (!LayoutScreen::init()) return false;
    addDeepBackground(this);
    // Members and selectors are bound before the layout is read, and the scaling and updateMenu
    // that come after it work on the bound members.
    bindMembers({
        {"crewBg", crewBg_},
        {"bodySprite", portrait_.body},
        {"headSprite", portrait_.head},
        {"leftButton1", leftButton1_},
        {"leftButton2", leftButton2_},
        {"rightButton1", rightButton1_},
        {"rightButton2", rightButton2_},
        {"nameLabel", nameLabel_},
        {"genderLabel", genderLabel_},
        {"uniformLabel", uniformLabel_},
    });
    bindSelectors({
        {"prevItem:", [this](Node* sender) { prevItem(sender); }},
        {"nextItem:", [this](Node* sender) { nextItem(sender); }},
        {"accept:", [this](Node* sender) { accept(sender); }},
        {"decline:", [this](Node* sender) { decline(sender); }},
    });
    scaleNodes({addCentered(readLayout("CrewUniformMenu", CrewUniformMenuLoader::loader()))}, exactFactor());
    scaleNodes({crewBg_, leftButton1_, leftButton2_, rightButton1_, rightButton2_}, contentScale());
    for (const BitmapLabel* label : {nameLabel_.get(), genderLabel_.get(), uniformLabel_.get()}) {
        // The parent is scaled rather than the label, so that whatever surrounds the text grows
        // with it.
        if (label) scaleNodes({label->getParent()}, contentScale());
    }
    updateMenu();
    return true;
}

void CrewUniformMenu::updateMenu() {
    const char* gender = male_ ? "male" : "female";
    setLabel(genderLabel_, gender);
    setLabel(uniformLabel_, techStyle_ ? "Tech Command" : "Classic");
    // The flags start as false, so the first picture is a female in "blue". With the tech style
    // the outfit becomes "blue_tech".
    portrait_.show(gender, male_ ? "white_blonde" : "white_long_blonde", "blue" + style());
}

void CrewUniformMenu::toggle(const Node* arrow) {
    // The arrow's tag says which flag to flip. Without an arrow the tag is kNoTag, neither flag
    // changes, and the screen is merely redrawn.
    const int choice = arrow ? arrow->getTag() : kNoTag;
    if (choice == kChoiceGender) male_ = !male_;
    if (choice == kChoiceStyle) techStyle_ = !techStyle_;
    updateMenu();
}

void CrewUniformMenu::accept(Node* sender) {
    LayoutScreen::accept(sender);
    // Stored before the ship builder's scene is created, so that anything built from here on finds
    // the new style.
    GameManager::sharedManager()->setCrewUniformType(style());
    if (Scene* builder = ShipBuilderMenu::scene()) Director::shared().pushScene(builder);
}

void CrewUniformMenu::decline(Node* /*sender*/) {
    playSound("menu_cancel");
    dismiss();
}

}  // namespace halvane
