/// A running game on easy with the captain aboard, and the means to put people and boarders on chosen tiles.
#pragma once

#include "classes/HVGlobals.h"
#include "classes/characters/CrewMember.h"
#include "classes/characters/CrewMemberType.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/CharacterManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {

class CrewTest : public GameTest {
protected:
    static constexpr int kLaneLength = 7;

    void SetUp() override {
        layer = startGame();
        ASSERT_TRUE(layer);
        game = GameManager::sharedManager();
        game->setDifficultyLevel(kDifficultyEasy);
        HVGlobals::AutoAssignEnabled = HVGlobals::AutoReturnEnabled = false;
        // A hint would pause the game.
        for (const FirstTimeFlag hint : {kFirstTimeDeath, kFirstTimeCrewInjured, kFirstTimeLevelUp, kFirstTimeFire}) {
            TutorialManager::sharedManager()->firstTimeCompleted(hint);
        }
        host.step();
        for (CrewMember* crew : game->getCrewMembers()) {
            crew->setPosition(center(room("bridge")->openTileFromTile(kNoTile)));
            crew->setInvulnerable(true);
        }
        findLane();
    }

    HVRoom* room(const std::string& id) const { return game->builtRoomWithId(id); }
    Point center(Point tile) const { return layer->getTileMap()->centerForTileCoord(tile, layer->getMetaLayer()); }
    /// The tiles of a straight stretch of open floor outside the built rooms.
    Point lane(int step) const { return laneStart_ + Point(step, 0); }

    /// Unskilled, with 100 hit points, and a weapon that always hits.
    Ref<CrewMember> hire(Point tile, AssignmentType kind = kAssignmentNone) {
        CrewMember* crew = CrewMember::hireCrewMember(
            CrewMemberType::create("Ada", "Voss", "female", "human", "white_long_red", "white"), layer);
        crew->setAssignmentType(kind);
        crew->setHpMaxBase(100);
        crew->setAttack(1000);
        crew->setHp(100);
        crew->setPosition(center(tile));
        host.step();
        return crew;
    }

    /// Hired at `tile` and sent to a post in the engine room, the room that the order names.
    Ref<CrewMember> hireForTheEngineRoom(Point tile) {
        const auto crew = hire(tile);
        HVRoom* engine = room("engine");
        EXPECT_TRUE(crew->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
        crew->setCommandTargetRoom(engine);
        return crew;
    }

    /// A boarder of 100 hit points without a squad.
    Ref<Character> board(Point tile, const std::string& race = "antorian_green") {
        Character* boarder = CharacterManager::sharedManager()->createCharacterWithDict(
            Value::dict({{"race", race}, {"hp_max", 100}}), layer, layer->getTileMap());
        boarder->setPosition(center(tile));
        boarder->changeAnimationForced("stand");
        host.step();
        return boarder;
    }

    /// A boarder that neither moves nor shoots.
    Ref<Character> dummy(Point tile) {
        Ref<Character> boarder = board(tile);
        boarder->setPersonalityDict(Value::dict({{"determined", true}}));
        boarder->setTargetEnemy(nullptr);
        boarder->stopAllActions();
        boarder->setCurrentCommand(kCrewCommandStanding);
        return boarder;
    }

    GameLayer* layer = nullptr;
    GameManager* game = nullptr;

private:
    void findLane() {
        const Size size = layer->getTileMap()->getMapSize();
        for (int y = 1; y < size.height; ++y) {
            for (int x = 1, run = 0; x < size.width; ++x) {
                const Point tile(x, y);
                const bool isFree = layer->isWalkable(tile) && layer->isStandableTile(tile) &&
                                    !layer->isDoorTriggerAtTile(tile) && !game->roomContainingTile(tile);
                run = isFree ? run + 1 : 0;
                if (run < kLaneLength) continue;
                laneStart_ = tile - Point(kLaneLength - 1, 0);
                return;
            }
        }
        FAIL() << "the floor plan has no straight stretch of open floor";
    }

    Point laneStart_;
};

}  // namespace halvane
