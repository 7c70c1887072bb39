/// A new game on a medium ship, with the short cuts that tests of rooms, damage and the map share.
#pragma once

#include "classes/ai/WalkableGrid.h"
#include "classes/characters/CrewMember.h"
#include "classes/characters/CrewMemberType.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {

/// Builds the room type into the first slot that takes it.
inline HVRoom* buildInFirstSlot(GameManager& game, GameLayer& layer, const std::string& id) {
    HVRoom* type = game.anyRoomTypeWithId(id);
    for (HVRoom* slot : game.getEmptyRooms()) {
        if (slot->getRoomTypeName().find(type->getRoomTypeName()) == std::string::npos) continue;
        return slot->buildRoom(type, layer.getTileMap(), layer.getWalkableGrid());
    }
    ADD_FAILURE() << "no slot for " << id;
    return nullptr;
}

class ShipTest : public GameTest {
protected:
    void SetUp() override {
        layer = startOnShip();
        ASSERT_NE(layer, nullptr);
        game = GameManager::sharedManager();
    }

    virtual GameLayer* startOnShip() { return startGame(); }

    HVRoom* build(const std::string& id) { return buildInFirstSlot(*game, *layer, id); }

    CrewMember* hireAt(Point tile) {
        const auto* type = CrewMemberType::create("Ada", "Voss", "male", "human", "white_blonde", "white");
        CrewMember* crew = CrewMember::hireCrewMember(type, layer);
        layer->updateAddCharacters();
        crew->setPosition(layer->getTileMap()->centerForTileCoord(tile));
        return crew;
    }

    /// A new crew member who stands at work in the room.
    CrewMember* staff(HVRoom* room) {
        CrewMember* crew = hireAt(room->openTileFromTile(kNoTile));
        crew->assignToRoom(room);
        return crew;
    }

    /// The first tile, row by row, that `fits`.
    template <class Fits>
    Point findTile(Fits fits) {
        for (const AStarNode& node : layer->getWalkableGrid()->nodes()) {
            if (fits(node.getPosition())) return node.getPosition();
        }
        ADD_FAILURE() << "the floor plan has no such tile";
        return kNoTile;
    }

    /// The middle of a free 5 x 5 patch of floor.
    Point openFloor() {
        return findTile([&](Point center) {
            for (int i = 0; i < 25; ++i) {
                const Point tile = center + Point(i % 5 - 2, i / 5 - 2);
                if (!layer->isWalkable(tile) || hasTileAt(layer->getWallLayer(), tile)) return false;
            }
            return true;
        });
    }

    /// Brings a point of the map to the middle of the window, and taps it there.
    void tapMap(Point position) {
        CameraManager::sharedManager()->moveTo(position, false, 0);
        host.tap(layer->getTileMap()->convertToWorldSpace(position));
        host.wait(0.25f);  // a sooner tap could count as the second of a double tap
    }
    void tapTile(Point tile) { tapMap(layer->getTileMap()->centerForTileCoord(tile)); }
    void tapPicture(const std::string& name) {
        const auto picture = host.findPicture(name);
        ASSERT_TRUE(picture) << name << "\n" << host.dump();
        host.tap(picture->box.center());
    }

    /// Saves, loads, and goes on in the loaded game.
    void reload() {
        ASSERT_TRUE(game->saveGameWithIndex(1));
        ASSERT_TRUE(game->loadGameWithIndex(1));
        layer = GameManager::gameLayer();
        ASSERT_NE(layer, nullptr);
        layer->updateAddCharacters();
    }

    GameLayer* layer = nullptr;
    GameManager* game = nullptr;
};

}  // namespace halvane
