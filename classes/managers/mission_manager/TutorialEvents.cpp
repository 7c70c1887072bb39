// The events that point at something, and tell the tutorial's gate which action to wait for.
#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// How far above its subject the tile arrow stands: over a tile, and over a figure or a room's centre.
constexpr float kLiftOverTile = 100;
constexpr float kLiftOverFigure = 60;

constexpr float kBlinkSeconds = 5;
// Ten blinks in five seconds make two a second for a tile; a character's four take 1.25 seconds
// apiece.
constexpr int kTileBlinks = 10;
constexpr int kCharacterBlinks = 4;
constexpr Color kTileHighlight{0, 255, 0};

// Keeps "no text given" apart from "empty text": showTutorialMessage does nothing for the first
// but shows its box for the second.
std::optional<std::string> optionalText(const Value& value) {
    return value.isScalar() ? std::optional(value.asString()) : std::nullopt;
}

// Divides by the content scale, so at a scale of 2 a lift of 100 adds 50 to the height.
Point lifted(Point position, float lift) {
    return position + Point(0, lift / contentScale());
}

/// The tutorial cannot know the ids of those whom the player hires, so it names them by their place in the list.
Character* characterByPlace(const std::string& name) {
    const auto& characters = GameManager::sharedManager()->getCharacters();
    if (characters.empty()) return nullptr;
    // A name that matches none of those below keeps place 0, the first in the list.
    std::size_t place = 0;
    if (name == "crew_last_hired") place = characters.size() - 1;
    if (name == "crew_01") place = 1;
    if (name == "crew_02") place = 2;
    if (name == "crew_03") place = 3;
    // Guards against a list that is still too short. With three characters "crew_last_hired" and
    // "crew_02" both give place 2, while "crew_03" gives 3 and so no one.
    return place < characters.size() ? characters[place].get() : nullptr;
}

// "room_id" takes precedence over "emptyroom_id". The id "tac_01" is special: it finds a built
// room by its type instead of its id.
HVRoom* roomToHighlight(const Value& event) {
    GameManager* game = GameManager::sharedManager();
    if (event.has("room_id")) {
        const std::string id = event["room_id"].asString();
        return id == "tac_01" ? game->builtRoomWithType("small_tac") : game->builtRoomWithId(id);
    }
    if (!event.has("emptyroom_id") || game->getEmptyRooms().empty()) return nullptr;
    HVRoom* room = game->emptyRoomWithId(event["emptyroom_id"].asString());
    // An unknown id falls back on the first empty room. front() has something to return because an
    // empty list was turned away above.
    return room ? room : game->getEmptyRooms().front().get();
}

}  // namespace

void MissionManager::allowFlagName(const std::string& name) {
    TutorialManager::sharedManager()->setAllowedAction(TutorialManager::allowFlagName(name));
}

// The common end of the tile, character and room highlights. They call it only once their target
// is found, so an event whose target is missing leaves arrow, gate and message as they were.
void MissionManager::pointAtMap(Point target, const std::optional<std::string>& text,
                                const std::optional<std::string>& message, const Value& event) {
    showTileArrowAt(target, text);
    tutorialAllowWithEvent(event);
    showTutorialMessage(message, /*top=*/true);
}

void MissionManager::highlightTileWithEvent(const Value& event) {
    const GameLayer* view = GameManager::gameLayer();
    const Point tile = getTileCoordWithId(event["tile_id"].asString());
    Sprite* floor = view->getFloorLayer() ? view->getFloorLayer()->tileAt(tile) : nullptr;
    if (!floor) return;

    floor->setColor(kTileHighlight);
    floor->runAction(blink(kBlinkSeconds, kTileBlinks));
    pointAtMap(lifted(view->getTileMap()->centerForTileCoord(tile, view->getMetaLayer()), kLiftOverTile), std::nullopt,
               optionalText(event["message"]), event);
}

void MissionManager::highlightUIWithEvent(const Value& event) {
    Point point;
    // The point is in design coordinates: showUIArrowAt divides it by kDesignSize, and the choice
    // of the message's half below compares it with half the design height.
    if (event.has("offset")) point = GameManager::gameLayer()->tutorialPointFromOffset(event["offset"].asPoint());
    showUIArrowAt(point, event["text"].asString(), event["dir_up"].asBool());
    tutorialAllowWithEvent(event);
    // The message keeps to the half of the screen that the arrow leaves free.
    showTutorialMessage(optionalText(event["message"]), /*top=*/point.y <= kDesignSize.height / 2);
}

void MissionManager::highlightCharacterWithEvent(const Value& event) {
    Character* character = characterByPlace(event["character_id"].asString());
    if (!character) return;
    // The figure must stop before its position is read, since the arrow is placed at a fixed point
    // and would not follow it.
    standStill(character);
    // Passed as plain strings, so the optionals always hold a value: label and message are shown
    // even if empty, unlike those for tiles and rooms.
    pointAtMap(lifted(character->getPosition(), kLiftOverFigure), event["text"].asString(), event["message"].asString(),
               event);
}

void MissionManager::highlightRoomWithEvent(const Value& event) {
    const HVRoom* room = roomToHighlight(event);
    if (!room) return;
    const Point center = GameManager::gameLayer()->getTileMap()->centerForTileCoord(room->centerTileCoord());
    pointAtMap(lifted(center, kLiftOverFigure), optionalText(event["text"]), optionalText(event["message"]), event);
}

// Finds the character by its real id, not by its place in the list, and just makes it blink: no
// arrow, message or change of the gate.
void MissionManager::highlightEntityWithEvent(const Value& event) {
    Character* character = GameManager::sharedManager()->characterById(event["character_id"].asString());
    if (character) character->runAction(blink(kBlinkSeconds, kCharacterBlinks));
}

void MissionManager::selectCrewWithEvent(const Value& event) {
    const auto& crew = GameManager::sharedManager()->getCrewMembers();
    // "crew_last_hired" is the one id handled here. The test for an empty crew must precede
    // back().
    if (event["character_id"].asString() != "crew_last_hired" || crew.empty()) return;
    GameManager::gameLayer()->selectCrewMember(crew.back());
}

void MissionManager::tutorialAllowWithEvent(const Value& event) {
    allowFlagName(event["allow_flag"].asString());
}

// The presence of a key is what counts, not its value: a "remove_arrows" set to false still
// removes them.
void MissionManager::tutorialRemoveWithEvent(const Value& event) {
    if (event.has("remove_arrows")) {
        hideUIArrow();
        hideTileArrow();
    }
    if (event.has("remove_tutorial")) hideTutorialMessage();
}

// Switches the tutorial off in two degrees. Clearing isActive can be undone by
// enableTutorialWithEvent; "shutdown" also clears isEnabled, which that method does not restore.
void MissionManager::disableTutorialWithEvent(const Value& event) {
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsActive(false);
    tutorial->setAllowedAction(kAllowFlagNone);
    if (event["shutdown"].asBool()) tutorial->setIsEnabled(false);
    hideTutorialMessage();
    hideTileArrow();
    hideUIArrow();
}

void MissionManager::enableTutorialWithEvent(const Value& /*event*/) {
    TutorialManager::sharedManager()->setIsActive(true);
}

}  // namespace halvane
