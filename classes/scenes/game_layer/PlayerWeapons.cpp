// The player's side of a battle: the weapons menu, the way into a mini-game and back, the volley and its hits.
#include "classes/characters/CrewMember.h"
#include "classes/managers/ExplosionManager.h"
#include "classes/minigames/MiniGameLaser.h"
#include "classes/minigames/MiniGameMachineGun.h"
#include "classes/minigames/MiniGameTorpedo.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

constexpr const char* kWeaponsOffline = "Weapons are offline for this mission sir!";
/// What each of a room's crew learns from one use of its weapon.
constexpr float kSkillPerUse = 200;
// Added to the ship's current shield on each use.
constexpr float kShieldBoost = 80;
constexpr float kHealSeconds = 8;
constexpr float kMiniGameSpeed = 400;
/// Under the floor: a shot comes out from beneath the hull.
constexpr float kShotDepth = -400;
// Also the depth of the explosions on the enemy hull.
constexpr int kEnemyShieldDepth = 470;
/// Where the ship's view waits while a mini-game is played, in window sizes: far off the screen.
constexpr Point kViewAwayAt{6.25f, 9.375f};

/// How a weapon's hits leave the ship. Times are in seconds.
struct Volley {
    const char* weaponId;
    // Wait between one shot and the next; shot i starts after i times this.
    float spacing;
    // Counted from the moment the room's machines start; the shot becomes visible together with
    // its sound.
    float soundDelay;
    float flight;
    const char* projectile;
    const char* sound;
    bool mirrored;
    // Set for a weapon whose room winds down with the last shot instead of playing its firing
    // animation again.
    bool endsWithShutdown;
};

// One row for each weapon that fires shots, found by its id. Delayed callbacks keep pointers into
// this table, so it has to outlive them, as a constant at namespace scope does.
constexpr Volley kVolleys[] = {
    {"laser", 3.5f, 0.65f, 2.2f, "laser_projectile", "laser_fired", false, false},
    {"torpedo", 3.5f, 0.65f, 2.2f, "torpedo_projectile", "plasma_fired", true, false},
    {"machinegun", 0.3f, 0, 4.4f, "laser_projectile", "machinegun_fired", false, true},
};

// Null for a weapon without a row, such as the shield; launchShipWeapon then fires nothing.
const Volley* volleyOf(const HVWeapon& weapon) {
    for (const Volley& volley : kVolleys) {
        if (weapon.getWeaponId() == volley.weaponId) return &volley;
    }
    return nullptr;
}

HVRoom* roomOf(const HVWeapon& weapon) {
    return game()->builtRoomWithGuid(weapon.getRoomGuid());
}

// Bonuses are kept per weapon under a joined key: "BonusWeaponDamage" and the laser give
// "BonusWeaponDamage_laser". The fallback should leave the result unchanged, so it is 1 for
// factors and 0 for additions.
float bonusFor(const char* base, const HVWeapon& weapon, float fallback) {
    return game()->bonusFloatForKey(formatText("%s_%s", base, weapon.getWeaponId()), fallback);
}

// An empty token cost marks a weapon that needs no ammo.
bool lacksAmmo(const HVWeapon& weapon) {
    return !weapon.getTokenCost().empty() && !game()->hasToken(weapon.getTokenCost());
}

MenuItemSprite* weaponButton(const HVWeapon& weapon, MenuCallback callback) {
    const auto picture = [&](const char* state) { return formatText("weapon_%s_%s.png", weapon.getWeaponId(), state); };
    // The "off" picture is the button itself, and the charge bar lays the "on" picture over it as
    // the weapon loads.
    MenuItemSprite* button = MenuItemSprite::create(pictureAtDepth(picture("off"), kHudDepth), nullptr, callback);
    addChargeBar(button, picture("on"), kHudDepth, 0);

    // Takes null for a picture that could not be loaded; the button then simply lacks that part.
    const auto addCentred = [button](Sprite* part, int tag) {
        if (!part) return;
        part->setPosition(button->getContentSize().center());
        part->setVertexZ(kHudDepth);
        button->addChild(part, 0, tag);
    };
    if (Sprite* glow = pictureAtDepth(picture("hl"), kHudDepth)) {
        glow->setAnchorPoint({0, 0});
        // Starts invisible; updateWeaponsCharged finds it by its tag and pulses it.
        glow->setOpacity(0);
        button->addChild(glow, 0, kTagButtonGlow);
    }
    // Begins without a picture, which showState supplies when there is a state to show.
    addCentred(Sprite::create(), kTagButtonStatusIcon);
    addCentred(CreateWithSpriteFrameNameOrFile("weapon_icon_red_slash.png"), kTagButtonSlash);
    return button;
}

/// What a weapon's button shows. One that is not ready is disabled and slashed, and does not glow.
struct ButtonState {
    bool ready = false;
    bool showsCharge = false;
    const char* icon = nullptr;
};

// The order of the tests picks the icon when several apply: a broken room comes before a missing
// crew, and that before missing ammo. A weapon with no target or switched off by the mission gets
// the slash without an icon.
ButtonState stateOf(const HVWeapon& weapon, bool hasTarget) {
    const bool canAttack = game()->getPlayerWeaponsEnabled() && hasTarget;
    // Turning defensive weapons off blocks the whole menu, attack weapons included; turning player
    // weapons off blocks only those meant for an enemy ship.
    if ((weapon.getEnemyShipOnly() && !canAttack) || !game()->getPlayerDefensiveWeaponsEnabled()) return {};

    const HVRoom* room = roomOf(weapon);
    const bool unmanned = room && room->crewInside() == 0;
    if (room && room->offline()) return {.icon = unmanned ? "weapon_icon_nocrew_broken.png" : "weapon_icon_broken.png"};
    // The crew is needed for charging, not for firing: a fully charged weapon in an empty room can
    // still be used.
    if (unmanned && weapon.getCharge() < kFullCharge) return {.icon = "weapon_icon_nocrew.png"};
    if (lacksAmmo(weapon)) return {.showsCharge = true, .icon = "weapon_icon_noammo.png"};
    return {.ready = true, .showsCharge = true};
}

void showState(MenuItem* button, const ButtonState& state, float charge) {
    button->setEnabled(state.ready);
    if (Node* slash = button->getChildByTag(kTagButtonSlash)) slash->setVisible(!state.ready);
    if (Node* glow = button->getChildByTag(kTagButtonGlow)) glow->setVisible(state.ready);
    if (auto* bar = button->getChildByTag<ProgressBar>(kTagButtonBar)) {
        bar->setPercentage(std::round(charge));
        bar->setVisible(state.showsCharge);
    }
    auto* icon = button->getChildByTag<Sprite>(kTagButtonStatusIcon);
    icon->setVisible(state.icon != nullptr);
    // Runs on every update, so the sprite is touched only when its picture really changes.
    if (state.icon && icon->getPictureName() != state.icon) SpriteFrameCache::shared().updateSprite(icon, state.icon);
}

}  // namespace

// ---- The weapons menu. A button's tag is its weapon's index.

void GameLayer::reloadCombatMenuItems() {
    // The menu is created once and refilled afterwards. Outside a battle it stays in place, but
    // empty.
    if (!combat_.menu) {
        combat_.menu = Menu::create();
        addChild(combat_.menu, kHudDepth);
    }
    combat_.menu->removeAllChildren();
    combat_.menu->setVisible(true);
    combat_.menu->setPosition(Point(80, 25) * uiFactor());
    if (!combat_.active) return;

    int index = 0;
    for (const HVWeapon* weapon : game()->getCombatWeapons()) {
        MenuItemSprite* button = weaponButton(*weapon, [this](MenuItem* item) { combatMenuAction(item); });
        button->setPosition({static_cast<float>(index) * (button->getContentSize().width + 10) * exactScale(), 0});
        button->setScale(exactScale());
        button->setEnabled(!weapon->getEnemyShipOnly() || (game()->getPlayerWeaponsEnabled() && hasLiveEnemyShip()));
        // The tag has to equal the weapon's place in getCombatWeapons, since weaponButtonAt and
        // combatMenuAction go by it. After that list changes, the menu must be reloaded.
        combat_.menu->addChild(button, 0, index++);
    }
}

// Null when the menu has not been built or has no button for that index, so weapons can be updated
// without one.
MenuItem* GameLayer::weaponButtonAt(std::size_t index) const {
    return combat_.menu ? combat_.menu->getChildByTag<MenuItem>(static_cast<int>(index)) : nullptr;
}

void GameLayer::updateCombatPlayerWeapons(float dt) {
    const GameManager::WeaponList& weapons = game()->getCombatWeapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        HVWeapon& weapon = *weapons[i];
        // Updated before the button is drawn, so the bar shows this frame's charge, and updated
        // even if there is no button.
        weapon.update(dt);
        if (MenuItem* button = weaponButtonAt(i)) {
            showState(button, stateOf(weapon, hasLiveEnemyShip()), weapon.getCharge());
        }
    }
}

void GameLayer::updateWeaponsCharged(float dt) {
    if (!combat_.chargedPulse.due(dt)) return;
    const GameManager::WeaponList& weapons = game()->getCombatWeapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const MenuItem* button = weapons[i]->getCharge() >= kFullCharge ? weaponButtonAt(i) : nullptr;
        if (Node* glow = button ? button->getChildByTag(kTagButtonGlow) : nullptr) {
            // One pulse lasts 0.45 s: fade in, hold, fade out.
            glow->runAction(sequence(fadeTo(0.15f, 255), delay(0.15f), fadeTo(0.15f, 0)));
        }
    }
}

void GameLayer::showCombatMenu(bool show) {
    if (!combat_.menu) return;
    // Stops a slide that is still under way; otherwise a quick hide and show would run two moves
    // against each other.
    combat_.menu->stopAllActions();
    combat_.menu->runAction(moveTo(0.3f, {combat_.menu->getPosition().x, uiFactor() * (show ? 20 : -1000)}));
}

void GameLayer::combatMenuAction(Node* item) {
    if (tutorialTakesTouch() || inCutscene()) return;
    // Refuses only if both kinds of weapon are off. An attack weapon while just the defensive ones
    // are allowed is caught further down, once the weapon is known.
    if (!game()->getPlayerWeaponsEnabled() && !game()->getPlayerDefensiveWeaponsEnabled()) {
        flashMessage(kWeaponsOffline);
        return;
    }
    const auto index = static_cast<std::size_t>(item->getTag());
    // Also catches a negative tag, which the cast has turned into a very large number.
    if (index >= game()->getCombatWeapons().size()) {
        flashMessage("[ERROR] Weapon should have been removed from UI!");
        return;
    }

    HVWeapon* weapon = game()->getCombatWeapons()[index];
    const HVRoom* room = roomOf(*weapon);
    // Judged by damage here, while the button's state goes by getEnemyShipOnly.
    const bool isAttack = weapon->getAttackDamage() > 0;
    if ((isAttack && !hasLiveEnemyShip()) || weapon->getCharge() < kFullCharge || !room || room->offline()) return;
    if (lacksAmmo(*weapon)) {
        tutorial()->firstTimeDialog(kFirstTimeCombatMenu);
        flashMessage("Needs Ammo Token");
        return;
    }

    resetGameState();
    if (isAttack && !game()->getPlayerWeaponsEnabled()) {
        flashMessage(kWeaponsOffline);
        return;
    }
    // Paid only after the refusals above, so a rejected press costs no ammo.
    game()->removeToken(weapon->getTokenCost());
    isAttack ? startMiniGame(weapon) : useAbility(weapon);
    weapon->startRecharge();
}

// ---- Abilities

void GameLayer::useAbility(HVWeapon* weapon) {
    HVRoom* room = roomOf(*weapon);
    room->increaseSkillForAssigned(kSkillPerUse);

    const std::string& id = weapon->getWeaponId();
    if (id == "shield") {
        game()->getShipStats()->setShield(game()->getShipStats()->getShield() + kShieldBoost);
        playSound("shield_weapon");
    } else if (id == "heal") {
        for (CrewMember* crew : game()->getCrewMembers()) crew->setHealBonusTimer(kHealSeconds);
        playSound("shield_weapon");
    } else if (id == "dodge") {
        dodge();
    }
    room->runFireAnimation();
}

void GameLayer::dodge() {
    LayerColor* flash = LayerColor::create(kWhite.withAlpha(80));
    flash->setScale(largeFactor());
    flash->setOpacity(0);
    addChild(flash, 50);
    flash->runAction(sequence(fadeIn(0.1f), fadeOut(0.1f), removeSelf()));

    // The enemy has to charge its weapon from nothing again, and shots already on their way are
    // taken out as well.
    if (combat_.enemyShip) combat_.enemyShip->setWeaponCharge(0);
    removeIncomingFire();
    playSound("dodge_weapon");
}

// ---- Mini-games

int GameLayer::machineGunTargetCount() {
    const float bonus = game()->bonusFloatForKey("BonusMinigameTarget_machinegun", 0);
    // Clamped before the cast, because converting a float beyond the range of int is undefined.
    // The result lies between 3 and 103: a bonus of 2.7 gives 5, and a negative one gives 3.
    return 3 + static_cast<int>(std::clamp(bonus, 0.0f, 100.0f));  // a saved game may hold any number
}

// Picks the game by weapon id and sets the defaults of 4 targets in 6 seconds, which the torpedo
// and the machine gun override in part. An id with no game leaves the ship's view as it was.
void GameLayer::startMiniGame(HVWeapon* weapon) {
    MiniGameBase* miniGame = nullptr;
    int targets = 4;
    float seconds = 6;
    float targetRate = 1;
    if (weapon->getWeaponId() == "laser") {
        miniGame = MiniGameLaser::create();
    } else if (weapon->getWeaponId() == "torpedo") {
        miniGame = MiniGameTorpedo::create();
        seconds = 12;
    } else if (weapon->getWeaponId() == "machinegun") {
        miniGame = MiniGameMachineGun::create();
        targets = machineGunTargetCount();
        targetRate = bonusFor("BonusMinigameTargetRate", *weapon, 1);
    }
    if (!miniGame) return;

    miniGame->setDelegate(this);
    miniGame->setWeapon(weapon);
    miniGame->setupWithEnemy(combat_.enemyShip, kMiniGameSpeed, targets, seconds);
    miniGame->setDurationBonus(bonusFor("BonusMinigameDuration", *weapon, 0));
    miniGame->setTargetRateBonus(targetRate);
    presentMiniGame(miniGame);
    gameScene_->hideButtonsDuringCutscene();
}

void GameLayer::presentMiniGame(MiniGameBase* miniGame) {
    // Attached to the scene and not to this layer, which hideShip pauses and moves off the screen.
    addAtDepth(gameScene_, miniGame, kMiniGameDepth, kTagMiniGame);
    hideShip();
}

// Puts the ship's view aside for a mini-game. Touches are turned off for this layer and for the
// pan and zoom layer separately, and showShip has to turn both on again.
void GameLayer::hideShip() {
    gameMenuDismissAction();
    showControlMenu(false);
    pauseGameActions();
    setTouchEnabled(false);
    setPosition(winSize().at(kViewAwayAt.x, kViewAwayAt.y));
    getPanZoomLayer()->setIsTouchDisabled(true);
}

void GameLayer::showShip() {
    showCombatMenu(true);
    resumeGameActions();
    setTouchEnabled(true);
    setPosition({0, 0});
    getPanZoomLayer()->setIsTouchDisabled(false);
    // Forgets touches that began before the mini-game, whose ends this layer may not have seen.
    getPanZoomLayer()->resetTouches();
    setCommandMode(kCommandModeNormal);
}

void GameLayer::didFinishMiniGame(MiniGameBase* miniGame) {
    // A round without a hit launches nothing and triggers no mission condition, but the ship's
    // view comes back either way.
    if (miniGame->getHitcount() > 0) {
        if (HVWeapon* weapon = miniGame->getWeapon()) launchShipWeapon(weapon, miniGame->getHitcount());
        missions()->triggerCondition("ship_damage", "enemy");
        missions()->triggerCondition("ship_attacked", "enemy");
    }
    gameScene_->showButtonsAfterCutscene();
    showShip();
}

// ---- The volley

void GameLayer::launchShipWeapon(HVWeapon* weapon, int hits) {
    // Rolled once for the volley, so its shots all carry the same damage. A weapon of 20 with a
    // bonus of 1.5 and luck of 1.1 deals 33 with each hit.
    const float luck = 0.85f + randomFraction() * 0.3f;
    const Value hit =
        Value::dict({{"damage", weapon->getAttackDamage() * bonusFor("BonusWeaponDamage", *weapon, 1) * luck}});
    const Volley* volley = volleyOf(*weapon);
    // Held weakly, since the callbacks run seconds later and the room may be gone by then;
    // runMachines tests it again.
    const Weak<HVRoom> room = roomOf(*weapon);
    if (!volley || !room) return;
    room->increaseSkillForAssigned(kSkillPerUse);

    // The shot starts at a fixed offset from the room's centre, in the tile map's coordinates.
    const Point muzzle =
        getTileMap()->positionForTileCoord(room->centerTileCoord(), getMetaLayer()) + Point(-114, 90) / contentScale();
    // Without an exterior the size is zero, and the shots head for the enemy ship's position
    // itself.
    const Size enemySize = exteriors_.enemy ? exteriors_.enemy->getContentSize() : Size();
    const Point target = enemyShipPosition() + enemySize.at(0.25f, -0.5f);
    for (int i = 0; i < hits; ++i) {
        Sprite* shot = firstFrameOf(volley->projectile);
        if (!shot) shot = Sprite::create();  // unseen, it still does its damage
        shot->setPosition(muzzle);
        shot->setVertexZ(kShotDepth);
        shot->setFlipX(volley->mirrored);
        shot->setVisible(false);
        getTileMap()->addChild(shot);
        // Listed while in flight; each shot takes itself out again on landing.
        combat_.shots.emplace_back(shot);

        const auto runMachines = [room, shutsDown = volley->endsWithShutdown && i == hits - 1] {
            if (room) shutsDown ? room->runShutdownAnimation() : room->runFireAnimation();
        };
        // Leaves the list before the damage is dealt, so whatever the hit sets off finds only the
        // shots still flying.
        const auto land = [this, shot, hit] {
            std::erase(combat_.shots, shot);
            weaponAttack(hit);
        };
        shot->runAction(animate(animationNamed(volley->projectile)));
        // Runs beside the frame animation. The third torpedo waits 7 s, appears with its sound at
        // 7.65 s and lands at 9.85 s. Each shot gets its own scatter around the target.
        shot->runAction(sequence(callAfter(volley->spacing * static_cast<float>(i), runMachines),
                                 callAfter(volley->soundDelay, [this, volley] { playSoundWithName(volley->sound); }),
                                 setVisibility(true), moveTo(volley->flight, target + scatter(150 / contentScale())),
                                 call(land), removeSelf()));
    }
}

void GameLayer::playSoundWithName(const std::string& name) {
    // The machine gun's rounds overlap, and would add up to too much.
    audio()->playSoundEffect(name, "ogg", name == "machinegun_fired" ? 0.5f : 1);
}

void GameLayer::weaponAttack(const Value& hit) {
    HVShip* enemy = combat_.enemyShip;
    const float damage = hit["damage"].asFloat(1);
    // Once the hull is at its last remnant, the rest of a volley does nothing, so the shots still
    // in flight cannot disturb the ship's end.
    if (!hit || !enemy || damage <= 0 || enemy->getShipHp() <= kLastOfEnemyHull) return;

    // Armor takes a whole hit, however little is left of it: with 5 armor, a hit of 30 leaves the
    // hull untouched, and the next one reaches it.
    if (enemy->getShipArmor() > 0) {
        enemy->setShipArmor(enemy->getShipArmor() - damage);
        flashEnemyShield();
    } else {
        damageEnemyHull(damage);
    }
}

void GameLayer::flashEnemyShield() {
    Node* shield = getPanZoomLayer()->getChildByTag(kTagEnemyShield);
    // Created on the first hit and found by its tag from then on, so later flashes reuse the same
    // overlay.
    if (!shield) {
        shield = CreateWithSpriteFrameNameOrFile("ship_shield_overlay.png");
        if (!shield) return;
        shield->setScale(6);
        shield->setPosition(enemyShipPosition());
        addAtDepth(getPanZoomLayer(), shield, kEnemyShieldDepth, kTagEnemyShield);
    }
    flashShield(shield);
    playSound("hit_enemy_shield");
}

// Needs an enemy ship, which weaponAttack has checked. The hull stops at kLastOfEnemyHull instead
// of dropping below it.
void GameLayer::damageEnemyHull(float damage) {
    HVShip& enemy = *combat_.enemyShip;
    enemy.setShipHp(std::max(enemy.getShipHp() - damage, kLastOfEnemyHull));
    if (enemy.getShipHp() <= kLastOfEnemyHull) {
        // The exchange sets the flag and returns its old value in one step, so the cutscene starts
        // only once.
        if (!std::exchange(cutscene_.enemyDestroyed, true)) startEnemyShipDestroyedCutscene();
        return;
    }
    if (!exteriors_.enemy) return;

    // The first scratch shows; from half the hull down, the picture stays as it is.
    if (enemy.getShipHp() > enemy.getShipHpMax() / 2) {
        const std::string damaged = formatText("%s_damaged.png", undamagedBaseName(enemy.getShellName()));
        if (assetExists(damaged)) setupEnemyShipWithShellName(damaged);
    }
    shakeEnemyShip(randomShakeStrength());
    // Read after the picture may have been set up anew, so the explosion is placed by the exterior
    // now shown.
    const Point impact = exteriors_.enemy->getPosition() + scatter(2.4f * 180 / contentScale());
    ExplosionManager::sharedManager()->explosionAtPosition(impact, getTileMap(), kExplosionSilent, 12,
                                                           kEnemyShieldDepth, randomFraction() * 0.4f);
    playSound("hit_enemy_hull");
}

}  // namespace halvane
