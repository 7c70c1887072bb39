// Fighting: the weapons and their mini-games, and crew sent at boarders.
#include <map>

#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"
#include "classes/minigames/MiniGameLaser.h"
#include "classes/minigames/MiniGameMachineGun.h"
#include "classes/minigames/MiniGameTorpedo.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/GameLayer.h"
#include "tools/autoplay/Player.h"
#include "tools/autoplay/Screen.h"
#include "tools/drive/Gestures.h"

namespace halvane {
namespace {

constexpr float kSettleSeconds = 0.3f;
/// The part of the shield boost that must fit under the shield's most for the boost to be worth it.
constexpr float kShieldBoostWorth = 60;
/// A crew member below this part of the most hit points is worth the healing mist.
constexpr float kHurtFraction = 0.6f;
/// The enemy weapon's charge when it fires, and how far it has charged when the dodge is worth it.
constexpr float kEnemyFullCharge = 100;
constexpr float kDodgeWhenCharged = 0.85f;
/// Rounds that the machine gun loads before the player stops loading and fires.
constexpr int kRoundsToLoad = 16;

GameManager* game() {
    return GameManager::sharedManager();
}

bool onBoard(const Character& enemy) {
    return enemy.getIsEnemy() && enemy.actionable() && enemy.getParent();
}

/// Where a tap finds a boarder: as high above the feet as the battle view looks for one.
Point boarderPoint(const Character& enemy) {
    const Sprite* body = enemy.getBodySprite();
    if (!body) return enemy.getPosition();
    const float height = body->getContentSize().height / Director::shared().getContentScaleFactor();
    return enemy.getPosition() + Point(0, height * body->getAnchorPoint().y);
}

/// Where a tap both picks this boarder and names a tile that the crew member can walk to: the order goes to the tile
/// under the finger, which above a boarder's head is often a wall. None when no such spot is near enough to pick it.
std::optional<Point> attackPoint(const GameLayer& view, CrewMember& crew, Character& enemy) {
    // Inside the battle view's reach for picking an enemy, which is 25 points, in steps of 4.
    constexpr int kReach = 22;
    constexpr int kStep = 4;
    const Point body = boarderPoint(enemy);
    std::optional<Point> best;
    for (int dy = -kReach; dy <= kReach; dy += kStep) {
        for (int dx = -kReach; dx <= kReach; dx += kStep) {
            const Point offset(static_cast<float>(dx), static_cast<float>(dy));
            if (offset.length() > kReach || (best && offset.length() >= (*best - body).length())) continue;
            const Point point = body + offset;
            if (view.enemyAtTouch(point) != &enemy) continue;
            const Point tile = view.getTileMap()->tileCoordForPosition(point);
            if (crew.canReachTile(tile, crew.getCurrentTile())) best = point;
        }
    }
    return best;
}

/// Whether an ability does most good now: the shield boost where it is not wasted or the breaches open, the healing
/// mist on a hurt crew, and the dodge just before the enemy fires.
bool isTimely(const HVWeapon& ability, const HVShip* enemy) {
    const std::string& id = ability.getWeaponId();
    if (id == "shield") {
        const HVShipHUD* ship = game()->getShipStats();
        return ship && (ship->getShield() <= ship->getThreshold() ||
                        ship->getShield() + kShieldBoostWorth <= ship->getMaxShield());
    }
    if (id == "heal") {
        return std::any_of(game()->getCrewMembers().begin(), game()->getCrewMembers().end(),
                           [](const Ref<CrewMember>& crew) {
                               return crew->actionable() && crew->getHp() < crew->getHpMax() * kHurtFraction;
                           });
    }
    if (id == "dodge") return enemy && enemy->getWeaponCharge() >= kEnemyFullCharge * kDodgeWhenCharged;
    return true;
}

}  // namespace

bool Player::fight() {
    GameLayer* view = GameManager::gameLayer();
    const bool boarded = std::any_of(game()->getEnemies().begin(), game()->getEnemies().end(),
                                     [](const Ref<Character>& enemy) { return onBoard(*enemy); });
    if (!view->isInCombat() && !boarded) return false;
    if (fireWeapons() || (boarded && repelBoarders())) return true;
    // Between the boardings, the crew go back to their guns.
    if (!boarded && host_.now() >= nextShipTurn_) {
        nextShipTurn_ = host_.now() + 1;
        for (bool (Player::*chore)() :
             {&Player::putOutFires, &Player::staffRooms, &Player::collectTokens, &Player::makeTokens}) {
            if (GameManager::gameLayer() != view || !view->isRunning()) return true;
            if ((this->*chore)()) return true;
        }
        return false;
    }
    return false;
}

bool Player::fireWeapons() {
    GameLayer* view = GameManager::gameLayer();
    Menu* menu = view->getCombatMenu();
    if (!menu || !menu->isVisibleInTree()) return false;
    const HVShip* enemy = view->getCurrentEnemyShip();
    const bool target = enemy && enemy->getShipHp() > 0;
    const GameManager::WeaponList& weapons = game()->getCombatWeapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const HVWeapon& weapon = *weapons[i];
        const bool isAttack = weapon.getAttackDamage() > 0;
        if (weapon.getCharge() < HVWeapon::kFullCharge) continue;
        if (isAttack ? !(target && game()->getPlayerWeaponsEnabled()) : !game()->getPlayerDefensiveWeaponsEnabled()) {
            continue;
        }
        if (!weapon.getTokenCost().empty() && !game()->hasToken(weapon.getTokenCost())) continue;
        if (!isAttack && !isTimely(weapon, enemy)) continue;
        const HVRoom* room = game()->builtRoomWithGuid(weapon.getRoomGuid());
        if (!room || room->offline()) continue;
        MenuItem* button = menu->getChildByTag<MenuItem>(static_cast<int>(i));
        if (!button || !button->isEnabled()) continue;
        note("fire " + weapon.getWeaponId());
        host_.tap(button->worldBoundingBox().center());
        host_.wait(kSettleSeconds);
        return true;
    }
    return false;
}

bool Player::playMiniGame() {
    Scene* scene = Director::shared().getRunningScene();
    const Point middle = Director::shared().getWinSize().center();
    if (auto* laser = topmost<MiniGameLaser>(scene)) {
        for (const MiniGameLaser::Ring& ring : laser->getRings()) {
            if (!ring.isInHitWindow()) continue;
            host_.tap(ring.sprite->worldBoundingBox().center());
            return true;
        }
        host_.step();
        return true;
    }
    if (auto* gun = topmost<MiniGameMachineGun>(scene)) {
        if (gun->getStage() == MiniGameMachineGun::kStageAiming) {
            // One tap for each pass over a target; once enough is loaded, a tap off target starts the firing.
            if (gun->getRoundsLoaded() >= kRoundsToLoad && !gun->isBallOnTarget()) {
                host_.tap(middle);
                return true;
            }
            const float angle = gun->getBallAngle();
            if (gun->isBallOnTarget() && std::abs(angle - lastGunTapAngle_) > 0.7f) {
                lastGunTapAngle_ = angle;
                host_.tap(middle);
                return true;
            }
            if (angle < lastGunTapAngle_) lastGunTapAngle_ = -10;  // a new lap
        } else if (gun->getStage() == MiniGameMachineGun::kStageFiring) {
            for (const MiniGameMachineGun::Gun& barrel : gun->getGuns()) {
                if (barrel.rounds.empty()) continue;
                host_.tap(barrel.button->worldBoundingBox().center());
                return true;
            }
        }
        host_.step();
        return true;
    }
    if (auto* torpedo = topmost<MiniGameTorpedo>(scene)) {
        const Rect box = torpedo->getTargetBox();
        const Point crossing = torpedo->getCrossing();
        const float marginX = box.size.width * 0.3f;
        const float marginY = box.size.height * 0.3f;
        const bool aimed = torpedo->getState() == MiniGameTorpedo::kStateVerticalBarMoving
                               ? crossing.x > box.minX() + marginX && crossing.x < box.maxX() - marginX
                               : crossing.y > box.minY() + marginY && crossing.y < box.maxY() - marginY;
        if (box.size.width > 0 && aimed) {
            host_.tap(middle);
            return true;
        }
        host_.step();
        return true;
    }
    host_.step();
    return true;
}

bool Player::repelBoarders() {
    GameLayer* view = GameManager::gameLayer();
    // Held, since the taps below run the game on, and a boarder may die meanwhile.
    std::vector<Ref<Character>> boarders;
    for (Character* enemy : game()->getEnemies()) {
        if (onBoard(*enemy)) boarders.emplace_back(enemy);
    }
    if (boarders.empty()) return false;
    for (CrewMember* crew : std::vector(game()->getCrewMembers())) {
        if (crew->getAssignmentType() != kAssignmentTac || !crew->moveable()) continue;
        const CrewCommandType command = crew->getCurrentCommand();
        const Character* foe = crew->getTargetEnemy();
        const auto ordered = lastOrderAt_.find(crew->getGuid());
        const double since = ordered == lastOrderAt_.end() ? 1e9 : host_.now() - ordered->second;
        if ((command == kCrewCommandAttack || command == kCrewCommandAttackOrder) && foe && onBoard(*foe)) {
            // A fight that has not hurt the boarder for a while is fought from where it cannot be won: go again.
            const auto hp = foeHpAtOrder_.find(crew->getGuid());
            if (since < 15 || (hp != foeHpAtOrder_.end() && foe->getHp() < hp->second)) continue;
        }
        if (since < 4) continue;
        lastOrderAt_[crew->getGuid()] = host_.now();
        // The nearest boarder.
        const Ref<Character> target =
            *std::min_element(boarders.begin(), boarders.end(), [&](const Ref<Character>& a, const Ref<Character>& b) {
                return a->getCurrentTile().distanceTo(crew->getCurrentTile()) <
                       b->getCurrentTile().distanceTo(crew->getCurrentTile());
            });
        if (!selectCrew(crew)) return true;
        note("send " + crew->getCharacterId() + " at a boarder");
        tapMapPoint(host_, attackPoint(*view, *crew, *target).value_or(boarderPoint(*target)));
        host_.wait(kSettleSeconds);
        foeHpAtOrder_[crew->getGuid()] = target->getHp();
        const CrewCommandType given = crew->getCurrentCommand();
        if (given != kCrewCommandAttack && given != kCrewCommandAttackOrder && onBoard(*target) &&
            !view->isWalkable(target->getCurrentTile())) {
            // The boarder stands where nobody can walk: go as near as the floor allows, and fight from there.
            if (view->getSelectedCrewMember()) tapPicture("decline_button_off.png");
            const Point at = target->getCurrentTile();
            for (int reach = 1; reach <= 3; ++reach) {
                for (const Point step : {Point(reach, 0), Point(-reach, 0), Point(0, reach), Point(0, -reach)}) {
                    if (!view->isTileOpen(at + step, crew)) continue;
                    note("close in on a boarder");
                    return walkTo(crew, at + step);
                }
            }
        }
        note(formatText("  now %d, aiming at %s", static_cast<int>(crew->getCurrentCommand()),
                        crew->getTargetEnemy() ? crew->getTargetEnemy()->getCharacterId() : "nobody"));
        if (view->getSelectedCrewMember()) tapPicture("decline_button_off.png");
        return true;
    }
    return false;
}

}  // namespace halvane
