// Giving orders: the selected crew member's command menu, the room icons, and the tap that aims a command.
#include "classes/characters/CrewMember.h"
#include "classes/hud/TopBarOverlay.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVTask.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

// One more than the buttons, so that the broken sign and the charge bar lie over them.
constexpr int kButtonOverlayDepth = kHudDepth + 1;
/// Where the command menu's row of buttons stands, in fractions of the window.
constexpr Point kCommandMenuAt{0.5f, 0.078125f};
constexpr float kCommandButtonPadding = 20;
constexpr Color kUnchargedTint{128, 128, 128};
constexpr int kOpenTileTries = 20;
// How far from their target a crew member may stand, in tiles.
constexpr int kReviveRadius = 10;
constexpr int kSentryRadius = 3;

/// A command that needs a room and spends a token.
struct RoomAction {
    CrewCommandType command;
    // Looked up through `taskWithName`, so it must match the task's name.
    const char* task;
    // Compared in two ways: as a whole id to find the built room, and as a part of the id of the
    // room where the crew member works.
    const char* roomId;
    // Crew of this type get the action without working in the room, as long as it has been built.
    AssignmentType offeredTo;
    // Must be in stock before the command can be armed. The check does not take it.
    const char* token;
    const char* picture;
    const char* highlight;
    const char* offlineMessage;
    const char* noTokenMessage;
};

constexpr RoomAction kRoomActions[] = {
    {kCrewCommandRevive, "Revive", "medical", kAssignmentSci, "token_revive", "icons_revive.png", "icons_revive_hl.png",
     "Medical room is not online!", "No Revive Tokens!"},
    {kCrewCommandGrenade, "Grenade", "armory", kAssignmentTac, "token_grenade", "icons_grenade.png",
     "icons_grenade_hl.png", "Armory room is not online!", "No Grenade Tokens!"},
    {kCrewCommandSentry, "Sentry", "sentry", kAssignmentEng, "token_sentry", "icons_sentry_off.png",
     "icons_sentry_hl.png", "Sentry room is not online!", "No Sentry Tokens!"},
};

const RoomAction* roomActionFor(CrewCommandType command) {
    for (const RoomAction& action : kRoomActions) {
        if (action.command == command) return &action;
    }
    // Ordinary commands such as goto end here, and callers use the null to tell them from room
    // actions.
    return nullptr;
}

const char* selectionSound(CrewCommandType command) {
    switch (command) {
        case kCrewCommandAssign: return "ui_assign_select";
        case kCrewCommandAttack: return "ui_attack_select";
        case kCrewCommandHeal: return "ui_heal_select";
        case kCrewCommandRepair: return "ui_repair_select";
        default: return "ui_goto_select";
    }
}

float rechargedPercent(float secondsLeft, float period) {
    // With 15 s left of 60 this gives 75. Rounding down keeps an unfinished bar below full: 0.1 s
    // left of 60 gives 99. Nothing left, or less than nothing, counts as 100.
    return secondsLeft > 0 ? std::floor((period - secondsLeft) / period * 100) : 100;
}

MenuItem* roomActionButton(const RoomAction& action, const CrewMember& crew, MenuCallback callback) {
    const HVRoom* room = game()->builtRoomWithId(action.roomId);
    if (!room || room->offline()) {
        // The button keeps its callback although the room is out of order, so that a tap can still
        // explain the refusal through `canStartRoomAction`.
        MenuItemSprite* button = buttonAtDepth(action.picture, action.picture, kHudDepth, std::move(callback));
        if (Sprite* broken = pictureAtDepth("skills_icon_broken.png", kButtonOverlayDepth)) {
            broken->setPosition(button->getContentSize().center());
            button->addChild(broken);
        }
        return button;
    }
    // The darkened picture is the uncharged ground, and the charge bar lays the bright one over it
    // as far as the cooldown has run.
    MenuItemSprite* button = MenuItemSprite::create(pictureAtDepth(action.picture, kHudDepth, kUnchargedTint),
                                                    pictureAtDepth(action.highlight, kHudDepth), std::move(callback));
    addChargeBar(button, action.picture, kButtonOverlayDepth,
                 rechargedPercent(crew.getRoomActionCooldownTimer(), CrewMember::kRoomActionCooldownSeconds));
    return button;
}

/// Null for a task that is given by tapping the map instead.
MenuItem* taskButton(const HVTask& task, const CrewMember& crew, MenuCallback callback) {
    if (task.getCommandType() == kCrewCommandAssign) {
        return buttonAtDepth("icons_assign.png", "icons_assign_hl.png", kHudDepth, std::move(callback));
    }
    const RoomAction* action = roomActionFor(task.getCommandType());
    // Goto has no entry in the table and so gets no button.
    return action ? roomActionButton(*action, crew, std::move(callback)) : nullptr;
}

/// Null for a crew member without a skill action.
MenuItem* skillButton(const CrewMember& crew, MenuCallback callback) {
    const std::string skill = crew.curSkillName();
    if (skill.empty()) return nullptr;
    MenuItem* button =
        buttonAtDepth(formatText("%s_grey.png", skill), formatText("%s_on.png", skill), kHudDepth, std::move(callback));
    // Three pictures share the skill's name: "_grey" lies underneath, "_on" shows while pressed
    // and "_off" fills the bar.
    addChargeBar(button, formatText("%s_off.png", skill), kButtonOverlayDepth,
                 rechargedPercent(crew.getActionSkillBonusCooldown(), CrewMember::kSkillCooldownSeconds));
    return button;
}

MenuItem* roomIcon(const HVRoom& room, bool isOwnRoom, MenuCallback callback) {
    const std::string& icon = room.getIconFilename();
    Sprite* normal = pictureAtDepth(isOwnRoom ? "icons_unassign.png" : icon, kMapMenuDepth);
    Sprite* pressed = isOwnRoom ? pictureAtDepth("icons_unassign_hl.png", kMapMenuDepth)
                                : pictureAtDepth(icon, kMapMenuDepth, kPressedTint);
    // The third picture is the disabled look, which full rooms show.
    MenuItem* button =
        MenuItemSprite::create(normal, pressed, pictureAtDepth(icon, kMapMenuDepth, kPressedTint), std::move(callback));
    // `roomAssignAction` turns the tag back into the room, so it must stay the guid.
    button->setTag(static_cast<int>(room.getGuid()));
    button->setScale(isOwnRoom ? 3 : 1);
    // The crew member's own room stays tappable even when full, because that tap gives up the
    // post.
    button->setEnabled(isOwnRoom || !room.isFull());
    return button;
}

// `nextRoom` is null when the crew member gives up a post without taking another.
void leavePost(CrewMember* crew, HVRoom* nextRoom) {
    crew->leaveRoom();
    crew->removeSelectionTiles();
    crew->setCommandTargetRoom(nextRoom);
}

}  // namespace

// ---- The command menu

GameLayer::TaskList GameLayer::tasksFor(const CrewMember& crew) {
    TaskList tasks = crew.getShipTasks();
    const HVRoom* post = crew.getRoomAssignment();
    // Without a post only the ship's tasks are offered, whatever the crew member is trained for.
    if (!post) return tasks;

    // At most one room action is added, and the table's order decides which. A science officer
    // posted in the armory gets Revive if a medical room is built, because that row comes first;
    // without one, the post itself brings Grenade.
    for (const RoomAction& action : kRoomActions) {
        // A partial match, so an id that merely contains "medical" counts as well.
        const bool worksThere = post->getRoomId().find(action.roomId) != std::string::npos;
        const bool isTrained = crew.getAssignmentType() == action.offeredTo && game()->builtRoomWithId(action.roomId);
        if (!worksThere && !isTrained) continue;
        if (HVTask* task = game()->taskWithName(action.task)) tasks.emplace_back(task);
        break;
    }
    return tasks;
}

void GameLayer::showCommandMenuInHUD(CrewMember* crew, const TaskList& tasks) {
    setCommandMode(kCommandModeMenu);
    // Kept because `crewMenuAction` finds the chosen task by its index in this list.
    selection_.tasks = tasks;
    removeChildByTag(kTagCrewCommandMenu);
    Menu* menu = Menu::create();
    addChild(menu, kHudDepth, kTagCrewCommandMenu);

    const auto addButton = [menu](MenuItem* button, int tag) {
        // Tasks that are given by tapping the map arrive here as null and leave no gap in the row.
        if (!button) return;
        button->setScale(uiScale() * 2);
        menu->addChild(button, 0, tag);
    };
    const MenuCallback order = [this](MenuItem* item) { crewMenuAction(item); };
    // Cancel is offered only to someone who has a post and a command under way.
    if (crew->getRoomAssignment() && crew->getCurrentCommand() != kCrewCommandNone) {
        addButton(buttonAtDepth("icons__cancel.png", "icons__cancel.png", kHudDepth, order), kTagCancelCommandItem);
    }
    // The tag is the index in the list, not the place in the row. With goto first and assign
    // second, goto gets no button and assign still has tag 1.
    for (std::size_t i = 0; i < tasks.size(); ++i) addButton(taskButton(*tasks[i], *crew, order), static_cast<int>(i));
    // Has its own callback, so its tag is never taken for a task index.
    addButton(skillButton(*crew, [this](MenuItem* item) { crewSkillMenuAction(item); }), kTagSkillItem);

    menu->setPosition(winSize().at(kCommandMenuAt.x, kCommandMenuAt.y));
    // Arranges the buttons that are in the menu by now, so it has to follow the last one added.
    menu->alignItemsHorizontallyWithPadding(kCommandButtonPadding);
    hud_.showDetailsButton->setVisible(true);
    hud_.topBar->setInfoWithCrew(crew, "Command Selection");
}

void GameLayer::crewMenuAction(Node* item) {
    if (tutorialTakesTouch() || !getSelectedCrewMember()) return;
    // An earlier choice must not survive into a cancel or a refused task.
    selection_.pendingCommand = kCrewCommandNone;

    const int tag = item->getTag();
    if (tag == kTagCancelCommandItem) {
        if (tutorialRefuses(kAllowFlagCancelCrewAction)) return;
        playSound("cancel_crew_action");
        getSelectedCrewMember()->cancelCommand();
        resetGameState();
    } else if (static_cast<std::size_t>(tag) < selection_.tasks.size()) {
        const HVTask& task = *selection_.tasks[tag];
        if (!chooseTask(task)) return;
        playSound(selectionSound(task.getCommandType()));
    }

    // Fetched again, since cancelling and some tasks have reset the game state by now.
    if (CrewMember* crew = getSelectedCrewMember()) {
        // This is the command just armed, or none after a cancel.
        crew->setCurrentAction(selection_.pendingCommand);
        hud_.showDetailsButton->setVisible(false);
        hideCommandMenu();
    }
}

/// False when the task is refused, which leaves the menu open.
bool GameLayer::chooseTask(const HVTask& task) {
    const CrewCommandType command = task.getCommandType();
    // Room actions are checked before anything changes, so a refusal leaves the mode and the
    // selection alone.
    if (roomActionFor(command) && !canStartRoomAction(command)) return false;

    switch (command) {
        case kCrewCommandAssign:
            if (tutorialRefuses(kAllowFlagCrewAssign)) return false;
            commandActionAssign();
            break;
        case kCrewCommandGrenade:
            armCommand(task);
            playSound("ui_grenade_select");
            break;
        case kCrewCommandGoto:
        case kCrewCommandSentry: armCommand(task); break;
        case kCrewCommandRevive: armRevive(); break;
        // A command without a case arms nothing. The selection is dropped, and the choice still
        // counts as accepted.
        default: resetGameState(); break;
    }
    return true;
}

/// Tells the player why not.
bool GameLayer::canStartRoomAction(CrewCommandType command) {
    // Dereferenced untested: callers must pass a command that has a row in the table, as
    // `chooseTask` makes sure.
    const RoomAction& action = *roomActionFor(command);
    const HVRoom* room = game()->builtRoomWithId(action.roomId);
    // A room that was never built refuses without a message.
    if (!room) return false;

    const char* refusal = nullptr;
    // The first reason found is the one shown: offline, then cooldown, then the missing token.
    if (room->offline()) {
        refusal = action.offlineMessage;
    } else if (getSelectedCrewMember()->getRoomActionCooldownTimer() > 0) {
        refusal = "Wait for it to cool down!";
    } else if (!game()->hasToken(action.token)) {
        refusal = action.noTokenMessage;
    }
    if (refusal) flashMessage(refusal);
    return !refusal;
}

void GameLayer::armCommand(const HVTask& task) {
    setCommandMode(kCommandModeRunning);
    // `aimPendingCommand` reads this when the player taps the map.
    selection_.pendingCommand = task.getCommandType();
    hud_.topBar->setInfoWithCrew(getSelectedCrewMember(), task.getName());
    // The player may never aim the command, and an order left without its path would never end.
    getSelectedCrewMember()->halt();
}

void GameLayer::armRevive() {
    setCommandMode(kCommandModeRunning);
    selection_.pendingCommand = kCrewCommandRevive;
    removeAll(selection_.commandMarkers);
    // Only dying crew get a marker. When nobody is dying the list stays empty, and `aimRevive`
    // turns down each tap.
    for (CrewMember* patient : game()->getCrewMembers()) {
        Sprite* marker = patient->getIsDying() ? CreateWithSpriteFrameNameOrFile("token_revive.png") : nullptr;
        if (!marker) continue;
        marker->setPosition(patient->getPosition());
        marker->setScale(2 / contentScale());
        // Ties the marker to its patient, whom `aimRevive` reads back from it.
        marker->setUserValue(patient);
        addAtDepth(getTileMap(), marker, kMapMenuDepth, kTagReviveMarker);
        selection_.commandMarkers.emplace_back(marker);
    }
    audio()->playSoundEffect("ui_revive_select.mp3", "");
}

void GameLayer::crewSkillMenuAction(Node* /*item*/) {
    if (tutorialTakesTouch() || !getSelectedCrewMember()) return;
    // A skill that is still recharging leaves the selection as it was, so the player can choose
    // something else.
    if (!getSelectedCrewMember()->useCurrentSkill()) {
        flashMessage("THIS SKILL MUST RECHARGE");
        return;
    }
    playSound("skill_activate");
    resetGameState();
}

// ---- Assigning

void GameLayer::commandActionAssign() {
    CrewMember* crew = getSelectedCrewMember();
    if (!crew) return;
    setCommandMode(kCommandModeRunning);
    selection_.pendingCommand = kCrewCommandAssign;
    hud_.topBar->setInfoWithCrew(crew, "ASSIGN");
    missions()->triggerCondition("action_assign");

    Menu* icons = menuAtOrigin();
    // A child of the map, so the icons move and zoom with the rooms.
    getTileMap()->addChild(icons, kMapMenuDepth, kTagRoomIconMenu);
    for (const HVRoom* room : game()->getRooms()) {
        // A room without an icon cannot be chosen as a post.
        if (room->getIconFilename().empty()) continue;
        MenuItem* icon =
            roomIcon(*room, room == crew->getRoomAssignment(), [this](MenuItem* item) { roomAssignAction(item); });
        icon->setPosition(centerOfRoom(*room));
        icons->addChild(icon);
    }
    // Holds the crew member still while the player chooses a room.
    crew->pauseSchedulerAndActions();
    // The icons are made for this crew member, with the unassign picture on their own post, so
    // stepping to another one would make them wrong.
    showNextPrev(false);
}

void GameLayer::roomAssignAction(Node* item) {
    if (tutorialTakesTouch() || tutorialRefuses(kAllowFlagCrewAssign)) return;
    CrewMember* crew = getSelectedCrewMember();
    HVRoom* room = game()->builtRoomWithGuid(static_cast<unsigned>(item->getTag()));
    if (crew && room) {
        // Tapping the room where they already work means leaving it.
        if (room == crew->getRoomAssignment()) {
            leavePost(crew, nullptr);
            crew->changeAnimationForced("stand");
            playSound("ui_assign_target");
        } else if (room->isFull()) {
            flashMessage(formatText("Cannot Assign. %s is full!", room->getName()));
        } else {
            sendToRoom(crew, room);
        }
    }
    // Reached by success, a full room and a failed search alike, so one tap always ends the
    // choosing.
    resetGameState();
}

/// The crew member takes the post on arriving.
void GameLayer::sendToRoom(CrewMember* crew, HVRoom* room) {
    for (int tried = 0; tried < kOpenTileTries; ++tried) {
        const Point tile = room->openTileFromTile(crew->getCurrentTile());
        // A tile counts only when the crew member accepts the order to go there; otherwise the
        // next try asks the room again.
        if (tile == kNoTile || !crew->gotoCommand(selection_.pendingCommand, tile)) continue;
        // Follows the accepted order, so that someone who finds no way keeps the old post.
        leavePost(crew, room);
        missions()->triggerCondition("crew_assign_selected");
        playSound("ui_assign_target");
        return;
    }
    flashMessage("Couldn't find open tile in room!");
}

// ---- Taps on the map

bool GameLayer::handleCommandMenuAtTouch(Point point) {
    CrewMember* crew = getSelectedCrewMember();
    // Tokens come first: a tap that collects one gives no order, and it works with nobody
    // selected.
    const bool collected = retrieveTokenAtTouch(point);
    if (!collected && crew) {
        if (tutorialRefuses(kAllowFlagCommandMenu)) return false;
        // Only tactical crew turn a tap on an enemy into an attack. For the others the same tap is
        // a walk to that tile.
        Character* enemy = crew->getAssignmentType() == kAssignmentTac ? enemyAtTouch(point) : nullptr;
        const Point tile = getTileMap()->tileCoordForPosition(point);
        if (!crew->gotoCommand(enemy ? kCrewCommandAttackOrder : kCrewCommandGoto, tile)) return false;
        // The target is set once the order has been accepted, so a refused one leaves the old
        // target in place.
        if (enemy) {
            crew->setTargetEnemy(enemy);
            missions()->triggerCondition("enemy_targetted", enemy->getCharacterId());
        }
    }
    // Also reached when nobody is selected and nothing was collected; the tap then just clears the
    // state.
    resetGameState();
    return true;
}

bool GameLayer::handleCommandRunningAtTouch(Point point) {
    CrewMember* crew = getSelectedCrewMember();
    // When the one who was to carry the command out is gone, the tap only ends the aiming.
    if (crew && !aimPendingCommand(crew, point)) return false;
    resetGameState();
    return true;
}

bool GameLayer::aimPendingCommand(CrewMember* crew, Point point) {
    const CrewCommandType command = selection_.pendingCommand;
    const Point tile = getTileMap()->tileCoordForPosition(point);
    switch (command) {
        case kCrewCommandGoto:
        case kCrewCommandHeal:
        case kCrewCommandRepair:
        case kCrewCommandAttack: return crew->gotoCommand(command, tile);
        case kCrewCommandRevive: return aimRevive(crew, point);
        case kCrewCommandGrenade:
            // The sound waits for the order to be accepted; a refused tap stays silent.
            if (!crew->gotoCommand(command, tile)) return false;
            playSound("ui_grenade_target");
            return true;
        case kCrewCommandSentry:
            // The crew member may stop up to three tiles away, so the tapped tile itself is stored
            // separately as the command's target.
            if (!crew->gotoCommandNearby(command, tile, kSentryRadius)) return false;
            crew->setCmdTileCoord(tile);
            return true;
        default: return false;  // a room icon takes the choice of an assignment
    }
}

bool GameLayer::aimRevive(CrewMember* medic, Point point) {
    for (const Node* marker : selection_.commandMarkers) {
        auto* patient = marker->getUserValue().asObject<CrewMember>();
        // Markers are placed while patients are dying, and one may have died since. Such a marker
        // is passed over, and another under the same tap can still match.
        if (!marker->boundingBox().containsPoint(point) || patient->getIsDead()) continue;
        medic->setCommandTargetCharacter(patient);
        // The first living patient under the tap decides. If no spot within ten tiles can be
        // reached, the tap fails without trying other markers.
        if (!medic->gotoCommandNearby(kCrewCommandRevive, patient->getCurrentTile(), kReviveRadius)) return false;
        audio()->playSoundEffect("ui_revive_target.mp3", "");
        return true;
    }
    return false;
}

}  // namespace halvane
