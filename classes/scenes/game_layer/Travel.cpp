// The journey between two locations: the hyperspeed backdrop, the countdown and the arrival.
#include "classes/managers/NavManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

/// The ship arrives with this much on the clock, so that it never shows zero.
constexpr float kArrivalSeconds = 1.1f;
constexpr int kCountdownDepth = 990;
constexpr float kCountdownHeight = 0.875f;  // of the window
// Twenty frames a second.
constexpr float kHyperspeedFrameSeconds = 0.05f;
constexpr float kDriveGain = 0.5f;

// Null when the animation has no first frame. The picture is scaled to cover the window, and
// tagged so that showHyperspeed can find it at the journey's end.
Node* addHyperspeedBackdrop(Node* layer) {
    Sprite* backdrop = firstFrameOf("lightspeed");
    if (!backdrop) return nullptr;
    backdrop->setPosition(winCenter());
    backdrop->setScale(coveringScale(backdrop->getContentSize()));
    addAtDepth(layer, backdrop, kSkyDepth, kTagHyperspeed);
    return backdrop;
}

}  // namespace

// A positive time starts a journey and 0 ends it; arrive() uses the latter. Hiring is switched off
// at departure but not back on here, because arriveAtLocation decides that by the place reached.
void GameLayer::setTravelETA(float seconds) {
    travel_.secondsLeft = seconds;
    const bool departs = seconds > 0;
    enableNavigationMenuItem(!departs);
    showHyperspeed(departs);
    if (departs) enableHireCrewMenuItem(false);
}

void GameLayer::showHyperspeed(bool on) {
    travel_.travelling = on;
    Node* backdrop = getChildByTag(kTagHyperspeed);
    if (backdrop) {
        backdrop->stopAllActions();
        backdrop->runAction(sequence(fadeOut(1), removeSelf()));
    }

    HVRoom* engineRoom = game()->builtRoomWithId("engine");
    if (!on) {
        // The engine room is optional: without one, the sound is still played.
        if (engineRoom) engineRoom->runAllIdleAnimation();
        audio()->playSoundEffect("litewave_powerdown.mp3", "", kDriveGain);
        return;
    }

    if (!backdrop) backdrop = addHyperspeedBackdrop(this);
    Animation* streaks = animationNamed("lightspeed");
    if (backdrop && streaks) {
        streaks->setDelayPerFrame(kHyperspeedFrameSeconds);
        // Made clear first, so that the fade starts from nothing.
        backdrop->setOpacity(0);
        backdrop->runAction(repeatForever(animate(streaks)));
        backdrop->runAction(fadeIn(0.5f));
    }
    if (engineRoom) engineRoom->runFastAnimation();
    audio()->playSoundEffect("litewave_powerup.mp3", "", kDriveGain);
}

void GameLayer::updateTravel(float dt) {
    // The clock runs only while time is left. Since arrive() sets it to 0, this line also keeps
    // the arrival from being repeated on later updates.
    if (travel_.secondsLeft <= 0) return;
    travel_.secondsLeft -= dt;

    // The label is made on the first update of a journey, then kept and reused; on arrival it is
    // only emptied and hidden.
    auto* label = getChildByTag<BitmapLabel>(kTagTravelCountdown);
    if (!label) {
        label = BitmapLabel::create("", fonts::kLarge);
        label->setPosition(winSize().at(0.5f, kCountdownHeight));
        label->setScale(2 * largeScale());
        addAtDepth(this, label, kCountdownDepth, kTagTravelCountdown);
    }
    // With 1.15 seconds left the countdown still shows; with 1.1 or less it is hidden and the ship
    // arrives. A journey set to 1 second therefore arrives on its first update.
    const bool underWay = travel_.secondsLeft > kArrivalSeconds;
    label->setString(underWay ? "ETA " + clockText(travel_.secondsLeft) : "");
    label->setVisible(underWay);
    if (!underWay) arrive();
}

void GameLayer::arrive() {
    // This has to happen on arrival, as up to 1.1 seconds may still be on the clock and the next
    // update would arrive again.
    setTravelETA(0);
    // Both names are emptied before any music is asked for below, so the tracks of the place left
    // behind are no longer on record.
    music_.ambient.file.clear();
    music_.battle.file.clear();

    if (const Value location = game()->currentLocation()) {
        arriveAtLocation(location);
    } else if (game()->getCurrentLocationId() == "fake_location") {
        const std::string background = NavManager::getInstance()->getFakeLocationBackground();
        missions()->triggerCondition("arrival", "fake_travel");
        gameScene_->changeBackground(background);
    } else {
        playBackgroundMusicForCurrentState();
    }
}

void GameLayer::arriveAtLocation(const Value& location) {
    if (location.has("id") && missions()->isActive())
        missions()->triggerCondition("arrival", location["id"].asString());
    // Crew are hired at home bases, but not while "mission-15" runs.
    enableHireCrewMenuItem(location["homebase"].asBool() && missions()->getMissionName() != "mission-15");

    setArrivalMusicName(location["arrival_music"].asString());
    // The order matters: the old queue is cleared, the arrival track is started, and only then is
    // the ambient music asked for, so that it comes after.
    audio()->resetMusicQueue();
    // Played once. No name is no track, and then the ambient music follows at once.
    audio()->playMusic(getArrivalMusicName(), 0);
    playBackgroundMusicForCurrentState();
    gameScene_->changeBackground(location["background"].asString());
}

}  // namespace halvane
