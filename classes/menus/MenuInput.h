/// How a menu screen shares the player's input with its lesson and with a dialog opened over it.
#pragma once

#include "classes/layers/HVLayer.h"
#include "classes/managers/TutorialFlags.h"

namespace halvane {

class DialogOverlay;

/// One question to a screen's lesson about an action that the player has just taken.
struct LessonGate {
    AllowFlag action;
    /// A lesson step that waits for any tap takes this one and moves on; then the action goes on, or not.
    bool goesOnAfterAnyTap = true;
    /// A step that waits for this very action moves on.
    bool stepsOnAction = true;
    /// While the gate refuses the action, it still goes on if the gate lets this one through.
    std::optional<AllowFlag> alternative = {};
};

/// Whether the action goes on.
bool lessonLets(HVLayer& screen, const LessonGate& gate);
/// Moves on a lesson step that waits for this action.
void stepLessonIfAwaiting(HVLayer& screen, AllowFlag action);
/// Runs the screen's lesson on a first visit, and otherwise lifts the gate.
void startLessonOnFirstVisit(HVLayer& screen, FirstTimeFlag visit);

/// A key for a dialog open over a screen. Left to itself a dialog takes any key for a yes: the back keys decline it,
/// the A button moves it on, and any other key is dropped. Answers true, as the key has been dealt with.
bool answerDialogKey(DialogOverlay& dialog, int keyCode);

}  // namespace halvane
