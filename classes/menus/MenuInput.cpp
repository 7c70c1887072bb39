/*
 * Puts a player's action to the lesson's flags before a screen carries it out, starts lessons on
 * first visits, and turns keys into dialog answers.
 */
#include "classes/menus/MenuInput.h"

#include "classes/hud/DialogOverlay.h"
#include "classes/managers/TutorialManager.h"

namespace halvane {

bool lessonLets(HVLayer& screen, const LessonGate& gate) {
    const TutorialManager* lesson = TutorialManager::sharedManager();
    if (lesson->checkFlagAllowed(kAllowFlagMenuTouched)) {
        screen.tutorialNextStep();
        if (!gate.goesOnAfterAnyTap) return false;
    }
    // Asked after the any-tap step has moved on, so the step just reached decides.
    if (lesson->checkFlagNotAllowed(gate.action)) {
        // An action let through by its alternative does not advance the lesson.
        return gate.alternative && !lesson->checkFlagNotAllowed(*gate.alternative);
    }
    if (gate.stepsOnAction) stepLessonIfAwaiting(screen, gate.action);
    return true;
}

void stepLessonIfAwaiting(HVLayer& screen, AllowFlag action) {
    if (TutorialManager::sharedManager()->checkFlagAllowed(action)) screen.tutorialNextStep();
}

void startLessonOnFirstVisit(HVLayer& screen, FirstTimeFlag visit) {
    TutorialManager* lesson = TutorialManager::sharedManager();
    const bool due = lesson->firstTime(visit);
    // Set before tutorialSetup, so the set-up runs with the lesson active.
    lesson->setIsActive(due);
    if (due) screen.tutorialSetup();
}

bool answerDialogKey(DialogOverlay& dialog, int keyCode) {
    if (keyCode == kKeyBack || keyCode == kKeyButtonB) dialog.decline(nullptr);
    if (keyCode == kKeyButtonA) dialog.advanceOverlay();
    return true;
}

}  // namespace halvane
