/*
 * Plays short scores on a single sine voice and measures the samples, then makes every sound
 * effect of the real content and checks its level and its ends. Pitch is measured by counting how
 * often a sine rises through zero, which over one second is its frequency.
 */
#include <gtest/gtest.h>

#include "tools/bake/sound/Effect.h"
#include "tools/bake/sound/Notation.h"
#include "tools/bake/sound/Score.h"

namespace bake::sound {
namespace {

const Path kFolder = Path(HALVANE_CONTENT_DIR) / "sound";

Stereo performed(const std::string& section) {
    const Instruments instruments(Source::parse("tone: [{wave: sine, attack: 0.01, release: 0.3}]", "band.yaml"));
    const std::string score =
        "{tempo: 120, band: {lead: {voice: tone, low: C4}}, form: [a], sections: {a: {" + section + "}}}";
    return perform(Source::parse(score, "score.yaml"), instruments);
}

// Reads one sample past the span, so the end must lie before the end of the samples.
int risesThroughZero(const Samples& samples, double from, double to) {
    int count = 0;
    for (size_t i = samplesIn(from); i < samplesIn(to); ++i) count += samples[i] < 0 && samples[i + 1] >= 0;
    return count;
}

// From C4, 60, the chord's tones run 62, 65, 67, 70, 74, 77, and a digit counts up that row: 6 is
// 77. The r is the bass after the slash, B flat at 70, not the G; f is the D above it and o its
// octave, 82.
TEST(Sound, ChordWordsStayInTheOctaveAboveAPartsLowestNote) {
    const std::map<std::string, std::vector<int>> expected{
        {"x", {62, 65, 67, 70}}, {"1", {62}}, {"6", {77}}, {"r", {70}}, {"f", {74}}, {"o", {82}},
    };
    for (const auto& [word, pitches] : expected) {
        EXPECT_EQ(Chord("Gm7/Bb", {}).pitches(word, pitchOf("C4", {}), {}), pitches) << word;
    }
}

TEST(Sound, AScorePlaysInTuneAndInTimeAndLoopsWithoutASeam) {
    const Samples music = performed("chords: Am | E, lead: A5 | r").left;
    // Two bars of four beats at tempo 120 last 2 seconds each.
    ASSERT_EQ(music.size(), samplesIn(4));
    EXPECT_NEAR(risesThroughZero(music, 0.5, 1.5), 880, 1);
    // In the second bar r is the root of E, which above C4 is E4, at about 330 Hz.
    EXPECT_NEAR(risesThroughZero(music, 2.5, 3.5), 330, 1);
    // The last note is still dying away as the piece starts again.
    const Samples ringing = performed("chords: Am | E, lead: . | r").left;
    // The tail of the E4 is carried round to the start of the loop: 33 rises in a tenth of a
    // second are 330 Hz.
    EXPECT_NEAR(risesThroughZero(ringing, 0, 0.1), 33, 1);
    EXPECT_LT(std::abs(ringing.front() - ringing.back()), 0.05f * peakOf(ringing));
    // The same score must give the same samples each time.
    EXPECT_EQ(music, performed("chords: Am | E, lead: A5 | r").left);
}

TEST(Sound, AMistakeInAScoreStopsTheBake) {
    for (const char* mistake : {"chords: C, lead: C4 D4 E4", "chords: C | F | G, lead: C4 | D4", "chords: C, lead: C",
                                "chords: Cx, lead: x", "chords: C, lead: q", "chords: C, lead: C4, tuba: C2"}) {
        EXPECT_THROW(performed(mistake), Error) << mistake;
    }
}

TEST(Sound, EveryEffectIsHeardAndNoneClipsOrClicks) {
    const Instruments instruments(Source::load(kFolder / "instruments.yaml"));
    for (const Path& file : filesIn(kFolder / "effects")) {
        const Source recipes = Source::load(file);
        for (const auto& [name, recipe] : recipes.entries()) {
            const Samples samples = makeEffect(recipe, instruments);
            EXPECT_GT(peakOf(samples), 0.03f) << name;
            EXPECT_LT(peakOf(samples), 0.8f) << name;
            // A sound that starts or ends away from zero would jump there, which is heard as a
            // click.
            EXPECT_EQ(samples.front(), 0) << name;
            EXPECT_EQ(samples.back(), 0) << name;
        }
    }
}

}  // namespace
}  // namespace bake::sound
