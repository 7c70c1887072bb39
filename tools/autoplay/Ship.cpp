// Life on board: following the script's wants, collecting tokens, posting crew, hiring and building.
#include <algorithm>

#include "classes/Tags.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/BuildRoomMenu.h"
#include "classes/menus/HireMenu.h"
#include "classes/menus/RoomDetailsMenu.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/GameLayer.h"
#include "tools/autoplay/Player.h"
#include "tools/autoplay/Screen.h"
#include "tools/drive/Gestures.h"

namespace halvane {
namespace {

// Plays the crew's life on board by reading the game's state and turning it into taps and drags
// through host_. onShip runs a turn: it drops a stale selection, then tries the fight, the
// script's wants and the chores in a fixed order, ending at the first that reports the turn as
// used. Orders to the crew go through selectCrew, because a tap on a tile or badge acts on whoever
// is selected. Purchases and throwing tokens away span several turns: a chore leaves a word in
// wantedScreen_, such as "hire" or "build:shield", and the handler of the screen that opens reads
// it, then clears or replaces it. Times kept per crew member, room or chore stop the same order
// from being repeated too soon.
constexpr float kSettleSeconds = 0.3f;
/// Between two looks at the ship for chores: posting crew, picking up tokens.
constexpr double kShipTurnSeconds = 1;
/// Tokens kept back for the fights' abilities and for scans when hiring or building.
constexpr std::size_t kTokenReserve = 3;
/// How long a post that was refused is not tried again.
constexpr double kRefusedPostSeconds = 60;
/// A room's upgrades, after its base machine.
constexpr std::size_t kUpgradesPerRoom = 3;
/// Between two looks for an upgrade worth buying.
constexpr double kUpgradeSeconds = 20;
/// Within this many tiles of the teleporter, a crew member with nothing to do is in the way.
constexpr float kCrowdedPadReach = 1.5f;
/// How far from a room's middle tile its other tiles may lie.
constexpr int kRoomReach = 5;
/// The rooms worth building, best first.
constexpr std::array kPlainTokens{"token_eng_1", "token_sci_1", "token_tac_1"};
// buildRoom walks this from the front and takes the first room that is not yet built, is on offer
// and can be paid for, so moving an entry changes what gets built.
constexpr std::array kRoomWishes{"shield", "medical", "machinegun", "torpedo", "armory", "dodge", "sentry"};

GameManager* game() {
    return GameManager::sharedManager();
}

MissionManager* missions() {
    return MissionManager::sharedManager();
}

// Null when there is no captain or the captain cannot act just now; callers have to check.
CrewMember* captain() {
    for (CrewMember* crew : game()->getCrewMembers()) {
        if (crew->getIsCaptain() && crew->actionable()) return crew;
    }
    return nullptr;
}

// Counts those posted to the room and those still on their way. Somebody posted here who also
// still has it as target is counted once: two posted and one other walking over make 3, whatever
// the targets of the two.
int crewBound(const HVRoom& room) {
    int bound = static_cast<int>(const_cast<HVRoom&>(room).getAssignments().size());
    for (CrewMember* crew : game()->getCrewMembers()) {
        if (crew->getCommandTargetRoom() == &room && crew->getRoomAssignment() != &room) ++bound;
    }
    return bound;
}

// Compares capacity with everybody bound for the room, not only those who have arrived, so that
// orders given in quick succession do not overfill it. A room without an icon file name never
// qualifies, however empty it is.
bool hasRoomFor(const HVRoom& room) {
    return crewBound(room) < room.crewCapacity() && !room.getIconFilename().empty();
}

// A weapon without attack damage does not make its room a gun room, so such a room gets no
// priority in staffing or upgrades.
bool isWeaponRoom(const HVRoom& room) {
    for (const HVWeapon* weapon : game()->getCombatWeapons()) {
        if (weapon->getRoomGuid() == room.getGuid() && weapon->getAttackDamage() > 0) return true;
    }
    return false;
}

/// The point at which a tap finds this character.
Point bodyPoint(const Character& character) {
    const Sprite* body = character.getBodySprite();
    if (!body) return character.getPosition();
    // Lifts the point from the position by the part of the body that lies below its anchor: a body
    // 40 high with its anchor at 0.5 is tapped 20 above the position.
    return character.getPosition() + Point(0, body->boundingBox().size.height * body->getAnchorPoint().y);
}

/// Whether the chest holds these tokens and some to spare.
bool affordable(const std::vector<std::string>& price) {
    std::vector<std::string> chest;
    for (const Token& token : game()->getTokenChest()) chest.push_back(token.name);
    // The reserve is counted on the whole chest, not by kind: a price of two tokens needs at least
    // five in the chest, and with four the answer is no even when both are there.
    if (chest.size() < price.size() + kTokenReserve) return false;
    for (const std::string& cost : price) {
        const auto found = std::find(chest.begin(), chest.end(), cost);
        if (found == chest.end()) return false;
        // Each token pays once. A price that names the same token twice therefore needs two of
        // them in the chest.
        chest.erase(found);
    }
    return true;
}

}  // namespace

// The stale selection is dealt with before the cutscene check, so it is cancelled even while a
// cutscene runs. The fight and the script are tried on each turn that gets that far; the timer
// further down holds back the chores alone.
bool Player::onShip() {
    GameLayer* view = GameManager::gameLayer();
    // Every order is given whole within one turn, so a selection left from an earlier one is stale, and it may hold
    // the game paused; only the tutorial's lessons select in one step and give the order in the next.
    const std::string awaited = missions()->isActive() ? missions()->currentEvent()["condition"].asString() : "";
    const bool lessonHolds = awaited == "action_assign" || awaited == "crew_assign_selected";
    // With somebody selected, only the two lessons excuse it. With nobody selected, any command
    // mode but the normal one is stale, lesson or not.
    const bool stale = view->getSelectedCrewMember() ? !lessonHolds : view->getCommandMode() != kCommandModeNormal;
    if (stale) {
        note("cancel a command");
        if (!tapPicture("decline_button_off.png")) host_.tap(Director::shared().getWinSize().at(0.5f, 0.9f));
        return true;
    }
    if (view->inCutscene()) return false;
    if (fight()) return true;
    if (followScript()) return true;
    // While a lesson holds the gate, only what it asks for gets through.
    const TutorialManager* tutorial = TutorialManager::sharedManager();
    if (tutorial->getIsEnabled() && tutorial->getIsActive() && tutorial->getAllowedAction() != kAllowFlagNone) {
        return false;
    }
    if (host_.now() < nextShipTurn_) return false;
    // Set before the chores run, so a round that finds nothing to do also waits a second before
    // the next look.
    nextShipTurn_ = host_.now() + kShipTurnSeconds;
    // Each chore may run the game on for a while, past the end of this game even.
    for (bool (Player::*chore)() :
         {&Player::putOutFires, &Player::collectTokens, &Player::staffRooms, &Player::clearTeleporter,
          &Player::makeTokens, &Player::hireCrew, &Player::buildRoom, &Player::buyUpgrade, &Player::travel}) {
        // The pointers are compared first, so the old layer is not touched once another has taken
        // its place. The answer is true because an earlier chore has already used the turn.
        if (GameManager::gameLayer() != view || !view->isRunning()) return true;
        // The order is a priority: while fires keep the first chore busy, nothing after it gets a
        // turn.
        if ((this->*chore)()) return true;
    }
    return false;
}

// ---- What the script waits for

bool Player::followScript() {
    // Matches the current event to one action. False means that nothing fits or that the action is
    // not possible or needed now; onShip then goes on to the chores, unless a lesson holds the
    // gate.
    if (!missions()->isActive()) return false;
    const Value event = missions()->currentEvent();
    const std::string type = event["type"].asString();
    const std::string condition = event["condition"].asString();
    TutorialManager* tutorial = TutorialManager::sharedManager();
    const bool gated = tutorial->getIsEnabled() && tutorial->getIsActive();

    if (type == "hail" && tapPicture("tab_hail_off.png")) return true;
    if (type == "waitfor" && condition == "enter_tile") return walkCaptainToTileOf(event);
    if (type == "waitfor_character_state") return sendPatientToLab(event);
    // Only a wait for a touch under an active tutorial is answered here; without one it matches
    // nothing below and ends in false.
    if (type == "waitfor" && condition == "touch" && gated) {
        note("tap for the tutorial");
        host_.tap(Director::shared().getWinSize().at(0.5f, 0.5f));
        host_.wait(kSettleSeconds);
        return true;
    }
    if (type == "waitfor" && condition == "character_selected") {
        CrewMember* walker = captain();
        // Once the captain is selected this gives false instead of tapping again.
        return walker && !walker->getIsSelected() && selectCrew(walker);
    }
    if (type == "waitfor" && condition == "action_assign") return pressAssign();
    if (type == "waitfor" && condition == "crew_assign_selected") return tapBestPostBadge();
    if (type == "waitfor" && condition == "room_built") return buildRoom();
    if (type == "waitfor" && condition == "crew_hired") return hireCrew();
    if (type == "waitfor" && condition == "main_menu") return tapPicture("mainmenu_off.png");
    if (type == "waitfor" && condition == "departure") return travel();
    return false;
}

// A captain who is already walking is left alone, wherever the walk leads, so the order is not
// given anew each turn.
bool Player::walkCaptainToTileOf(const Value& event) {
    CrewMember* walker = captain();
    const Point tile = missions()->getTileCoordWithId(event["tile_id"].asString());
    if (!walker || walker->getCurrentTile() == tile || walker->getCurrentCommand() == kCrewCommandGoto) return false;
    return walkTo(walker, tile);
}

// Gives at most one order per call. With the lab full, this call only gets a worker out; the
// patient is posted by a later call that finds a free place. An unknown id or somebody who is not
// crew fails the cast and ends in false.
bool Player::sendPatientToLab(const Value& event) {
    auto* patient = dynamic_cast<CrewMember*>(game()->characterById(event["character_id"].asString()));
    HVRoom* lab = game()->builtRoomWithId("lab");
    if (!patient || !lab || !patient->moveable() || patient->getRoomAssignment() == lab) return false;
    if (patient->getCommandTargetRoom() == lab) return false;
    if (!lab->isFull()) return assign(patient, lab);
    // The lab heals those posted to it; when it is full, somebody makes room.
    for (Character* worker : std::vector(lab->getAssignments())) {
        auto* crew = dynamic_cast<CrewMember*>(worker);
        if (!crew || crew == patient || !crew->selectable()) continue;
        note("make room in the lab");
        // If the worker then has no tie to the lab, assign also files the pair under
        // refusedPosts_, so bestPostFor does not send the same one straight back.
        return assign(crew, lab);  // a tap on one's own room's badge leaves it
    }
    return false;
}

// Takes two calls: the first selects somebody, and the next finds the selection and presses the
// assign icon.
bool Player::pressAssign() {
    if (GameManager::gameLayer()->getSelectedCrewMember()) return tapPicture("icons_assign.png");
    // The script means the one it has just pointed at: the captain, or the last one hired.
    if (game()->getCrewMembers().empty()) return false;
    return selectCrew(game()->getCrewMembers().back().get());
}

// Badges carry the room's guid as their tag, which is how the chosen room leads to its icon. The
// choice is the one staffRooms makes, so refused posts and full rooms are passed over here too.
bool Player::tapBestPostBadge() {
    GameLayer* view = GameManager::gameLayer();
    CrewMember* crew = view->getSelectedCrewMember();
    if (!crew) return false;
    HVRoom* room = bestPostFor(*crew);
    Menu* icons = view->getTileMap()->getChildByTag<Menu>(kTagRoomIconMenu);
    MenuItem* icon = icons && room ? icons->getChildByTag<MenuItem>(static_cast<int>(room->getGuid())) : nullptr;
    if (!icon) return false;
    note("tap the badge of " + room->getRoomId());
    // Measured anew at each call, since bringing the badge into view can move it; a point worked
    // out beforehand could be out of date by the time of the tap.
    const auto where = [&] { return icon->worldBoundingBox().center(); };
    if (!bringIntoView(host_, where)) return false;
    host_.tap(where());
    host_.wait(kSettleSeconds);
    return true;
}

// ---- Chores

bool Player::collectTokens() {
    const std::size_t most = game()->getMaxTokens();
    // The min keeps the unsigned subtraction from wrapping: with a limit of 10 and 11 tokens in
    // the chest, the space is 0 and not a huge number.
    const std::size_t space = most - std::min(most, game()->getTokenChest().size());
    if (space == 0) return false;
    // The last place in the chest is kept for what is wanted most.
    const std::vector<std::string> wanted = space == 1 ? wantedTokens() : std::vector<std::string>();
    // Goes through a copy of the list, because the taps and waits inside let the game run on.
    for (HVRoom* room : std::vector(game()->getRooms())) {
        const Sprite* token = room->getIconToken();
        if (!token || !token->isVisible()) continue;
        // An empty list lets every token through. That is so with two or more places free, and
        // also with one place left when nothing is missing.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), room->getCurrentProdToken()) == wanted.end()) {
            continue;
        }
        note("pick up a token in " + room->getRoomId());
        const std::size_t before = game()->getTokenChest().size();
        tapTile(host_, room->centerTileCoord());
        host_.wait(kSettleSeconds);
        // Judged by the chest and not by the tap: if the count has not grown, the next room is
        // tried in the same turn.
        if (game()->getTokenChest().size() > before) return true;
    }
    return false;
}

bool Player::makeTokens() {
    GameLayer* view = GameManager::gameLayer();
    const std::vector<std::string> wanted = wantedTokens();
    // A room is judged by the first token of its set, the same one that the checks below and the
    // note in askForToken use.
    const auto isWanted = [&](const HVRoom* room) {
        return !room->getProdTokenSet().empty() &&
               std::find(wanted.begin(), wanted.end(), room->getProdTokenSet().front()) != wanted.end();
    };
    const std::size_t chestSize = game()->getTokenChest().size();
    // A full chest is no place for what is wanted: throw the commonest away. In a fight only ammunition is worth it.
    if (chestSize >= game()->getMaxTokens() && !wanted.empty() && game()->getTokenChestEnabled() &&
        (!view->isInCombat() || !missingAmmo().empty())) {
        return throwAwayCommonest();
    }
    // Counts tokens in the chest and those being made. With a limit of 10, 6 in the chest and 2 in
    // the making, 8 + 2 reaches the limit, so nothing more is asked for unless something is
    // wanted.
    std::size_t coming = chestSize;
    for (HVRoom* room : game()->getRooms()) coming += room->getCurrentProdToken().empty() ? 0 : 1;
    if (coming + 2 >= game()->getMaxTokens() && wanted.empty()) return false;
    // The rooms that make what is wanted go first; with the chest nearly full, they alone.
    const bool wantedOnly = !wanted.empty() && chestSize + 1 >= game()->getMaxTokens();
    std::vector<HVRoom*> rooms;
    for (HVRoom* room : game()->getRooms()) rooms.push_back(room);
    // The stable form keeps the game's own order of rooms within both groups.
    std::stable_partition(rooms.begin(), rooms.end(), isWanted);
    for (HVRoom* room : rooms) {
        if (room->getProdTokenSet().empty() || !room->getCurrentProdToken().empty() || room->offline()) continue;
        // A room with nobody posted to it is not asked.
        if (room->getAssignments().empty() || (wantedOnly && !isWanted(room))) continue;
        // Two of a kind in the chest are enough; the room is asked again when the count falls to
        // one.
        if (game()->numTokensOfType(room->getProdTokenSet().front()) > 1) continue;
        const auto asked = lastTokenAt_.find(room->getGuid());
        if (asked != lastTokenAt_.end() && host_.now() - asked->second < 10) continue;
        // Noted before asking, so a room where the attempt fails also rests for ten seconds and
        // the next one gets its chance.
        lastTokenAt_[room->getGuid()] = host_.now();
        if (askForToken(room)) return true;
    }
    return false;
}

// Only picks the token and opens the chest; onTokenChest does the dragging when it finds the
// "trash:" word. With three token_eng_1, one token_sci_1 and two of a gun's ammunition, the last
// two kinds are struck off and token_eng_1 goes.
bool Player::throwAwayCommonest() {
    std::map<std::string, int> counts;
    for (const Token& token : game()->getTokenChest()) ++counts[token.name];
    // Never the last plain token of a kind, nor a gun's ammunition.
    for (const char* plain : kPlainTokens) {
        // The test with contains comes first because indexing a map adds a missing key, which
        // would put a kind with a count of zero among the candidates.
        if (counts.contains(plain) && counts[plain] == 1) counts.erase(plain);
    }
    for (const HVWeapon* weapon : game()->getCombatWeapons()) counts.erase(weapon->getTokenCost());
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    // Nothing is left to choose when every kind is protected. On a tie, max_element takes the
    // first, which in this map is the lowest name.
    if (commonest == counts.end()) return false;
    note("open the chest to throw away a " + commonest->first);
    wantedScreen_ = "trash:" + commonest->first;
    return tapPicture("chest_button_off.png");
}

// Names the ammunition of the first gun that lacks it, one kind at a time, or an empty string when
// none does. Guns whose room is not built or is offline are passed over, as they could not use it.
std::string Player::missingAmmo() {
    for (const HVWeapon* weapon : game()->getCombatWeapons()) {
        const std::string& cost = weapon->getTokenCost();
        if (cost.empty() || game()->hasToken(cost)) continue;
        const HVRoom* room = game()->builtRoomWithGuid(weapon->getRoomGuid());
        if (room && !room->offline()) return cost;
    }
    return "";
}

// Ammunition comes first. If it is itself a plain token it appears twice, which does no harm while
// callers only search the list or ask whether it is empty.
std::vector<std::string> Player::wantedTokens() {
    std::vector<std::string> wanted;
    if (std::string ammo = missingAmmo(); !ammo.empty()) wanted.push_back(std::move(ammo));
    for (const char* plain : kPlainTokens) {
        if (!game()->hasToken(plain)) wanted.emplace_back(plain);
    }
    return wanted;
}

std::optional<Point> Player::freeTileOf(const HVRoom& room) {
    // A tile of the room, as near its middle as may be, where the tap picks no one.
    const GameLayer* view = GameManager::gameLayer();
    const Point middle = room.centerTileCoord();
    for (int reach = 0; reach <= kRoomReach; ++reach) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const Point tile = middle + Point(dx, dy);
                // Keeps only the ring at this distance, since the inner tiles were tried in
                // earlier rounds: reach 1 looks at the 8 tiles around the middle, reach 2 at the
                // 16 around those.
                if (std::max(std::abs(dx), std::abs(dy)) != reach || !room.containsTile(tile)) continue;
                const Point point = view->getTileMap()->centerForTileCoord(tile, view->getMetaLayer());
                // Somebody standing there would take the tap instead of the room.
                if (!view->crewMemberAtTouch(point) && !view->enemyAtTouch(point)) return tile;
            }
        }
    }
    return std::nullopt;
}

// True means that the tap was made, not that a token is coming. False is kept for a room that
// could not be tapped, so that makeTokens goes on to the next.
bool Player::askForToken(HVRoom* room) {
    GameLayer* view = GameManager::gameLayer();
    const std::optional<Point> free = freeTileOf(*room);
    if (!free) return false;
    if (view->getSelectedCrewMember()) tapPicture("decline_button_off.png");
    note("ask the " + room->getRoomId() + " for " + room->getProdTokenSet().front());
    if (!tapTile(host_, *free)) return false;
    host_.wait(kSettleSeconds);
    if (view->getSelectedRoom() != room || !tapPicture("icons_ammo_off.png")) {
        // Without this a room tapped in vain would leave its command mode open, which the next
        // turn would have to cancel first.
        if (view->getCommandMode() != kCommandModeNormal) tapPicture("decline_button_off.png");
    }
    return true;
}

HVRoom* Player::bestPostFor(const CrewMember& crew) const {
    // Guns first, then the shield and the engine, which speed every other room, then the rest.
    const auto rank = [&](const HVRoom& room) {
        // For the captain all rooms but the bridge rank alike, so with the bridge full or offline
        // the first room with a free place is taken.
        if (crew.getIsCaptain()) return room.getRoomId() == "bridge" ? 0 : 9;
        if (isWeaponRoom(room)) return 1;
        if (room.getRoomId() == "bridge" || room.getRoomId() == "engine") return 2;
        if (room.getRoomId() == "lab") return 3;
        return 4;
    };
    HVRoom* best = nullptr;
    for (HVRoom* room : game()->getRooms()) {
        if (!hasRoomFor(*room) || room->offline()) continue;
        const auto refused = refusedPosts_.find({crew.getGuid(), room->getGuid()});
        // Refusals are kept per crew member and room, so others may still be sent there in the
        // meantime.
        if (refused != refusedPosts_.end() && host_.now() - refused->second < kRefusedPostSeconds) continue;
        // Only a strictly better rank replaces the choice, so among equals the first in the game's
        // list wins: ranks 4, 2, 2 give the second room. Null when no room qualifies.
        if (!best || rank(*room) < rank(*best)) best = room;
    }
    return best;
}

bool Player::putOutFires() {
    // Copies of the lists that a tap may change.
    const DamageManager::Damages fires = DamageManager::sharedManager()->getFireDamages();
    if (fires.empty()) {
        // The counts of attempts are forgotten only when no fire is left at all; until then a tile
        // that has used up its three stays given up.
        fireTries_.clear();
        return false;
    }
    std::vector<CrewMember*> engineers;
    for (CrewMember* crew : game()->getCrewMembers()) {
        if (crew->getAssignmentType() == kAssignmentEng && crew->moveable() && !crew->getIsGift()) {
            engineers.push_back(crew);
        }
    }
    for (const HVDamage* fire : fires) {
        const Point tile = fire->getTileCoord();
        // Engineers mend what lies within their reach; one who stands near enough is at work already.
        const bool tended = std::any_of(engineers.begin(), engineers.end(), [&](const CrewMember* crew) {
            // Half a tile is taken off the skill radius, but never below one tile: a radius of 3
            // counts as tended within 2.5 tiles, a radius of 1 within 1.
            return crew->getCurrentTile().distanceTo(tile) <= std::max(1.0f, crew->skillRadius() - 0.5f);
        });
        // A fire that nobody could be sent to, three times, is left to the others' luck.
        int& tries = fireTries_[{static_cast<int>(tile.x), static_cast<int>(tile.y)}];
        if (tended || tries >= 3) continue;
        for (CrewMember* crew : engineers) {
            const CrewCommandType command = crew->getCurrentCommand();
            if (command == kCrewCommandGoto || command == kCrewCommandAssign) continue;
            const auto ordered = lastOrderAt_.find(crew->getGuid());
            if (ordered != lastOrderAt_.end() && host_.now() - ordered->second < 6) continue;
            lastOrderAt_[crew->getGuid()] = host_.now();
            // The engineer is sent beside the fire if one of these neighbours is open; otherwise
            // the fire's own tile remains the goal.
            Point spot = tile;
            for (const Point step :
                 {Point(1, 0), Point(-1, 0), Point(0, 1), Point(0, -1), Point(1, 1), Point(-1, -1)}) {
                if (GameManager::gameLayer()->isTileOpen(tile + step, crew)) {
                    spot = tile + step;
                    break;
                }
            }
            note("send " + crew->getCharacterId() + " to a fire");
            ++tries;
            return walkTo(crew, spot);
        }
        // No engineer was free, and being free does not depend on the fire, so looking at the
        // other fires would change nothing.
        return false;
    }
    return false;
}

bool Player::clearTeleporter() {
    // Newcomers land there, and somebody hemmed in by the crew standing about it cannot get out.
    const Point pad = missions()->getTileCoordWithId("teleporter");
    GameLayer* view = GameManager::gameLayer();
    if (pad == Point()) return false;
    for (CrewMember* crew : std::vector(game()->getCrewMembers())) {
        const CrewCommandType command = crew->getCurrentCommand();
        if (!crew->selectable() || crew->hasPath() || crew->getCurrentTile().distanceTo(pad) > kCrowdedPadReach)
            continue;
        if (command != kCrewCommandNone && command != kCrewCommandStanding) continue;
        const auto ordered = lastOrderAt_.find(crew->getGuid());
        if (ordered != lastOrderAt_.end() && host_.now() - ordered->second < 5) continue;
        // Starts at 3, beyond kCrowdedPadReach, so that whoever is moved does not end up in the
        // way again. Of two open spots the nearer ring wins.
        for (int reach = 3; reach <= 6; ++reach) {
            for (const Point step : {Point(reach, 0), Point(-reach, 0), Point(0, reach), Point(0, -reach)}) {
                // An open tile is not enough: it also has to be reachable from where the crew
                // member stands, or the order would lead nowhere.
                if (!view->isTileOpen(pad + step, crew) || !crew->canReachTile(pad + step, crew->getCurrentTile())) {
                    continue;
                }
                lastOrderAt_[crew->getGuid()] = host_.now();
                note("move " + crew->getCharacterId() + " off the teleporter");
                return walkTo(crew, pad + step);
            }
        }
    }
    return false;
}

// Works in three passes, each giving at most one order: strays go back to their posts, those
// without a post get one, and unmanned guns are filled from other rooms. A later pass is reached
// only when the earlier ones found nothing to do.
bool Player::staffRooms() {
    const bool burning = !DamageManager::sharedManager()->getFireDamages().empty();
    // Back to their posts, those who have wandered off after a fight, unless they are engineers with fires to fight.
    for (CrewMember* crew : std::vector(game()->getCrewMembers())) {
        // By where they stand, which is what the room counts: the crew member's own sense of it can be stale.
        const HVRoom* post = crew->getRoomAssignment();
        if (!crew->selectable() || !post || post->containsTile(crew->getCurrentTile())) continue;
        if (burning && crew->getAssignmentType() == kAssignmentEng) continue;
        const CrewCommandType command = crew->getCurrentCommand();
        // Attack commands count as idle here because they can outlast the fight; the check of the
        // target below leaves alone those who still have somebody to fight.
        if (command != kCrewCommandNone && command != kCrewCommandStanding && command != kCrewCommandAttack &&
            command != kCrewCommandAttackOrder) {
            continue;
        }
        if (crew->getTargetEnemy() && crew->getTargetEnemy()->selectable()) continue;
        const auto ordered = lastOrderAt_.find(crew->getGuid());
        if (ordered != lastOrderAt_.end() && host_.now() - ordered->second < 5) continue;
        lastOrderAt_[crew->getGuid()] = host_.now();
        // Copied before the taps, which let the game run on, so the note afterwards does not need
        // the room.
        const std::string postId = post->getRoomId();
        if (!selectCrew(crew)) return true;
        note("send " + crew->getCharacterId() + " back to the " + postId);
        // When the first icon is not there to tap, the selection is still dropped, so nobody stays
        // selected.
        if (!tapPicture("icons__cancel.png")) tapPicture("decline_button_off.png");
        return true;
    }
    for (CrewMember* crew : std::vector(game()->getCrewMembers())) {
        if (!crew->selectable() || crew->getRoomAssignment() || crew->getCommandTargetRoom()) continue;
        if (crew->getCurrentCommand() == kCrewCommandGoto) continue;
        HVRoom* room = bestPostFor(*crew);
        // assign returns true however it turns out, so the first one with a possible post uses up
        // the turn.
        if (room && assign(crew, room)) return true;
    }
    // An unmanned gun charges nothing: somebody from a room without one takes it over.
    for (HVRoom* gun : std::vector(game()->getRooms())) {
        if (!isWeaponRoom(*gun) || gun->offline() || crewBound(*gun) > 0) continue;
        CrewMember* spare = nullptr;
        for (CrewMember* crew : game()->getCrewMembers()) {
            const HVRoom* post = crew->getRoomAssignment();
            if (!crew->selectable() || !post || isWeaponRoom(*post) || post->getRoomId() == "engine") continue;
            // The captain is only a stopgap: anybody suitable found later replaces him, and after
            // that the choice stands. Those in the engine room are never taken, nor those at
            // another gun.
            if (!spare || spare->getIsCaptain()) spare = crew;
        }
        if (spare) return assign(spare, gun);
    }
    return false;
}

bool Player::selectCrew(CrewMember* crew) {
    // The taps run the game on, in which anybody may die, and the game itself may end and go.
    const Weak<GameLayer> view(GameManager::gameLayer());
    // Keeps the crew member in memory through the taps, so that the checks afterwards can still
    // ask about one who has died.
    const Ref<CrewMember> held(crew);
    const auto stillHere = [&] { return view.get() && view.get() == GameManager::gameLayer() && view->isRunning(); };
    if (!stillHere()) return false;
    if (view->getSelectedCrewMember() == crew) return true;
    // With somebody else selected, a tap on the floor would send them there.
    if (view->getSelectedCrewMember()) tapPicture("decline_button_off.png");
    // Asked again because the tap before it let time pass; the layer may have gone, or the crew
    // member may no longer be selectable.
    if (!stillHere() || !crew->selectable()) return false;
    note("select " + crew->getCharacterId());
    if (!tapMapPoint(host_, bodyPoint(*crew))) return false;
    host_.wait(kSettleSeconds);
    // The tap may have hit somebody else standing in front, so only the layer's own selection
    // counts as success.
    return stillHere() && view->getSelectedCrewMember() == crew;
}

// Returns true even when the selection fails, so true says that the turn is over and not that
// anybody is walking. Callers that may ask again soon have to pace themselves, as the chores do
// with lastOrderAt_.
bool Player::walkTo(CrewMember* crew, Point tile) {
    const Ref<CrewMember> held(crew);
    if (!selectCrew(crew)) return true;
    note(formatText("walk to %.0f,%.0f", tile.x, tile.y));
    tapTile(host_, tile);
    host_.wait(kSettleSeconds);
    return true;
}

// Selects, presses the assign icon, then taps the room's badge. Returns true on every path;
// whether it worked shows in the crew member's target or post. Each early way out after the icon
// step fails drops the selection.
bool Player::assign(CrewMember* crew, HVRoom* room) {
    GameLayer* view = GameManager::gameLayer();
    const Ref<CrewMember> held(crew);
    const Ref<HVRoom> post(room);
    if (!selectCrew(crew)) return true;
    if (!tapPicture("icons_assign.png")) {
        tapPicture("decline_button_off.png");
        return true;
    }
    // The old pointer is only compared until it proves to be the current layer, as the game may
    // have ended during the taps above.
    if (!view || view != GameManager::gameLayer() || !view->isRunning()) return true;
    Menu* icons = view->getTileMap()->getChildByTag<Menu>(kTagRoomIconMenu);
    MenuItem* icon = icons ? icons->getChildByTag<MenuItem>(static_cast<int>(room->getGuid())) : nullptr;
    if (!icon) {
        tapPicture("decline_button_off.png");
        return true;
    }
    note("post " + crew->getCharacterId() + " to " + room->getRoomId());
    const auto where = [&] { return icon->worldBoundingBox().center(); };
    if (bringIntoView(host_, where)) host_.tap(where());
    host_.wait(kSettleSeconds);
    // Being on the way is as good as having arrived. A badge that could not be brought into view
    // also ends here, since nothing was tapped.
    if (crew->getCommandTargetRoom() != room && crew->getRoomAssignment() != room) {
        // Refused, whatever the reason: that post is not tried again for a while.
        note("the post was refused");
        refusedPosts_[{crew->getGuid(), room->getGuid()}] = host_.now();
        if (view->getSelectedCrewMember()) tapPicture("decline_button_off.png");
    }
    return true;
}

// Opens the main menu only if the item is not on show already, and gives it half a second to
// appear. False when neither can be tapped.
bool Player::openGameMenuItem(const std::string& picture) {
    if (!host_.findPicture(picture)) {
        if (!tapPicture("mainmenu_off.png")) return false;
        host_.wait(0.5f);
    }
    return tapPicture(picture);
}

bool Player::hireCrew() {
    GameLayer* view = GameManager::gameLayer();
    if (view->isInCombat() || !game()->getEnemies().empty() || host_.now() < nextHireAt_) return false;
    // With a reserve of 3, hiring takes at least four tokens in the chest.
    if (game()->hasMaxCrewForShip() || game()->getTokenChest().size() <= kTokenReserve) return false;
    const bool asked = missions()->isActive() && missions()->currentEvent()["condition"].asString() == "crew_hired";
    // While a script runs, nobody is hired unless its current event asks for it.
    if (!asked && missions()->isActive()) return false;
    // Only a home base hires, and not while the ship is on its way there.
    if (view->isTravelling() || !host_.findPicture("tab_hire_off.png")) return false;
    nextHireAt_ = host_.now() + 3;
    note("open the hiring screen");
    // Tells onHireMenu that the visit is meant; without the word it leaves the screen again.
    wantedScreen_ = "hire";
    return tapPicture("tab_hire_off.png");
}

// To be called only with a HireMenu on show. The naming overlay is answered before the test of
// wantedScreen_, because by then the word is "hire-paid" and the test would back out.
bool Player::onHireMenu() {
    Scene* scene = Director::shared().getRunningScene();
    auto* hire = topmost<HireMenu>(scene);
    if (hire->getKeepRenameOverlay() && hire->getKeepRenameOverlay()->isRunning()) return tapText("Keep Name");
    if (wantedScreen_ != "hire" || game()->hasMaxCrewForShip() || game()->getTokenChest().empty()) {
        wantedScreen_.clear();
        return tapPicture("decline_button_off.png");
    }
    // The seed picks among the three on show.
    MenuItem* card = hire->getCardItem(pick(3));
    if (!card) return tapPicture("decline_button_off.png");
    note("hire a candidate");
    tapNode(card);
    // No longer "hire", so the next visit to this menu leaves it instead of picking a second
    // candidate.
    wantedScreen_ = "hire-paid";
    return true;
}

bool Player::buildRoom() {
    GameLayer* view = GameManager::gameLayer();
    if (view->isInCombat() || !game()->getEnemies().empty() || host_.now() < nextBuildAt_) return false;
    const Value event = missions()->isActive() ? missions()->currentEvent() : Value();
    // For a "room_built" event the data names the room; otherwise this stays empty and the wishes
    // decide.
    const std::string asked = event["condition"].asString() == "room_built" ? event["data"].asString() : "";
    if (asked.empty() && missions()->isActive()) return false;
    if (game()->getEmptyRooms().empty()) return false;
    // Rooms of its own choice wait until the crew is complete; a room that the script asks for
    // does not.
    if (asked.empty() && !game()->hasMaxCrewForShip()) return false;

    // What to build: what the script asks for, else the first wish that the chest can pay for.
    std::string wanted = asked;
    if (wanted.empty()) {
        for (const char* wish : kRoomWishes) {
            if (game()->builtRoomWithId(wish)) continue;
            const HVRoom* type = game()->availableRoomTypeWithId(wish);
            if (!type) continue;
            // A wish that is too dear is passed over and does not block the cheaper ones after it.
            // What the script asks for skips this check.
            if (affordable(type->getCostTokenSet())) {
                wanted = wish;
                break;
            }
        }
    }
    if (wanted.empty()) return false;
    nextBuildAt_ = host_.now() + 20;

    // The tutorial points at the first slot for its laser.
    HVRoom* slot = game()->getEmptyRooms().front();
    if (HVRoom* named = game()->emptyRoomWithId("slot_1"); named && !asked.empty()) slot = named;
    note("build " + wanted + " in " + slot->getRoomId());
    wantedScreen_ = "build:" + wanted;
    if (!tapTile(host_, slot->centerTileCoord())) {
        note("cannot tap the empty room");
        return false;
    }
    host_.wait(kSettleSeconds);
    // If the build icon cannot be tapped, the word is withdrawn as well, so that a build menu
    // opened later is not taken for this order.
    if (!tapPicture("icons__build_off.png")) {
        tapPicture("decline_button_off.png");
        wantedScreen_.clear();
    }
    return true;
}

bool Player::buyUpgrade() {
    GameLayer* view = GameManager::gameLayer();
    if (view->isInCombat() || !game()->getEnemies().empty() || host_.now() < nextUpgradeAt_) return false;
    if (missions()->isActive() || !game()->hasMaxCrewForShip()) return false;
    // Guns first, then whatever else is built; the first locked upgrade that the chest can pay for.
    std::vector<HVRoom*> rooms;
    for (HVRoom* room : game()->getRooms()) rooms.push_back(room);
    std::stable_partition(rooms.begin(), rooms.end(), [](const HVRoom* room) { return isWeaponRoom(*room); });
    for (HVRoom* room : rooms) {
        const Value& upgrades = room->getUpgrades();
        // Starts at 1 because entry 0 is the base machine, so at most entries 1 to 3 are looked
        // at.
        for (std::size_t index = 1; index < upgrades.size() && index <= kUpgradesPerRoom; ++index) {
            const Value& upgrade = upgrades.at(index);
            // Each upgrade is judged by itself: if the first is locked but too dear, the second
            // may still be bought.
            if (upgrade["State"].asString() != "locked" || !affordable(upgrade["TokenCost"].asStrings())) continue;
            nextUpgradeAt_ = host_.now() + kUpgradeSeconds;
            if (room->offline() || !askForDetails(room)) return false;
            note(formatText("buy upgrade %zu of the %s", index, room->getRoomId()));
            // onRoomDetailsMenu reads this back with the same pattern, so both have to change
            // together. Upgrade 2 of the room with guid 12 gives "upgrade:12:2".
            wantedScreen_ = formatText("upgrade:%u:%zu", room->getGuid(), index);
            return true;
        }
    }
    return false;
}

// Unlike askForToken, true here means that the info button was tapped. buyUpgrade relies on that,
// as it sets wantedScreen_ only afterwards.
bool Player::askForDetails(HVRoom* room) {
    GameLayer* view = GameManager::gameLayer();
    const std::optional<Point> tile = freeTileOf(*room);
    if (!tile) return false;
    if (view->getSelectedCrewMember()) tapPicture("decline_button_off.png");
    if (!tapTile(host_, *tile)) return false;
    host_.wait(kSettleSeconds);
    if (view->getSelectedRoom() == room && tapPicture("icons_info_off.png")) return true;
    if (view->getCommandMode() != kCommandModeNormal) tapPicture("decline_button_off.png");
    return false;
}

// Takes one step per call and reads from the menu how far it has come: the tab, the upgrade, then
// the accept button. After the purchase the upgrade is no longer "locked", so the same check that
// rejects unwanted visits leads out.
bool Player::onRoomDetailsMenu(RoomDetailsMenu* menu) {
    if (menu->isBusy()) return false;
    unsigned guid = 0;
    std::size_t index = 0;
    // Both numbers have to be read; any other word, such as "hire", gives 0 and counts as not
    // wanted.
    const bool wanted = std::sscanf(wantedScreen_.c_str(), "upgrade:%u:%zu", &guid, &index) == 2;
    const HVRoom* room = menu->getCurrentRoom();
    const bool locked = wanted && room && room->getGuid() == guid && index < room->getUpgrades().size() &&
                        room->getUpgrades().at(index)["State"].asString() == "locked";
    if (!locked) {
        // Bought, or never meant: out, a panel at a time.
        wantedScreen_.clear();
        note("leave the room's details");
        return tapPicture("decline_button_off.png");
    }
    MenuItem* item = menu->getUpgradeItem(index);
    if (!item->isVisibleInTree() && !menu->isUpgradeDetailOpen()) {
        note("the upgrades tab");
        tapNode(menu->getTabItem(RoomDetailsMenu::kTabUpgrades));
        return true;
    }
    if (!menu->isUpgradeDetailOpen()) {
        note(formatText("upgrade %zu", index));
        tapNode(item);
        return true;
    }
    if (tapPicture("accept_button_off.png")) return true;
    // The accept button is missing, so the purchase is given up and the following calls leave the
    // menu.
    wantedScreen_.clear();
    return tapPicture("decline_button_off.png");
}

bool Player::onBuildRoomMenu() {
    Scene* scene = Director::shared().getRunningScene();
    auto* menu = topmost<BuildRoomMenu>(scene);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // word begins with "build:".
    if (wantedScreen_.rfind("build:", 0) != 0) return tapPicture("decline_button_off.png");
    if (menu->isBusy()) return false;
    // Drops the six characters of "build:", so "build:shield" leaves "shield".
    const std::string wanted = wantedScreen_.substr(6);
    // Turns the page at most once per offered room, so a room that is not on offer ends the loop
    // after a full round.
    for (std::size_t turns = 0; turns < menu->getOfferedTypes().size(); ++turns) {
        if (menu->getShownType() && menu->getShownType()->getRoomId() == wanted) break;
        tapNode(menu->getNextMenuItem());
    }
    if (!menu->getShownType() || menu->getShownType()->getRoomId() != wanted) {
        wantedScreen_.clear();
        return tapPicture("decline_button_off.png");
    }
    // This does not begin with "build:", so if the menu shows up again it is declined and nothing
    // is built twice.
    wantedScreen_ = "build-paid";
    return tapPicture("accept_button_off.png");
}

// Serves two purposes. Without a recipe to pay, it throws away the token named in wantedScreen_,
// if there is one, and closes the chest. With a recipe, each call fills one slot, and crafting
// follows when all are filled.
bool Player::onTokenChest(TokenChestOverlay* chest) {
    if (!chest->getRequiredTokens() || !chest->getShowCraftPanel()) {
        if (wantedScreen_.rfind("trash:", 0) == 0 && chest->getTrashSprite()) {
            const std::string unwanted = wantedScreen_.substr(6);
            // Cleared before the drag, so one order leads to one attempt even if the drag misses.
            wantedScreen_.clear();
            const std::vector<Token>& tokens = chest->getShownTokens();
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                Node* sprite = chest->getTokenSprite(i);
                if (!sprite || tokens[i].name != unwanted) continue;
                note("throw away a " + unwanted);
                host_.drag(sprite->worldBoundingBox().center(), chest->getTrashSprite()->worldBoundingBox().center());
                host_.wait(kSettleSeconds);
                break;
            }
        }
        return tapPicture("decline_button_off.png");
    }
    const std::vector<std::string>& recipe = *chest->getRequiredTokens();
    Node* panel = chest->getRecipePanel();
    // Fill the first empty slot with a token that fits it.
    for (std::size_t slot = 0; slot < recipe.size(); ++slot) {
        if (chest->getSlotToken(slot)) continue;
        Node* target =
            panel ? panel->getChildByTag(TokenChestOverlay::kTagFirstRecipePicture + static_cast<int>(slot)) : nullptr;
        const std::vector<Token>& tokens = chest->getShownTokens();
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            Node* sprite = chest->getTokenSprite(i);
            if (!sprite || !TokenChestOverlay::validToken(tokens[i].name, recipe[slot])) continue;
            bool inASlot = false;
            // A token already laid in a slot is still in the shown list. Without this check, a
            // recipe asking for the same kind twice would drag the first token again.
            for (std::size_t s = 0; s < recipe.size(); ++s) inASlot = inASlot || chest->getSlotToken(s) == i;
            if (inASlot) continue;
            note("pay with " + tokens[i].name);
            const Point to = target ? target->worldBoundingBox().center() : panel->worldBoundingBox().center();
            host_.drag(sprite->worldBoundingBox().center(), to);
            host_.wait(kSettleSeconds);
            // One token per call; the next call reads the slots afresh, so a drag that missed is
            // simply repeated.
            return true;
        }
        note("cannot pay for " + recipe[slot]);
        // Off to make the tokens first.
        wantedScreen_.clear();
        nextTravelAt_ = host_.now() + 30;
        return tapPicture("decline_button_off.png");
    }
    MenuItem* craft = chest->getPurchaseMenuItem();
    // Reached only when no slot is empty. If the purchase item is not visible yet, the craft
    // picture is tapped instead, and a later call can press the item.
    if (craft && craft->isVisibleInTree()) {
        note("craft");
        tapNode(craft);
        return true;
    }
    return tapPicture("chest_craft_off.png");
}

}  // namespace halvane
