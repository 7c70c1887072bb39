/*
 * Reads written music: lines of bars become timed marks, note names become pitch numbers, and
 * chord symbols with the words played under them become sets of pitches. Reading a line settles
 * when each word sounds but not what it means, so drums, melodies and chord parts share one timing
 * syntax. Errors carry the place of the text they came from.
 */
#include "tools/bake/sound/Notation.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace bake::sound {
namespace {

constexpr int kOctave = 12;

/// Semitones above the root; the third and the fifth come second and third.
const std::map<std::string, std::vector<int>> kChords{
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"dim", {0, 3, 6}},      {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},     {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},    {"7", {0, 4, 7, 10}},
    {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}}, {"add9", {0, 4, 7, 14}}, {"7sus4", {0, 5, 7, 10}},
    {"m7b5", {0, 3, 6, 10}},
};

/// Takes a letter and its sharp or flat off the front of `text`, and gives its semitones above C.
int takeLetter(std::string& text, const Where& where) {
    // Indexed by letter from A while the count starts at C, so A is 9. "Bb" gives 11 - 1 = 10, and
    // "Cb" gives -1, the B of the octave below.
    constexpr int kFromA[] = {9, 11, 0, 2, 4, 5, 7};
    if (!isNote(text)) throw Error(where, "\"" + text + "\" does not start with a note from A to G");
    const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    const int semitones = kFromA[text[0] - 'A'] + accidental;
    text.erase(0, accidental == 0 ? 1 : 2);
    return semitones;
}

/// The first pitch from `low` upwards that is some octave of `pitch`.
int atOrAbove(int low, int pitch) {
    // The second remainder is for negative differences, which % leaves negative: from 60, pitch 55
    // gives -5, then 7, and so 67.
    return low + ((pitch - low) % kOctave + kOctave) % kOctave;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

}  // namespace

Line readLine(const Source& text, int beats) {
    Line line;
    // Outlives the bar, so a "-" that opens a bar holds the last note of the one before. After a
    // rest, or at the very start, "-" prolongs the silence.
    bool sounding = false;
    for (const std::string& bar : split(text.text(), '|')) {
        const std::vector<std::string> words = wordsOf(bar);
        const int count = int(words.size());
        // With 4 beats, a bar may have 1, 2, 4 or 8 words but not 3. For 0 beats the first
        // remainder is 0, so the second, which would divide by 0, is not reached.
        if (count == 0 || (beats % count != 0 && count % beats != 0)) {
            text.fail(fmt::format("bar {} has {} words, which do not fit its beats", line.bars + 1, count));
        }
        for (int i = 0; i < count; ++i) {
            const std::string& word = words[size_t(i)];
            if (word == "-") {
                if (sounding) line.marks.back().length += 1.0 / count;
                continue;
            }
            sounding = word != ".";
            // In "C4 - E4 -" each word is a quarter of the bar: C4 starts at 0 and E4 at 0.5, and
            // both end up 0.5 long.
            if (sounding) line.marks.push_back({word, double(line.bars) + double(i) / count, 1.0 / count});
        }
        ++line.bars;
    }
    if (line.bars == 0) text.fail("a line needs at least one bar");
    return line;
}

bool isNote(const std::string& word) {
    return word[0] >= 'A' && word[0] <= 'G';
}

int pitchOf(const std::string& note, const Where& where) {
    std::string octave = note;
    const int semitones = takeLetter(octave, where);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') {
        throw Error(where, "the note \"" + note + "\" needs an octave from 0 to 8");
    }
    // C4 is (4 + 1) * 12 + 0 = 60, and A4 is 69.
    return (octave[0] - '0' + 1) * kOctave + semitones;
}

// "D/F#" has root 2 and bass 6; without a slash the bass is the root. Text left over after the
// bass note is refused, as in "D/F#m".
Chord::Chord(const std::string& symbol, const Where& where) {
    const size_t slash = symbol.find('/');
    std::string kind = symbol.substr(0, slash);
    bass_ = root_ = takeLetter(kind, where);
    std::string bass = slash == std::string::npos ? "" : symbol.substr(slash + 1);
    if (slash != std::string::npos) bass_ = takeLetter(bass, where);
    const auto found = kChords.find(kind);
    if (found == kChords.end() || !bass.empty()) throw Error(where, "there is no chord \"" + symbol + "\"");
    intervals_ = found->second;
}

std::vector<int> Chord::pitches(const std::string& word, int low, const Where& where) const {
    // Keeping every chord within one octave makes each of its notes move to the nearest of the next.
    std::vector<int> close;
    // With `low` at 55, an F chord becomes 65, 57 and 60, and is sorted to 57, 60, 65 so that the
    // digits count upwards.
    for (int interval : intervals_) close.push_back(atOrAbove(low, root_ + interval));
    std::sort(close.begin(), close.end());
    const int bass = atOrAbove(low, bass_);

    if (word == "x") return close;
    if (word == "r") return {bass};
    // Counted from the bass, not the root: under "D/F#" the third is the bass note itself. Each
    // chord in the table has at least three notes, so both indices exist.
    if (word == "t") return {atOrAbove(bass, root_ + intervals_[1])};
    if (word == "f") return {atOrAbove(bass, root_ + intervals_[2])};
    if (word == "o") return {bass + kOctave};
    if (word.size() != 1 || word[0] < '1' || word[0] > '9') throw Error(where, "\"" + word + "\" cannot be played");
    const auto index = size_t(word[0] - '1');
    // Past the top of the chord the count goes on an octave higher: for 60, 64, 67 the word "5" is
    // 64 + 12 = 76.
    return {close[index % close.size()] + kOctave * int(index / close.size())};
}

}  // namespace bake::sound
