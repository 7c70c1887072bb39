// A built room's periodic step: the alerts over it, and the token that its crew works on.
#include "classes/ScreenMetrics.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kAlertPeriod = 0.3f;
constexpr int kAlertZ = 150;

constexpr double kProductionPeriod = 1;
/// Progress each period, by the crew points inside.
constexpr std::array<float, 4> kProductionRates = {0, 1, 1.5f, 1.75f};
constexpr int kTokenZ = 200;
constexpr float kTokenScale = 2;

// Runs at each alert step but mounts once; if the animation is missing, the alert stays off the
// map and the next step tries again.
void mountAlert(GameObject& alert, KVTMXTiledMap& map, const char* animationName) {
    if (alert.getParent()) return;
    Animate* loop = animateNamed(animationName);
    if (!loop) return;
    alert.runAction(repeatForever(loop));
    alert.setVertexZ(kAlertZ);
    map.addChild(&alert, kAlertZ);
}

void addInFront(KVTMXTiledMap& map, Node* node) {
    map.addChild(node, kTokenZ);
}

/// False when there is no such animation, and `then` will not run.
bool playTokenEffect(const char* animationName, Point position, Action* then) {
    KVTMXTiledMap* map = currentShipMap();
    Animate* effect = animateNamed(animationName);
    if (!map || !effect) return false;
    GameObject* sprite = GameObject::create();
    sprite->setPosition(position);
    sprite->setAnchorPoint({0.5f, 0.42f});
    sprite->setScale(kTokenScale);
    addInFront(*map, sprite);
    sprite->runAction(sequence(effect, then, removeSelf()));
    return true;
}

}  // namespace

void HVRoom::update(float dt) {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map) return;
    const Point position = map->centerForTileCoord(centerTileCoord() - Point(1, 1));
    updateChargeRateLabel(dt);

    alerts_.timer -= dt;
    if (alerts_.timer <= 0) {
        // Adding the period instead of resetting keeps the overshoot, so a timer at -0.05 becomes
        // 0.25 and the average pace holds.
        alerts_.timer += kAlertPeriod;
        updateAlerts(position);
    }
    if (!production_.token.empty()) updateProduction(dt, position);
}

void HVRoom::updateAlerts(Point position) {
    if (!alerts_.noCrew || !alerts_.broken) return;
    GameObject& noCrew = *alerts_.noCrew;
    GameObject& broken = *alerts_.broken;
    mountAlert(noCrew, *currentShipMap(), "no_crew_alert");
    mountAlert(broken, *currentShipMap(), "broken_room_alert");

    // Goes by assignment and not presence, so crew still on their way already clear the alert.
    const bool unmanned = assignments_.empty() && !isCoreRoom();
    // When both alerts show, each moves half its width outwards so that they stand side by side; a
    // lone one stays centred.
    const float spread = unmanned && offline() ? 0.5f : 0;
    noCrew.setVisible(unmanned);
    noCrew.setPosition(position - Point(noCrew.getContentSize().width * spread, 0));
    broken.setVisible(offline());
    broken.setPosition(position + Point(broken.getContentSize().width * spread, 0));
}

// Starts the progress over, with the token's cost as the threshold. An empty token stops
// production, because update then skips updateProduction.
void HVRoom::setCurrentProdToken(const std::string& token) {
    const GameManager* game = GameManager::sharedManager();
    production_.amount = 0;
    production_.threshold = static_cast<float>(game->tokenCostByName(token));
    production_.type = game->tokenTypeByName(token);
    production_.token = token;
}

void HVRoom::updateProduction(float dt, Point position) {
    production_.timer -= dt;
    if (production_.timer > 0) return;
    production_.timer += kProductionPeriod;
    if (production_.amount > production_.threshold) return;  // a finished token waits to be collected

    updateProductionBar();
    // The index is clamped to the table: 3 points or more give 1.75, and a room with nobody inside
    // gives 0 and makes no headway.
    const float rate = kProductionRates[std::min<std::size_t>(crewInside(), kProductionRates.size() - 1)];
    const std::string bonusKey = formatText("%s_%s", "BonusTokenProdRate", production_.token);
    production_.amount += rate * GameManager::sharedManager()->bonusFloatForKey(bonusKey);
    // The cost must be exceeded, not just met: at a cost of 10 and progress of 1 a period, the
    // eleventh period finishes the token.
    if (production_.amount > production_.threshold) finishToken(position);
}

void HVRoom::finishToken(Point position) {
    detach(production_.icon);
    production_.icon = GameObject::create(formatText("%s.png", production_.token));
    if (Sprite* icon = production_.icon) {
        icon->setScale(kTokenScale);
        icon->setVertexZ(kTokenZ);
        icon->setPosition(position);
        addInFront(*currentShipMap(), icon);
        // The icon is hidden while the spawn effect plays and shown by this action; if the effect
        // cannot play, the icon is visible at once. The captured reference keeps the icon alive
        // until then.
        Action* reveal = call([shown = Ref<Sprite>(icon)] { shown->setVisible(true); });
        icon->setVisible(!playTokenEffect("token_spawn", position, reveal));
    }
    removeProductionBar();

    playSound("token_produced");
    MissionManager::sharedManager()->triggerCondition("token_built", production_.token);
    TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeAmmoProduced);
}

void HVRoom::updateProductionBar() {
    KVTMXTiledMap* map = currentShipMap();
    if (!map) return;
    if (!production_.frame) {
        production_.frame = GameObject::create("weapon_empty.png");
        if (!production_.frame) return;
        // The parts are anchored at their lower left corner, so half the frame's width is taken
        // off before their small offsets are added.
        const Point base =
            map->positionForTileCoord(centerTileCoord()) - Point(production_.frame->getContentSize().width / 2, 0);
        const auto mount = [&](Node* node, Point offset) {
            node->setAnchorPoint({0, 0});
            node->setPosition(base + offset / contentScale());
            addInFront(*map, node);
        };
        mount(production_.frame, {10, 1});
        production_.bar = ProgressBar::create(CreateWithSpriteFrameNameOrFile("weapon_bar.png"));
        if (production_.bar) {
            production_.bar->setMidpoint({0, 0.5f});
            production_.bar->setBarChangeRate({1, 0});
            mount(production_.bar, {19, 3});
        }
    }
    // A threshold of 0 would divide by zero. Rounding down gives 77 for 7 of 9, and 100 when the
    // cost is met.
    if (production_.bar && production_.threshold > 0) {
        production_.bar->setPercentage(std::floor(production_.amount * 100 / production_.threshold));
    }
}

// Both members end up null, which makes updateProductionBar build a new pair for the next token.
void HVRoom::removeProductionBar() {
    detach(std::exchange(production_.frame, nullptr));
    detach(std::exchange(production_.bar, nullptr));
}

void HVRoom::retrieveToken() {
    const std::string token = production_.token;
    // With a full chest nothing has been changed here yet, so the token and its icon stay and can
    // be collected later.
    if (!GameManager::sharedManager()->addToken(token)) {
        if (GameLayer* layer = GameManager::gameLayer()) layer->flashMessage("Token Chest Full");
        return;
    }

    production_.amount = 0;
    // The local reference keeps the icon alive after it leaves the map, so that its position can
    // still be read.
    if (const Ref<Sprite> icon = std::exchange(production_.icon, nullptr)) {
        icon->removeFromParent();
        playTokenEffect("token_collect", icon->getPosition(), nullptr);
    }
    resources_.resetToZero();
    MissionManager::sharedManager()->triggerCondition("token_collected", token);
    // Has to come before setCurrentProdToken, which overwrites the threshold that is used here as
    // the reward.
    increaseSkillForAssigned(production_.threshold);
    setCurrentProdToken({});
    playSound("token_collect");
}

}  // namespace halvane
