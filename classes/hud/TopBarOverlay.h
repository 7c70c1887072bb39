// The strip across the top of the battle view. It describes the selected crew member, the selected room or the enemy
// ship, and slides out of sight when there is nothing to describe.
#pragma once

#include "classes/Common.h"

namespace halvane {

class CrewMember;
class HVRoom;
class HVShip;

class TopBarOverlay : public Node {
public:
    static TopBarOverlay* create() { return makeInitialised<TopBarOverlay>(); }
    bool init() override;

    void show();
    void hide();

    void showCrewInfo(bool visible) { crew_.group->setVisible(visible); }
    void showCombatInfo(bool visible);
    void showRoomDetail(bool visible) { room_.group->setVisible(visible); }
    void hideInfo();

    /// The title is not shown.
    void setInfoWithCrew(CrewMember* member, const std::string& title = {});
    void setInfoWithRoomDetail(HVRoom* room);
    void setInfoWithEnemyShip(HVShip* ship);

    /// Scripts name the bar's parts by fixed points of a 480 x 320 screen; this gives where on such a screen the part
    /// really is. Any other point comes back unchanged.
    Point tutorialPointFromOffset(Point offset) const;

    void panToRoom(Node* sender);
    void toggleFindShip(Node* sender);

private:
    // All of these are the bar's own descendants.
    struct Gauge {
        Sprite* frame = nullptr;
        ProgressBar* bar = nullptr;
    };
    struct CombatParts {
        Node* group = nullptr;
        BitmapLabel* race = nullptr;
        BitmapLabel* hullValue = nullptr;
        BitmapLabel* armorValue = nullptr;
        Gauge hull;
        Gauge armor;
        Gauge weapon;
        Gauge boarding;
        MenuItemSprite* findShipButton = nullptr;
    };
    struct CrewParts {
        Node* group = nullptr;
        BitmapLabel* name = nullptr;
        BitmapLabel* tactical = nullptr;
        BitmapLabel* science = nullptr;
        BitmapLabel* engineering = nullptr;
        MenuItemSprite* roomButton = nullptr;
    };
    struct RoomParts {
        Node* group = nullptr;
        Sprite* plate = nullptr;  ///< pale, behind a name whose blue cannot be read on the bar itself
        BitmapLabel* name = nullptr;
    };

    void buildCombatGroup();
    void buildCrewGroup();
    void buildRoomGroup();
    Gauge addGauge(const std::string& framePicture, Point frameAt, const std::string& barPicture, Point barAt);

    Point shownPosition_;
    Point hiddenPosition_;
    bool hidden_ = true;  // at the hidden position, or on the way there
    CombatParts combat_;
    CrewParts crew_;
    RoomParts room_;
};

}  // namespace halvane
