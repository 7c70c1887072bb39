// What the sources of the battle view and of its scene share: short names for the managers, the tutorial gate's two
// questions, and the few shapes that they all build. Nothing outside scenes/ includes it.
#pragma once

#include "classes/Common.h"
#include "classes/ScreenMetrics.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane::battle_view {

// Each serves as a z order and as a vertex depth.
inline constexpr int kSkyDepth = -750;
inline constexpr int kMapMenuDepth = 150;  // on the map, above every wall
inline constexpr int kHudDepth = 700;
inline constexpr int kOverlayDepth = 920;
inline constexpr int kMiniGameDepth = 750;

inline constexpr Color kPressedTint{100, 100, 100};
/// The fraction of the normal zoom at which a whole ship fits the window.
inline constexpr float kWholeShipZoom = 0.1f;
inline constexpr float kFullCharge = 100;
/// What weapon hits leave of the enemy's hull; only its destroyed cutscene takes the rest.
inline constexpr float kLastOfEnemyHull = 0.1f;

inline GameManager* game() {
    return GameManager::sharedManager();
}
inline MissionManager* missions() {
    return MissionManager::sharedManager();
}
inline TutorialManager* tutorial() {
    return TutorialManager::sharedManager();
}
inline CameraManager* camera() {
    return CameraManager::sharedManager();
}
inline AVManager* audio() {
    return AVManager::sharedManager();
}
inline Animation* animationNamed(const std::string& name) {
    return AssetManager::sharedManager()->animationByName(name);
}

/// When the tutorial waits for any tap at all, this one goes to it and to nothing else.
bool tutorialTakesTouch();
inline bool tutorialRefuses(AllowFlag action) {
    return tutorial()->checkFlagNotAllowed(action);
}

/// Adds a node with `depth` as both its z order and its vertex depth.
void addAtDepth(Node* parent, Node* child, int depth, int tag = kNoTag);
/// Null when the picture is missing.
Sprite* pictureAtDepth(const std::string& name, float depth, Color tint = kWhite);
MenuItemSprite* buttonAtDepth(const std::string& normal, const std::string& pressed, float depth,
                              MenuCallback callback);
/// A menu whose items are placed, and scaled, from its parent's origin.
Menu* menuAtOrigin(const std::vector<MenuItem*>& items = {});
/// Shows the node at its parent's origin, or hides it and parks it `parkedHeights` window heights up.
void showOrPark(Node* node, bool visible, float parkedHeights);
/// Covers a button with a bar of the picture, tagged kTagButtonBar, that fills from the bottom.
void addChargeBar(MenuItem* button, const std::string& picture, float depth, float percentage);

/// A sprite on the first frame of the animation, "<name>_00.png"; null when that is missing.
Sprite* firstFrameOf(const std::string& animationName);
/// False, and the node stands still, when there is no such animation.
bool loopAnimation(Node* node, const std::string& animationName);
/// Lights a shield picture up and lets it fade. Null is ignored.
void flashShield(Node* shield);
/// A random offset of up to `reach` either way on both axes; x is drawn first.
Point scatter(float reach);
inline int randomShakeStrength() {
    return static_cast<int>(randomBelow(3));
}
/// Takes the nodes off the screen, ends their actions and empties the list.
void removeAll(std::vector<Ref<Node>>& nodes);

/// Whole minutes and seconds, as "1:05".
std::string clockText(float seconds);
/// A ship picture's name without "_damaged" and without its extension.
std::string undamagedBaseName(std::string picture);

}  // namespace halvane::battle_view
