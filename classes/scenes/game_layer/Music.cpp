// Which music fits the state of the game, and where each kind of track resumes after a menu.
#include "classes/objects/HVShip.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

// The files are numbered from 1, so this is also the highest number in use.
constexpr unsigned kAmbientTrackCount = 3;
constexpr unsigned kBattleTrackCount = 2;

}  // namespace

std::string GameLayer::ambientMusicName() {
    return formatText("ambient_%d.mp3", randomBelow(kAmbientTrackCount) + 1);
}

std::string GameLayer::battleMusicName() {
    return formatText("battle_%d.mp3", randomIndex(kBattleTrackCount) + 1);
}

void GameLayer::setArrivalMusicName(const std::string& file) {
    // Replacing the whole entry also resets the position kept for the previous track.
    music_.arrival = {file};
    // A track that has only just started has not advanced yet, which the watch would take for its end.
    music_.arrivalWatch.restart();
}

void GameLayer::playBackgroundMusicWithName(const std::string& name, float start, int loop) {
    // Asking for the track that already plays changes nothing, so callers may repeat a request
    // without making the music jump.
    if (name.empty() || name == audio()->getCurrentPlayingBackgroundMusic()) return;
    audio()->playMusic(name, loop, start);
}

void GameLayer::playBackgroundMusicForAmbient() {
    // A track is drawn only when none is held; a return from a menu finds the name still there and
    // resumes at its position. Choosing one forgets the battle and arrival tracks.
    if (music_.ambient.file.empty()) {
        music_.ambient = {ambientMusicName()};
        music_.battle = {};
        music_.arrival = {};
    }
    // An arrival track that was named but gave way to ambient music begins from its start when its
    // turn comes.
    music_.arrival.position = 0;
    playBackgroundMusicWithName(music_.ambient.file, music_.ambient.position, kLoopMusic);
}

void GameLayer::playBackgroundMusicForBattle() {
    if (music_.battle.file.empty()) {
        // An enemy ship's own theme goes before the random battle tracks.
        const bool hasOwnTheme = combat_.enemyShip && !combat_.enemyShip->getBattleMusic().empty();
        music_.battle = {hasOwnTheme ? combat_.enemyShip->getBattleMusic() : battleMusicName()};
        music_.ambient = {};
        music_.arrival = {};
    }
    playBackgroundMusicWithName(music_.battle.file, music_.battle.position, kLoopMusic);
}

void GameLayer::playBackgroundMusicForArrival() {
    if (music_.arrival.file.empty()) {
        playBackgroundMusicForAmbient();
        return;
    }
    // With the names emptied, the next ambient or battle phase draws a new track.
    music_.ambient.file.clear();
    music_.battle.file.clear();
    music_.arrivalWatch.restart();
    playBackgroundMusicWithName(music_.arrival.file, music_.arrival.position, kLoopMusic);
}

// The arrival entry is left alone, so a track named during the journey is still there when it
// ends.
void GameLayer::playBackgroundMusicForHyperspace() {
    music_.ambient.file.clear();
    music_.battle.file.clear();
    playBackgroundMusicWithName("hyperspace.mp3", 0, kLoopMusic);
}

// Travel outranks battle, and battle outranks arrival. Enemies on the roster call for battle music
// even when no ship combat is active.
void GameLayer::playBackgroundMusicForCurrentState() {
    if (travel_.travelling) {
        playBackgroundMusicForHyperspace();
    } else if (combat_.active || cutscene_.battleIntro || !game()->getEnemies().empty()) {
        playBackgroundMusicForBattle();
    } else {
        playBackgroundMusicForArrival();
    }
}

void GameLayer::restartMusicForCurrentState() {
    audio()->resetMusicQueue();
    playBackgroundMusicForCurrentState();
}

/// An arrival track plays once: it has ended when its position stops growing, or starts over.
void GameLayer::watchArrivalMusic(float dt) {
    if (music_.arrival.file.empty() || !music_.arrivalWatch.due(dt)) return;
    // Once the track has ended its entry is empty, so the restart falls through to ambient music
    // unless travel or a battle claims the turn.
    if (!noteArrivalProgress(audio()->getBackgroundMusicCurrentTimestamp())) restartMusicForCurrentState();
}

// With 12 s noted, a reading of 14 s is progress and is stored; 12 s again, or 0.4 s after a loop,
// means the end and clears the entry.
bool GameLayer::noteArrivalProgress(float position) {
    if (position <= music_.arrival.position) {
        music_.arrival = {};
        return false;
    }
    music_.arrival.position = position;
    return true;
}

// Files the position under the kind whose name is held, battle first. Hyperspace music has no
// entry, so its position is not kept.
void GameLayer::rememberMusicPosition() {
    const float position = audio()->getBackgroundMusicCurrentTimestamp();
    if (!music_.battle.file.empty()) {
        music_.battle.position = position;
    } else if (!music_.arrival.file.empty()) {
        noteArrivalProgress(position);
    } else if (!music_.ambient.file.empty()) {
        music_.ambient.position = position;
    }
}

}  // namespace halvane
