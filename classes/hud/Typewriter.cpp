/*
 * Reveals a label's letters by switching on their visibility, paced by a countdown that update()
 * feeds with frame times.
 */
#include "classes/hud/Typewriter.h"

#include "classes/managers/AVManager.h"

namespace halvane {
namespace {

constexpr double kSecondsPerLetter = 0.025;
constexpr float kTypingGain = 10;

}  // namespace

void Typewriter::start(BitmapLabel* label) {
    label_ = label;
    letterIndex_ = 0;
    for (std::size_t i = 0; i < label->getLetterCount(); ++i) label->getLetter(i)->setVisible(false);
}

bool Typewriter::update(float dt) {
    letterTimer_ -= dt;
    if (letterTimer_ >= 0) return false;
    // Adding, not resetting, carries lateness over: 0.06 s from zero leaves -0.035, so the next
    // call shows a letter too.
    letterTimer_ += kSecondsPerLetter;
    if (!isTyping()) return true;

    label_->getLetter(letterIndex_++)->setVisible(true);
    if (letterIndex_ % 2 == 0) AVManager::sharedManager()->playSoundEffect("typing_a", "ogg", kTypingGain);
    return false;
}

void Typewriter::finish() {
    while (isTyping()) label_->getLetter(letterIndex_++)->setVisible(true);
}

}  // namespace halvane
