/*
 * Renders an effect in one pass: the recipe's own layers play as an unnamed voice, the notes of an
 * instrument are mixed over them, and the sum goes through speed, reverb, trimming and level. The
 * reverb comes after the speed change, so its length stays the same at any speed. The gain is
 * measured near the end, on the trimmed sound with its reverb.
 */
#include "tools/bake/sound/Effect.h"

#include <algorithm>

#include "tools/bake/sound/Notation.h"
#include "tools/bake/sound/Space.h"

namespace bake::sound {
namespace {

constexpr double kDefaultLevel = -15;  // dB
constexpr double kLoudnessWindowSeconds = 0.1;
constexpr float kHighestPeak = 1.1f;  // before rounding; any more would be heard as distortion
constexpr float kHallSeconds = 1.1f;

/// The notes follow one another `step` seconds apart; "+" joins those of a chord.
void addNotes(Samples& samples, const Source& recipe, const Instruments& instruments) {
    const Voice& voice = instruments.find(recipe["voice"]);
    const Source notes = recipe["notes"];
    const double step = recipe["step"].real();
    double start = 0;
    const std::vector<std::string> words = split(notes.text(), ' ');
    for (auto word = words.begin(); word != words.end();) {
        // Each "-" lengthens the word before it by one step: with a step of 0.2, "C4 - E4" holds
        // C4 for 0.4 seconds and starts E4 at 0.4.
        const auto next = std::find_if(word + 1, words.end(), [](const std::string& other) { return other != "-"; });
        const double seconds = step * double(next - word);
        for (const std::string& note : split(*word == "." ? "" : *word, '+')) {
            mixInto(samples, voice.play(hertzOf(pitchOf(note, notes.where())), float(seconds)), samplesIn(start));
        }
        start += seconds;
        word = next;
    }
}

/// Faster is also higher, as on a tape.
Samples atSpeed(const Samples& samples, double speed) {
    Samples result;
    // The bound keeps index + 1 inside the samples. At speed 2, 1000 samples give 500, read at 0,
    // 2 and so on up to 998.
    for (double place = 0; place + 1 < double(samples.size()); place += speed) {
        const auto index = size_t(place);
        result.push_back(std::lerp(samples[index], samples[index + 1], float(place - double(index))));
    }
    return result;
}

}  // namespace

Samples makeEffect(const Source& recipe, const Instruments& instruments) {
    recipe.allowKeys({"layers", "voice", "notes", "step", "speed", "space", "level", "formats"});
    // With 0 seconds, a layer that has no "length" of its own lasts just for its release.
    Samples samples = Voice(recipe["layers"]).play(0, 0);
    if (recipe.has("notes")) addNotes(samples, recipe, instruments);
    // Silence has to stop here, because the gain below divides by the loudness and the peak.
    if (peakOf(samples) == 0) recipe.fail("this effect is silent");
    if (const Source speed = recipe["speed"]) {
        if (speed.real() < 0.25 || speed.real() > 4) speed.fail("a speed is from 0.25 to 4");
        samples = atSpeed(samples, speed.real());
    }
    if (const Source space = recipe["space"]) {
        samples.resize(samples.size() + samplesIn(kHallSeconds));
        mixInto(samples, reverberate(samples, kHallSeconds).left, 0, float(space.real()));
    }
    removeRumble(samples);
    trimEdges(samples);
    const float wanted = gainOf(recipe["level"].real(kDefaultLevel)) / loudnessOf(samples, kLoudnessWindowSeconds);
    // The smaller gain wins: if the level asks for 3 and the peak is 0.5, the limit is 1.1 / 0.5 =
    // 2.2 and the effect stays quieter than asked.
    amplify(samples, std::min(wanted, kHighestPeak / peakOf(samples)));
    roundPeaks(samples);
    return samples;
}

}  // namespace bake::sound
