// The set pieces: a battle's intro, a ship breaking up, the pan to another ship; and the enemy ship's picture.
// The camera's part of each runs on the pan-and-zoom layer, so restoring the saved view also cuts it short.
#include "classes/extensions/KVExtensions.h"
#include "classes/managers/ExplosionManager.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/ShipShell.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

/// The beat of every cutscene: one flight of the camera.
constexpr float kFlightSeconds = 0.8f;
// How far above a ship the camera aims, in design points.
constexpr float kVersusHeadroom = 150;
constexpr float kHeadroom = 100;

// In window heights: the title waits above the window, and the captions stand near its top.
constexpr float kTitleWaitsAt = 1.8125f;
constexpr float kCaptionHeight = 0.875f;
/// How far the enemy's picture bobs up and down, in window heights.
constexpr float kBobHeight = 1 / 16.0f;

/// The enemy waits at this tile's position plus the offset, whatever the player's ship.
constexpr Point kEnemyAnchorTile{36, 24};
constexpr Point kEnemyOffset{-4800, 3000};
constexpr int kExteriorDepth = 450;
constexpr float kExteriorScale = 5;

/// Where each of a wreck's five pieces drifts, in steps of kDriftStep.
constexpr Point kWreckDrifts[] = {{1, 3}, {-3, -1}, {2, -3}, {5, 0}, {-5, 0}};
constexpr float kDriftStep = 150;
constexpr int kWreckExplosions = 10;

/// How a ship breaks up. Times are in seconds from now.
struct Wreck {
    std::string baseName;
    Point position;
    float scale;
    int tag;
    /// Whether a piece is drawn in the order of its depth; else every piece is drawn in turn behind the ship.
    bool drawnByDepth;
    float breakTime;
    float driftSeconds;
    float fadeSeconds;
    float firstBlastTime;
    float blastReach;
};

void addWreckPieces(Node* map, const Wreck& wreck) {
    if (wreck.baseName.empty()) return;  // nothing to break: no piece could be made
    int number = 0;
    for (const Point drift : kWreckDrifts) {
        const std::string picture = formatText("%s_damaged_p%d.png", wreck.baseName, ++number);
        // Odd pieces pass in front of the whole ship, even ones behind it.
        const int depth = kExteriorDepth + (number % 2 ? 10 : -10) + number;
        Sprite* piece = pictureAtDepth(picture, depth);
        if (!piece) continue;
        TextureCache::shared().removeTextureForKey(picture);
        piece->setPosition(wreck.position);
        piece->setScale(wreck.scale);
        piece->setVisible(false);
        map->addChild(piece, wreck.drawnByDepth ? depth : kExteriorDepth - 10 + number, wreck.tag);
        piece->runAction(sequence(delay(wreck.breakTime), setVisibility(true),
                                  moveBy(wreck.driftSeconds, drift * kDriftStep), delay(0.1f),
                                  fadeOut(wreck.fadeSeconds), removeSelf()));
    }
}

void addWreckBlasts(Node* map, const Wreck& wreck) {
    for (int i = 0; i < kWreckExplosions; ++i) {
        const Point position = wreck.position + scatter(2.8f * wreck.blastReach / contentScale());
        const float time = wreck.firstBlastTime + randomFraction() * 0.4f;
        const int z = kExteriorDepth + (i % 4 == 0 ? 1 : 20);
        ExplosionManager::sharedManager()->explosionAtPosition(position, map, kExplosionColumn, 14, z, time);
    }
}

/// One pixel of the large face, in a label's own units.
constexpr float kLargeFacePixel = 3;
constexpr Color kOutlineColor{17, 17, 34};

/// A dark rim one pixel wide around a label's letters, so that a bright colour reads over the busy map. The rim is made
/// of copies behind the letters, which the label's opacity carries along.
void addOutline(BitmapLabel* label, float width, TextAlignment alignment) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            BitmapLabel* copy = BitmapLabel::create(label->getString(), fonts::kLarge, width, alignment);
            copy->setColor(kOutlineColor);
            copy->setAnchorPoint({0, 0});
            copy->setPosition(Point(static_cast<float>(dx), static_cast<float>(dy)) * kLargeFacePixel);
            label->addChild(copy, -1);
        }
    }
}

/// A caption that starts huge and slams down to size.
BitmapLabel* addCaption(Node* layer, const std::string& text, Point position, float startScale) {
    BitmapLabel* caption = BitmapLabel::create(text, fonts::kLarge);
    caption->setPosition(position);
    caption->setScale(startScale * largeScale());
    addAtDepth(layer, caption, kHudDepth);
    return caption;
}

Point above(Point ship, float headroom) {
    return ship + Point(0, headroom * largeFactor());
}

}  // namespace

// ---- What all of them share

void GameLayer::beginCutscene(bool saveView) {
    if (saveView) camera()->pushState();
    gameScene_->hideButtonsDuringCutscene();
    gameScene_->showSkipButton();
    getPanZoomLayer()->setIsTouchDisabled(true);
}

/// The caller restores the view.
void GameLayer::endCutscene() {
    cutscene_.battleIntro = cutscene_.ship = cutscene_.panToShip = false;
    getPanZoomLayer()->setIsTouchDisabled(false);
    getPanZoomLayer()->resetTouches();
    gameScene_->showButtonsAfterCutscene();
    gameScene_->hideSkipButton();
}

void GameLayer::skipCutscene() {
    if (cutscene_.panToShip) {
        endPanToShipCutscene();
    } else if (cutscene_.ship) {
        endEnemyShipDestroyedCutscene();
    } else if (cutscene_.battleIntro) {
        startBattleEndCutscene();
    }
}

void GameLayer::centerWithPanZoomValue(const std::string& value) {
    const Rect view = rectValue(value);
    camera()->setViewpointCenter(view.origin, true, view.size.height, view.size.width);
}

Action* GameLayer::flyTo(Point point, float seconds) {
    const std::string view = stringFromRect({point, Size(kWholeShipZoom * largeScale(), seconds)});
    return sequence(call([this, view] { centerWithPanZoomValue(view); }), delay(seconds));
}

// ---- A battle's intro

void GameLayer::showBattleAlarm() {
    LayerColor* alarm = LayerColor::create({255, 0, 0, 50});
    alarm->setScale(largeScale());
    addAtDepth(this, alarm, kHudDepth);
    alarm->runAction(sequence(fadeIn(0), blink(0.5f, 2), blink(0.5f, 5), fadeOut(1), removeSelf()));
}

void GameLayer::showBattleTitle() {
    const float width = largeFactor() * kDesignSize.width;
    BitmapLabel* title = BitmapLabel::create(formatText("%s Ship Battle!", combat_.enemyShip->getShipRace()),
                                             fonts::kLarge, width, TextAlignment::Center);
    title->setColor({255, 0, 0});
    addOutline(title, width, TextAlignment::Center);
    title->setPosition(winSize().at(0.5f, kTitleWaitsAt));
    title->setOpacity(0);
    title->setScale(largeFactor());
    addAtDepth(this, title, kHudDepth, kTagBattleTitle);

    Action* flyThrough = sequence(delay(1.2f), fadeIn(0), spawn(moveTo(0.8f, winCenter()), scaleTo(0.8f, largeScale())),
                                  delay(1.6f), moveBy(0.5f, winSize().at(1, 0)), removeSelf());
    title->runAction(flyThrough);
    getPanZoomLayer()->runAction(callAfter(flyThrough->getDuration(), [this] { startBattleVsCutscene(); }));
}

void GameLayer::startBattleVsCutscene() {
    if (!cutscene_.battleIntro) return;
    if (!combat_.enemyShip || !exteriors_.enemy || !exteriors_.player) {
        startBattleEndCutscene();
        return;
    }
    pauseGameActions();

    const Point player = above(playerShipPosition(), kVersusHeadroom);
    const Point enemy = above(enemyShipPosition(), kVersusHeadroom);
    const std::string playerName = game()->getShipName().empty() ? "Player Ship" : game()->getShipName();
    const std::string enemyName = formatText("%s %s", capitalized(combat_.enemyShip->getShipRace()),
                                             capitalized(combat_.enemyShip->getShipClass()));
    getPanZoomLayer()->runAction(sequence({
        flyTo(player, kFlightSeconds),
        call([this, playerName] { battleShipIntro(playerName); }),
        delay(1.6f),
        flyTo((player + enemy) / 2, kFlightSeconds),
        call([this] { battleShipVersus(); }),
        delay(0.96f),
        flyTo(enemy, kFlightSeconds),
        call([this, enemyName] { battleShipIntro(enemyName); }),
        delay(0.8f),
        flyTo(player, kFlightSeconds),
        call([this] { startBattleEndCutscene(); }),
    }));
}

void GameLayer::battleShipIntro(const std::string& text) {
    addCaption(this, text, winSize().at(0.5f, kCaptionHeight), 6)
        ->runAction(sequence(spawn(scaleTo(0.5f, largeScale()), fadeIn(0.2f)), fadeOut(2.5f), removeSelf()));
}

void GameLayer::battleShipVersus() {
    BitmapLabel* caption = addCaption(this, "VS", winSize().at(0.5f, 1), 8);
    caption->setOpacity(0);
    caption->setColor({248, 248, 0});
    caption->runAction(sequence(spawn(scaleTo(0.5f, 2 * largeScale()), moveTo(0.5f, winCenter()), fadeIn(0.2f)),
                                fadeOut(2.5f), removeSelf()));
}

// ---- The enemy breaks up

void GameLayer::startEnemyShipDestroyedCutscene() {
    cutscene_.ship = true;
    beginCutscene();
    // With nothing to show, only the skip button ends it.
    if (!exteriors_.enemy || !exteriors_.player) return;
    pauseGameActions();

    constexpr float kLeadIn = 0.24f;
    constexpr float kLastLook = 0.64f;
    constexpr float kDriftSeconds = 2.4f;
    getPanZoomLayer()->runAction(sequence({
        delay(kLeadIn),
        flyTo(above(enemyShipPosition(), kHeadroom), kFlightSeconds),
        callAfter(kLastLook, [exterior = exteriors_.enemy] { exterior->setVisible(false); }),
        delay(kDriftSeconds),
        flyTo(above(playerShipPosition(), kHeadroom), kFlightSeconds),
        call([this] { endEnemyShipDestroyedCutscene(); }),
    }));

    // A script may show an enemy's picture without a battle; then there is no wreck to name.
    const std::string picture = combat_.enemyShip ? combat_.enemyShip->getShellName() : "";
    const std::string layout = combat_.enemyShip ? combat_.enemyShip->getShellCCBI() : "";
    const Wreck wreck{.baseName = KVExtensions::stringByDeletingPathExtension(picture.empty() ? layout : picture),
                      .position = enemyShipPosition(),
                      .scale = layout.empty() ? kExteriorScale : 20,
                      .tag = kTagEnemyWreck,
                      .drawnByDepth = true,
                      .breakTime = kLeadIn + kFlightSeconds + kLastLook,
                      .driftSeconds = kDriftSeconds,
                      .fadeSeconds = 0.8f,
                      .firstBlastTime = 1.34f,
                      .blastReach = 180};
    addWreckPieces(getTileMap(), wreck);
    playSound("enemy_ship_explode");
    addWreckBlasts(getTileMap(), wreck);
}

void GameLayer::endEnemyShipDestroyedCutscene() {
    if (combat_.enemyShip) combat_.enemyShip->setShipHp(0);
    // A skip can come before the ship has gone.
    if (exteriors_.enemy) exteriors_.enemy->setVisible(false);
    cutscene_.enemyDestroyed = false;
    reloadCombatMenuItems();
    resumeGameActions();
    showControlMenu(false);
    endCutscene();
    camera()->popState();
}

// ---- A look at another ship

void GameLayer::startPanToShipCutsceneWithDict(const Value& cutscene) {
    camera()->pushState();
    resetGameState();
    cutscene_.ship = cutscene_.panToShip = true;
    beginCutscene(false);

    Point target = exteriors_.neutral ? exteriors_.neutral->getPosition() : Point();
    if (exteriors_.enemy && cutscene["ship_type"].asString() == "enemy") target = enemyShipPosition();

    constexpr float kZoomOutSeconds = 0.5f;
    const float destructionSeconds = cutscene["destroy"].asBool() ? 1 : 0;
    // On the battle view itself, so that the ship is destroyed even when the cutscene is skipped.
    if (destructionSeconds > 0) {
        runAction(sequence(callAfter(kZoomOutSeconds + kFlightSeconds, [this] { destroyNeutralShip(); }),
                           callAfter(destructionSeconds, [this] { destroyNeutralShipEnd(); })));
    }

    const Point player = above(playerShipPosition(), kHeadroom);
    getPanZoomLayer()->runAction(sequence({
        flyTo(player, kZoomOutSeconds),
        flyTo(above(target, kHeadroom), kFlightSeconds),
        delay(destructionSeconds + 2),
        flyTo(player, kFlightSeconds),
        call([this] { endPanToShipCutscene(); }),
    }));
}

void GameLayer::endPanToShipCutscene() {
    endCutscene();
    camera()->popStateWithAction(call([] { missions()->nextEvent(); }));
}

void GameLayer::destroyNeutralShip() {
    if (!exteriors_.neutral || exteriors_.neutralName.empty()) return;
    const Wreck wreck{.baseName = undamagedBaseName(exteriors_.neutralName),
                      .position = exteriors_.neutral->getPosition(),
                      .scale = kExteriorScale,
                      .tag = kTagNeutralWreck,
                      .drawnByDepth = false,
                      .breakTime = 0.8f,
                      .driftSeconds = 3,
                      .fadeSeconds = 0.3f,
                      .firstBlastTime = 0.3f,
                      .blastReach = 140};
    addWreckPieces(getTileMap(), wreck);
    addWreckBlasts(getTileMap(), wreck);
    playSound("enemy_ship_explode");
}

void GameLayer::destroyNeutralShipEnd() {
    setupShipShell("", true);
}

// ---- The ships' places, and the enemy's picture

Point GameLayer::playerShipPosition() const {
    return exteriors_.player ? exteriors_.player->getPosition() : Point();
}

Point GameLayer::enemyShipPosition() const {
    return exteriors_.enemy ? exteriors_.enemy->getPosition() : enemyBerth();
}

Point GameLayer::enemyBerth() const {
    const Point anchor = getTileMap() ? getTileMap()->positionForTileCoord(kEnemyAnchorTile, getMetaLayer()) : Point();
    return anchor + kEnemyOffset / contentScale();
}

/// Makes the holder of the enemy's picture, or removes it. Answers whether there is one now.
bool GameLayer::keepEnemyExterior(bool wanted) {
    if (!wanted) {
        if (exteriors_.enemy) exteriors_.enemy->removeFromParent();
        exteriors_.enemy = nullptr;
    } else if (!exteriors_.enemy) {
        exteriors_.enemy = Node::create();
        getPanZoomLayer()->addChild(exteriors_.enemy, -kExteriorDepth);
    }
    return wanted;
}

void GameLayer::showEnemyPicture(Node* picture) {
    exteriors_.enemy->removeAllChildren();
    exteriors_.enemy->addChild(picture);
    exteriors_.enemyRestPosition = enemyBerth();
    exteriors_.enemy->setPosition(exteriors_.enemyRestPosition);
    // The holder may be left over, hidden, from a ship that was destroyed before its battle was ended.
    exteriors_.enemy->setVisible(true);
}

void GameLayer::setupEnemyShipWithShellName(const std::string& picture) {
    if (!keepEnemyExterior(!picture.empty())) return;
    Sprite* ship = pictureAtDepth(picture, kExteriorDepth);
    if (!ship) {
        exteriors_.enemy->removeAllChildren();  // the holder stays, empty
        return;
    }
    showEnemyPicture(ship);

    ship->setScale(kExteriorScale);
    const Point lift = winSize().at(0, kBobHeight);
    ship->runAction(repeatForever(sequence(moveBy(2.4f, lift), delay(0.26f), moveBy(2.4f, -lift), delay(0.26f))));
}

void GameLayer::setupEnemyShipWithShellCCBI(const std::string& layout) {
    if (!keepEnemyExterior(!layout.empty())) return;
    const ShipShell* shell = ShipShell::create(layout);
    Node* ship = shell ? shell->getBaseSprite() : nullptr;
    if (!ship) return;
    ship->removeFromParent(false);  // its timelines run on
    ship->setScale(16);
    showEnemyPicture(ship);
}

}  // namespace halvane
