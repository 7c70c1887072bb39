/*
 * Shows events as tabs in a menu on the game scene, each with an action to run when it is tapped.
 * The other spawn methods only build an action and pass it to the spawnTabType that takes one,
 * which adds the tab, starts its timer and has updateEventMenu lay out the stack. A tap and a
 * timer both end in removeTabMenuItem, which knows a tab by its tag. The order of activeTabs_ is
 * the order of age and decides the places.
 */
#include "classes/managers/EventManager.h"

#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {
namespace {

constexpr int kShortLifeSeconds = 15;
constexpr int kUntilTapped = 0;
constexpr int kMenuZ = 500;
constexpr float kSlideSeconds = 0.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr Color kPulseGrey{140, 140, 140};
constexpr float kTabSpacing = 36;
constexpr float kLowestTab = 0.2f;       // of the window's height
// Above the top edge, so that a new tab comes in from outside: in a window 320 high it starts at
// 420.
constexpr float kEntryHeight = 1.3125f;  // likewise
// How long the camera takes to turn to what a tab tells of.
constexpr float kToSpeakerSeconds = 0.25f;
constexpr float kToPlaceSeconds = 0.3f;

/// Made by the first tab of a game; null without a game.
Menu* tabMenu() {
    // The menu is looked up in the present scene and not kept in a member, so a new scene gets a
    // menu of its own.
    GameScene* scene = GameManager::gameScene();
    if (!scene) return nullptr;
    if (auto* menu = scene->getChildByTag<Menu>(kTagEventMenu)) return menu;
    Menu* menu = Menu::create();
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    scene->addChild(menu, kMenuZ, kTagEventMenu);
    return menu;
}

Sprite* tabPicture(std::string_view pattern, const std::string& type, float depth) {
    Sprite* picture = CreateWithSpriteFrameNameOrFile(formatText(pattern, type));
    if (picture) picture->setVertexZ(depth);
    return picture;
}

/// Turns the view to a crew member and lets them say something.
void announce(const CrewMember& crew, const std::string& message) {
    CameraManager::sharedManager()->moveTo(crew.getPosition(), true, kToSpeakerSeconds);
    if (GameLayer* layer = GameManager::gameLayer()) {
        layer->showDialog({message}, nullptr, crew.bodyStandFrameName(), crew.headStandFrameName(), false);
    }
}

}  // namespace

EventManager* EventManager::sharedManager() {
    static EventManager manager;
    return &manager;
}

void EventManager::spawnTabType(const std::string& type, Point worldPoint) {
    const auto lookThere = [worldPoint] {
        CameraManager::sharedManager()->moveTo(worldPoint, true, kToPlaceSeconds);
        playSound("menu_sidetab_open");
    };
    spawnTabType(type, lookThere, kShortLifeSeconds);
}

void EventManager::spawnHailTab(const Value& hailInfo) {
    // The info is captured by copy, because the tap may come long after the caller's value is
    // gone.
    const auto answer = [hailInfo] {
        if (GameLayer* layer = GameManager::gameLayer()) layer->showHailWithDict(hailInfo);
        playSound("menu_sidetab_open");
    };
    spawnTabType("hail", answer, kUntilTapped);
}

void EventManager::spawnSkillLevelUpTab(CrewMember* crewMember) {
    // The tab may outlast the crew member, so it holds them weakly and checks at the tap.
    const auto tell = [crew = Weak<CrewMember>(crewMember)] {
        if (crew) announce(*crew, formatText("%s has gained a new Skill Level Item", crew->fullName()));
        playSound("menu_sidetab_open");
    };
    spawnTabType("rank", tell, kShortLifeSeconds);
}

void EventManager::spawnLevelUpTab(CrewMember* crewMember) {
    const auto tell = [crew = Weak<CrewMember>(crewMember)] {
        if (!crew) return;
        // The rank is looked up at the tap, so the message names the rank held then, not the one
        // held when the tab appeared.
        const Value& rank = GameManager::sharedManager()->getRanks().at(crew->getCurrentRank());
        announce(*crew, formatText("%s has been promoted to %s", crew->fullName(), rank["name"].asString()));
    };
    spawnTabType("rank", tell, kUntilTapped);
}

void EventManager::spawnTabType(const std::string& type, TabAction action, int lifeSeconds) {
    // Tags count up and are not used again, not even after resetManager, so a timer left over from
    // an old tab cannot remove a newer one.
    const int tag = nextTag_++;
    Menu* menu = tabMenu();
    if (!menu || menu->getChildByTag(tag)) return;

    // Captures the tag and not the tab, which owns this callback and would otherwise hold a
    // reference to itself. The action runs before the tab is removed.
    const auto tapped = [this, tag, action] {
        action();
        removeTabMenuItem(tag);
    };
    auto* tab =
        MenuItemSprite::create(tabPicture("tab_%s_off.png", type, 150), tabPicture("tab_%s_on.png", type, 500), tapped);
    tab->setScale(uiScale());
    tab->setAnchorPoint({1, 0});
    tab->setPosition(winSize().at(1, kEntryHeight));
    menu->addChild(tab, 0, tag);
    activeTabs_.emplace_back(tab);

    if (lifeSeconds > 0) {
        // The timer runs on the menu, because updateEventMenu stops all actions of a tab whenever
        // the stack changes, and a timer there would be lost.
        menu->runAction(callAfter(static_cast<float>(lifeSeconds), [this, tag] { removeTabMenuItem(tag); }));
    }
    // This also starts the new tab's pulse and its slide from the entry point to its place.
    updateEventMenu();
    playSound("menu_sidetab_new");
}

void EventManager::removeTabMenuItem(int tag) {
    const auto found = std::find_if(activeTabs_.begin(), activeTabs_.end(),
                                    [tag](const Ref<MenuItem>& tab) { return tab->getTag() == tag; });
    // A normal case: the timer of a tab that was tapped in time still fires and finds nothing.
    if (found == activeTabs_.end()) return;
    MenuItem* tab = *found;
    // Takes a second reference before the erase drops the one in activeTabs_.
    retiringTabs_.emplace_back(tab);
    activeTabs_.erase(found);

    tab->stopAllActions();
    tab->runAction(moveBy(kSlideSeconds, {winSize().width, 0}));
    updateEventMenu();
}

void EventManager::updateEventMenu() {
    Point place = winSize().at(1, kLowestTab);
    for (MenuItem* tab : activeTabs_) {
        // Ends the pulse and slide of the last layout; without this, each change of the stack
        // would add another endless pulse.
        tab->stopAllActions();
        tab->runAction(repeatForever(sequence(tintTo(kPulseSeconds, kPulseGrey), tintTo(kPulseSeconds, kWhite))));
        // A separate action beside the pulse, since nothing placed after an endless one in a
        // sequence would ever run.
        tab->runAction(moveTo(kSlideSeconds, place));
        // In a window 320 high with uiFactor() at 1, the tabs stand at 64, 100, 136 and so on.
        // When one leaves, those above it move down a step.
        place.y += kTabSpacing * uiFactor();
    }
    for (MenuItem* tab : std::exchange(retiringTabs_, {})) tab->removeFromParent();
}

void EventManager::resetManager() {
    // The exchange empties the member before the loop, and the list it returns keeps the tabs
    // alive while they leave the menu. The menu itself stays in the scene for later tabs.
    for (MenuItem* tab : std::exchange(activeTabs_, {})) tab->removeFromParent();
    for (MenuItem* tab : std::exchange(retiringTabs_, {})) tab->removeFromParent();
}

}  // namespace halvane
