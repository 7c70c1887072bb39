// A room's machines, one for each upgrade: their pictures, their animations and the bonuses that they give.
#include "classes/KVDevice.h"
#include "classes/characters/Sentry.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr int kMachineZ = 4;  // that of the walls
// Lifts a machine just above the depth of its tile, so that it is drawn in front of what lies at
// exactly that depth.
constexpr float kMachineLift = 0.1f;
constexpr int kTagFirstMachine = 1000;
constexpr int kTagMachineAnimation = 121;
constexpr float kMachineFrameSeconds = 0.13f;

// Puts the picture at the room's middle plus CenterOffset: middle (12, 8) and offset (1, -2) give
// tile (13, 6). Returns null when the picture cannot be made, and adds nothing to the map.
Sprite* placeMachine(KVTMXTiledMap& map, const Value& upgrade, Point middle, int index) {
    Sprite* machine = GameObject::create(formatText("%s.png", upgrade["BaseName"].asString()));
    if (!machine) return nullptr;
    const Point tile = middle + upgrade["CenterOffset"].asPoint();
    const Point depthOffset = upgrade["VertexZTileOffset"].asPoint();
    machine->setPosition(map.positionForTileCoord(tile));
    machine->setFlipX(upgrade["Flipped"].asBool());
    // A nonzero VertexZTileOffset makes the machine sort by another tile than the one it stands
    // on; zero means its own tile.
    machine->setVertexZ(map.vertexZForTileCoord(depthOffset.isZero() ? tile : middle + depthOffset) + kMachineLift);
    map.addChild(machine, kMachineZ, kTagFirstMachine + index);
    return machine;
}

/// The sprite on a machine that shows its moving parts.
Sprite* animationLayerOf(Sprite& machine, const Value& upgrade) {
    if (auto* existing = machine.getChildByTag<Sprite>(kTagMachineAnimation)) return existing;
    Sprite* layer = GameObject::create(formatText("%s_00.png", upgrade["BaseName"].asString()));
    if (!layer) return nullptr;
    layer->setFlipX(upgrade["Flipped"].asBool());
    layer->setAnchorPoint({0, 0});
    machine.addChild(layer, 0, kTagMachineAnimation);
    return layer;
}

bool hasBonus(const Value& upgrade) {
    return upgrade.has("UpgradeBonusKey") && upgrade.has("UpgradeBonusValue");
}

/// Runs `change`, which moves the characters' maximum hit points, and leaves each as healthy as before.
template <class List, class Change>
void keepingHealth(const List& characters, Change change) {
    // The values are matched by position, so the change must not add, remove or reorder
    // characters.
    std::vector<float> oldMaxima;
    std::vector<float> oldHp;
    oldMaxima.reserve(characters.size());
    oldHp.reserve(characters.size());
    for (const auto& character : characters) {
        oldMaxima.push_back(character->getHpMax());
        oldHp.push_back(character->getHp());
    }
    change();
    for (std::size_t i = 0; i < oldMaxima.size(); ++i) {
        const float maximum = characters[i]->getHpMax();
        // Scales by the old share: 60 of 100 becomes 75 when the maximum rises to 125. A character
        // at 0 is skipped and stays there.
        if (oldHp[i] > 0 && maximum != oldMaxima[i]) characters[i]->setHp(oldHp[i] / oldMaxima[i] * maximum);
    }
}

/// Two bonuses are also kept as multipliers of their own.
void applyHitPointBonus(const std::string& key, float multiplier) {
    GameManager* game = GameManager::sharedManager();
    if (key == "BonusCrewHPMax_sci") {
        keepingHealth(game->getCrewMembers(), [&] { game->setHpMaxBonusCrew(multiplier); });
    } else if (key == "BonusSentryMaxHP") {
        keepingHealth(game->getSentries(), [&] { game->setHpMaxBonusSentry(multiplier); });
    }
}

}  // namespace

// Joins the room's id and the index, so room 42 names its third machine 42_2 and two rooms do not
// share a key.
std::string HVRoom::machineKey(int index) const {
    return formatText("%d_%d", guid_, index);
}

// Bounds the index by both the upgrades present and kMachineCount; runAction and the use methods
// rely on it before they index upgrades_ or machines_.busy.
bool HVRoom::hasMachine(int index) const {
    return index >= 0 && index < std::min(static_cast<int>(upgrades_.size()), kMachineCount);
}

Sprite* HVRoom::machineSprite(int index) const {
    const auto found = machines_.sprites.find(machineKey(index));
    return found == machines_.sprites.end() ? nullptr : found->second.get();
}

// Can be run again on the same sprites: a machine whose key is present is kept, and just the
// missing ones are placed. On the ship's own map the machine layers are stamped again each time.
void HVRoom::populateTilemap(KVTMXTiledMap* map, MachineSprites& sprites, const Rect& rect, bool includeLocked) {
    if (!map) return;
    // A preview's map has coordinates of its own, which mean nothing in the ship's grid.
    WalkableGrid* grid = map == currentShipMap() ? GameManager::gameLayer()->getWalkableGrid() : nullptr;
    // Half sizes are rounded down to stay on whole tiles: origin (10, 4) with size 5 by 4 gives
    // (12, 6).
    const Point middle = rect.origin + Point(std::floor(rect.size.width / 2), std::floor(rect.size.height / 2));

    for (int index = 0; index < static_cast<int>(upgrades_.size()); ++index) {
        const Value& upgrade = upgrades_.at(index);
        if (!upgrade.has("State") || !(includeLocked || isUnlocked(upgrade))) continue;
        if (const std::string key = machineKey(index); !sprites.contains(key)) {
            Sprite* machine = placeMachine(*map, upgrade, middle, index);
            if (!machine) continue;
            sprites[key] = machine;
        }
        if (grid) stampMachineLayer(*map, *grid, rect.origin, index);
    }
}

// The order matters: sprites are placed first, because showMachineState passes over an upgrade
// that has no sprite.
void HVRoom::refreshUpgrades() {
    if (!upgrades_) return;
    machines_.useTiles.clear();
    machines_.inUse = Value::array();
    populateTilemap(currentShipMap(), machines_.sprites);
    refreshUpgradeBonuses();
    showMachineState();
}

void HVRoom::showMachineState() {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    for (int index = 0; index < static_cast<int>(upgrades_.size()); ++index) {
        const Value& upgrade = upgrades_.at(index);
        Sprite* machine = machineSprite(index);
        if (!machine || !isUnlocked(upgrade)) continue;
        const std::string baseName = upgrade["BaseName"].asString();
        if (online()) {
            frames.updateSprite(machine, formatText("%s.png", baseName));
        } else {
            // Only a damaged look that is loaded already; the base sheet, always loaded, has one for every machine.
            SpriteFrame* damaged = frames.spriteFrameByName(formatText("%s_dmg.png", baseName));
            if (damaged && damaged->getTexture()) machine->setDisplayFrame(damaged);
            // Takes the animation layer away too, so a broken machine shows no moving parts;
            // animationLayerOf makes it anew once the room is back online.
            machine->removeAllChildren();
        }
    }
    runAllIdleAnimation();
}

void HVRoom::refreshUpgradeBonuses() {
    for (const Value& upgrade : upgrades_.items()) {
        if (!isUnlocked(upgrade)) continue;
        if (online()) {
            grantBonus(upgrade);
        } else {
            withdrawBonus(upgrade);
        }
    }
}

void HVRoom::grantBonus(const Value& upgrade) {
    if (!hasBonus(upgrade)) return;
    GameManager* game = GameManager::sharedManager();
    const std::string key = upgrade["UpgradeBonusKey"].asString();
    const float value = upgrade["UpgradeBonusValue"].asFloat();
    game->setBonusValue(value, key);
    applyHitPointBonus(key, value);

    const bool changesShield =
        key == "BonusShieldCapacity" || key == "BonusShieldGenRate" || key == "BonusShieldThreshold";
    if (changesShield && game->getShipStats()) game->getShipStats()->refresh();
}

void HVRoom::withdrawBonus(const Value& upgrade) {
    if (!hasBonus(upgrade)) return;
    const std::string key = upgrade["UpgradeBonusKey"].asString();
    GameManager::sharedManager()->removeBonusForKey(key);
    // A multiplier of 1 cancels the bonus; the hit points shrink in proportion with the maximum.
    applyHitPointBonus(key, 1);
}

// Plays the animation named after BaseName and the action on the machine's own layer. It does
// nothing while the room is offline, on a device without much memory, or for an index without a
// machine picture.
void HVRoom::runAction(const std::string& action, int index, int repeatCount) {
    if (offline() || !KVDevice::sharedInstance()->getIsHighMem() || !hasMachine(index)) return;
    const Value& upgrade = upgrades_.at(index);
    Sprite* machine = upgrade.has("BaseName") ? machineSprite(index) : nullptr;
    Sprite* layer = machine ? animationLayerOf(*machine, upgrade) : nullptr;
    if (!layer) return;

    Animate* once = animateNamed(formatText("%s_%s", upgrade["BaseName"].asString(), action), kMachineFrameSeconds);
    // Without an animation of this name the layer is hidden, and the machine's still picture is
    // what shows.
    layer->setVisible(once != nullptr);
    if (!once) return;
    layer->stopAllActions();
    machines_.busy[index] = false;  // a use that is cut short never reports its end

    // An endless run has no finish callback and leaves busy false, so a use may interrupt it at
    // once.
    if (repeatCount == kRepeatForever) {
        layer->runAction(repeatForever(once));
        return;
    }
    Action* finish = call([room = Weak<HVRoom>(this), index] {
        if (room) room->animationCompleteForUpgrade(index);
    });
    // A count of 0 or less plays once; the clamp comes before the cast, which would turn -2 into a
    // huge count.
    layer->runAction(sequence(repeat(once, static_cast<unsigned>(std::max(repeatCount, 1))), finish));
}

void HVRoom::runOnAllMachines(const std::string& action, int repeatCount) {
    for (int index = 0; index < kMachineCount; ++index) runAction(action, index, repeatCount);
}

void HVRoom::animationCompleteForUpgrade(int index) {
    if (!hasMachine(index)) return;
    machines_.busy[index] = false;
    runIdleAnimationForUpgrade(index);
}

void HVRoom::runUseAnimationForUpgrade(int index) {
    if (!hasMachine(index) || machines_.busy[index]) return;
    runAction("use", index);
    // Has to follow runAction, which clears the flag as it starts; set earlier, the mark would be
    // lost and the next call would restart the animation.
    machines_.busy[index] = true;
}

void HVRoom::runAllUseAnimation() {
    for (int index = 0; index < kMachineCount; ++index) runUseAnimationForUpgrade(index);
}

}  // namespace halvane
