// How music is written. Bars are parted by "|", and the words of a bar share it equally.
#pragma once

#include "tools/bake/core/Source.h"

namespace bake::sound {

/// A word of a line, with the "-" that hold it. Times are in bars.
struct Mark {
    std::string word;
    double start = 0;
    double length = 0;
};

struct Line {
    std::vector<Mark> marks;  // without the rests
    size_t bars = 0;
};

/// Fails on a bar whose words do not fit `beats`, which is how a miscounted one is caught. 0 beats fit anything.
Line readLine(const Source& text, int beats = 0);

/// Whether a word is a note's name, such as "F#4", and its pitch (60 is C4).
bool isNote(const std::string& word);
int pitchOf(const std::string& note, const Where& where);

/// A symbol such as "Bbmaj7" or "D/F#".
class Chord {
public:
    Chord(const std::string& symbol, const Where& where);
    /// What a word stands for under this chord, in a part that plays no lower than `low`:
    /// "x" the whole chord, "1" to "9" its notes counted upwards, "r" the bass, "t" the third, "f" the fifth,
    /// "o" the bass an octave up.
    std::vector<int> pitches(const std::string& word, int low, const Where& where) const;

private:
    int root_ = 0;
    int bass_ = 0;
    std::vector<int> intervals_;
};

}  // namespace bake::sound
