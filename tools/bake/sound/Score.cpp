/*
 * Performs a score as a stereo track. The form is first laid out on a timeline of bars, which
 * fixes the length of the mixing buffers. Each part of the band is then turned into notes,
 * rendered on its own, balanced by loudness and added to the mix and, if it asks, to the echo and
 * the hall. The effects are added once the whole band is in, and the ending and the final level
 * come last. Times stay in bars until a note is rendered, when tempo and swing turn them into
 * seconds.
 */
#include "tools/bake/sound/Score.h"

#include <fmt/format.h>

#include <algorithm>

#include "tools/bake/sound/Notation.h"
#include "tools/bake/sound/Space.h"

namespace bake::sound {
namespace {

constexpr double kLoudness = -24;  // dB, of each channel: under the effects
constexpr double kLoudnessWindowSeconds = 0.4;
constexpr double kTailSeconds = 3.5;  // for the last notes and the hall to die away
constexpr double kEchoBeats = 0.75;
constexpr double kLegato = 0.94;  // the share of its time for which a note is held
constexpr float kOffBeatGain = 0.8f;
constexpr float kUnevenness = 0.07f;  // of one note's strength against the next
constexpr double kInstant = 1e-6;     // bars

// Points at a voice that the instruments own, so they must outlive the notes.
struct Note {
    const Voice* voice;
    int pitch;
    double start;  // in bars, from the start of the piece
    double length;
    float strength;
};

class Performance {
public:
    Performance(const Source& score, const Instruments& instruments);
    Stereo mix();

private:
    struct Section {
        Source source;
        Line chords;
        // In bars, from the start of the piece; the marks of a section count from here.
        double start;
    };

    void addSection(const Source& name);
    std::vector<Note> notesOf(const std::string& name, const Source& part) const;
    void addNotes(std::vector<Note>& notes, const Source& part, const Section& section, const Mark& mark,
                  const Where& where) const;
    double secondsAt(double bar) const;
    Samples play(const std::vector<Note>& notes) const;
    void addPart(const std::string& name, const Source& part);
    void finish(Samples& channel) const;

    Source score_;
    const Instruments& instruments_;
    int beats_;
    double beatSeconds_;
    double swing_;
    std::vector<Section> form_;
    double bars_ = 0;
    Stereo mix_;
    // What the parts send to the two effects, in mono. Sharing them means that one echo and one
    // reverb serve the whole band.
    Samples toEcho_, toHall_;
};

Performance::Performance(const Source& score, const Instruments& instruments)
    : score_(score),
      instruments_(instruments),
      beats_(score["beats"].integer(4)),
      beatSeconds_(60 / score["tempo"].real()),
      swing_(score["swing"].real(0.5)) {
    score.allowKeys({"tempo", "beats", "swing", "hall", "loops", "band", "sections", "form"});
    if (beats_ < 1 || score["tempo"].real() < 20) score.fail("the beats or the tempo cannot be played");
    for (const Source& name : score["form"].items()) addSection(name);
    if (form_.empty()) score.fail("the form names no section");
    // Possible once the form is known: a piece of 30 seconds gets buffers of 33.5. They share one
    // length, which play() takes from the hall's.
    mix_.left = mix_.right = toEcho_ = toHall_ = Samples(samplesIn(secondsAt(bars_) + kTailSeconds));
}

void Performance::addSection(const Source& name) {
    const Source section = score_["sections"][name.text()];
    if (!section) name.fail("there is no section \"" + name.text() + "\"");
    // A section may name just the parts of the band besides its own two keys, so a misspelt part
    // is an error instead of going silently missing.
    for (const auto& [key, line] : section.entries()) {
        if (key != "chords" && key != "strength" && !score_["band"].has(key))
            line.fail("the band has no \"" + key + "\"");
    }
    // Takes the count of bars before adding its own: sections of 8 and 4 bars start at 0 and 8. A
    // name that comes twice in the form is laid out twice.
    form_.push_back({section, readLine(section["chords"], beats_), bars_});
    bars_ += double(form_.back().chords.bars);
}

std::vector<Note> Performance::notesOf(const std::string& name, const Source& part) const {
    std::vector<Note> notes;
    for (const Section& section : form_) {
        const Source text = section.source[name];
        // A part that a section does not mention rests there.
        if (!text) continue;
        const Line line = readLine(text, beats_);
        // A line repeats until it fills its section: 2 bars play four times in a section of 8,
        // while 3 are refused.
        if (section.chords.bars % line.bars != 0) {
            text.fail(fmt::format("{} bars do not fill a section of {}", line.bars, section.chords.bars));
        }
        for (size_t bar = 0; bar < section.chords.bars; bar += line.bars) {
            for (const Mark& mark : line.marks) {
                addNotes(notes, part, section, {mark.word, mark.start + double(bar), mark.length}, text.where());
            }
        }
    }
    return notes;
}

// A word is read in one of three ways: with a kit, each letter is a drum; otherwise a note's name
// is played as it stands, whatever the chord; the rest are words that the chords give pitches to.
void Performance::addNotes(std::vector<Note>& notes, const Source& part, const Section& section, const Mark& mark,
                           const Where& where) const {
    const auto add = [&](const Source& voice, int pitch, double start, double end) {
        // The distance to the nearest beat. With 4 beats to the bar, a start of 0.25 is beat 1
        // exactly, while 0.125 is half a beat off and is played softer.
        const bool onBeat = std::abs(std::remainder(start * beats_, 1.0)) < kInstant;
        const float strength = float(section.source["strength"].real(1)) * (onBeat ? 1 : kOffBeatGain);
        pitch += part["transpose"].integer(0);
        notes.push_back({&instruments_.find(voice), pitch, section.start + start, end - start, strength});
    };
    const double end = mark.start + mark.length;
    if (const Source kit = part["kit"]) {
        // The letters of one word are struck together.
        for (char letter : mark.word) {
            const Source drum = kit[std::string(1, letter)];
            if (!drum) throw Error(where, fmt::format("the kit has no drum \"{}\"", letter));
            add(drum, 0, mark.start, end);
        }
    } else if (isNote(mark.word)) {
        add(part["voice"], pitchOf(mark.word, where), mark.start, end);
    } else {
        // A word that is held while the chord changes is struck again in the new chord.
        const int low = pitchOf(part["low"].text(), part.where());
        for (const Mark& symbol : section.chords.marks) {
            // The overlap of the word with this chord. It is negative when they do not meet, and
            // the next line skips that. A word over a whole bar with two half-bar chords is struck
            // at 0 and at 0.5.
            const double from = std::max(mark.start, symbol.start), to = std::min(end, symbol.start + symbol.length);
            if (to - from < kInstant) continue;
            const Chord chord(symbol.word, section.source["chords"].where());
            for (int pitch : chord.pitches(mark.word, low, where)) add(part["voice"], pitch, from, to);
        }
    }
}

/// Swing is the share of a beat that its first half takes.
double Performance::secondsAt(double bar) const {
    // Whole beats stay where they are, and both branches meet at the swing in mid-beat. At tempo
    // 120 with swing 0.6, the second half of a beat starts after 0.3 seconds instead of 0.25.
    const double beat = std::floor(bar * beats_), within = bar * beats_ - beat;
    const double swung = within < 0.5 ? 2 * within * swing_ : 1 - 2 * (1 - within) * (1 - swing_);
    return (beat + swung) * beatSeconds_;
}

Samples Performance::play(const std::vector<Note>& notes) const {
    std::map<std::tuple<const Voice*, int, long>, Samples> played;  // most notes come round many times
    // Seeded by the number of notes and not by the clock, so baking a score again does not pick
    // new strengths.
    Noise touch(uint32_t(notes.size()));
    Samples samples(toHall_.size());
    for (const Note& note : notes) {
        const double start = secondsAt(note.start);
        // Both ends are converted before subtracting, because under swing equal lengths in bars
        // can differ in seconds. Rounding to milliseconds lets lengths that differ by next to
        // nothing share one rendering. Strength is no part of the key, as it is applied while
        // mixing.
        const long milliseconds = std::lround((secondsAt(note.start + note.length) - start) * kLegato * 1000);
        Samples& sound = played[{note.voice, note.pitch, milliseconds}];
        if (sound.empty()) sound = note.voice->play(hertzOf(note.pitch), float(milliseconds) / 1000);
        mixInto(samples, sound, samplesIn(start), note.strength * (1 + kUnevenness * touch.next()));
    }
    // A last note may ring on past the buffers, so the part is cut back to their length.
    samples.resize(toHall_.size());
    return samples;
}

/// A part's level is against its measured loudness, so the balance holds whichever instrument plays it.
void Performance::addPart(const std::string& name, const Source& part) {
    part.allowKeys({"voice", "kit", "low", "transpose", "level", "pan", "echo", "space"});
    const std::vector<Note> notes = notesOf(name, part);
    // Caught before the loudness of an empty part is used as a divisor below.
    if (notes.empty()) part.fail("\"" + name + "\" never plays");
    const Samples samples = play(notes);
    const float gain = gainOf(part["level"].real(0)) / loudnessOf(samples, kLoudnessWindowSeconds);
    // Pan -1 to 1 becomes 0 to a quarter turn. In the centre both sides get 0.71, so the power
    // stays the same as a part moves across.
    const float angle = (float(part["pan"].real(0)) + 1) * kPi / 4;
    mixInto(mix_.left, samples, 0, gain * std::cos(angle));
    mixInto(mix_.right, samples, 0, gain * std::sin(angle));
    // Sent after the part's gain but before its pan, so its level carries over to the effects and
    // its place does not.
    if (part.has("echo")) mixInto(toEcho_, samples, 0, gain * float(part["echo"].real()));
    if (part.has("space")) mixInto(toHall_, samples, 0, gain * float(part["space"].real()));
}

/// What rings on past the end of a loop is heard over its start.
void Performance::finish(Samples& channel) const {
    removeRumble(channel);
    // Has to come before the fold, while the end of the tail is still the end of the channel.
    // Later it would fade the loop itself.
    fadeOut(channel, kTailSeconds / 2);
    if (!score_["loops"].flag(true)) return;
    const size_t length = samplesIn(secondsAt(bars_));
    // The remainder lets a tail longer than the piece go round more than once: in a loop of 2
    // seconds, what sounds at 4.5 lands at 0.5. The length is above 0, since a form has a section
    // and a line has a bar.
    for (size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
    channel.resize(length);
}

Stereo Performance::mix() {
    for (const auto& [name, part] : score_["band"].entries()) addPart(name, part);
    // Reads what the parts have sent, so it must follow the loop over the band.
    for (const Stereo& wet :
         {echo(toEcho_, kEchoBeats * beatSeconds_), reverberate(toHall_, float(score_["hall"].real(2)))}) {
        mixInto(mix_.left, wet.left);
        mixInto(mix_.right, wet.right);
    }
    finish(mix_.left);
    finish(mix_.right);

    // Measured after finish(), so that the folded tail counts. One gain for both channels keeps
    // the balance between left and right.
    const float loudness =
        (loudnessOf(mix_.left, kLoudnessWindowSeconds) + loudnessOf(mix_.right, kLoudnessWindowSeconds)) / 2;
    const float gain = gainOf(kLoudness) / loudness;
    for (Samples* channel : {&mix_.left, &mix_.right}) {
        amplify(*channel, gain);
        roundPeaks(*channel);
    }
    // Hands over the buffers themselves, so a performance can be mixed once.
    return std::move(mix_);
}

}  // namespace

Stereo perform(const Source& score, const Instruments& instruments) {
    return Performance(score, instruments).mix();
}

}  // namespace bake::sound
