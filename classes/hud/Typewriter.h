// Shows the letters of a label one after another, to the sound of typing.
#pragma once

#include "classes/Common.h"

namespace halvane {

class Typewriter {
public:
    /// Hides the label's letters and starts from the first.
    void start(BitmapLabel* label);
    /// Shows at most one more letter. True when its time for one came with none left to show.
    bool update(float dt);
    /// Shows the rest at once, silently.
    void finish();

    bool isTyping() const { return label_ && letterIndex_ < label_->getLetterCount(); }
    std::size_t getLetterIndex() const { return letterIndex_; }

private:
    Ref<BitmapLabel> label_;
    std::size_t letterIndex_ = 0;  // the number of letters shown
    double letterTimer_ = 0;       // seconds to the next
};

}  // namespace halvane
