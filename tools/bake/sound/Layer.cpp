/*
 * Turns layer recipes into sound. A layer's constructor checks and stores its settings; playing it
 * then sums one or three oscillators, filters them, evens out their energy, applies the envelope
 * and repeats the result. The filter and oscillator stages run through one helper that retunes
 * them block by block and carries their state from sample to sample. That state is local to a
 * call, so playing leaves a layer unchanged and one voice can serve many notes. Voices add up
 * their layers, and instruments are voices looked up by name.
 */
#include "tools/bake/sound/Layer.h"

#include <algorithm>

namespace bake::sound {
namespace {

constexpr size_t kBlock = 16;  // samples between updates of whatever glides
constexpr float kVibratoOnsetSeconds = 0.25f;
constexpr float kFormantResonance = 6;
constexpr std::array<float, 3> kFormantGains{1, 0.8f, 0.45f};

/// The resonances of a grown man's mouth, in hertz.
const std::map<char, std::array<float, 3>> kVowels{
    {'a', {730, 1090, 2440}}, {'e', {530, 1840, 2480}}, {'i', {290, 2250, 3000}},
    {'o', {500, 840, 2410}},  {'u', {310, 800, 2240}},
};

// Zero is let through, since for settings such as detune, drive and length it means "off".
float number(const Source& source, double fallback) {
    const double value = source.real(fallback);
    if (value < 0) source.fail("this cannot be negative");
    return float(value);
}

// For values that end up as divisors, such as the seconds of a bend or the points of a curve,
// where zero would break the sum.
float positive(const Source& source) {
    if (source.real() <= 0) source.fail("this must be more than 0");
    return float(source.real());
}

/// Calls tune(seconds, progress) before each block, and replaces each sample by step(sample).
template <class Tune, class Step>
void process(Samples& samples, Tune tune, Step step) {
    // The last block may be short, and progress stays below 1: 40 samples are tuned at 0, 16 and
    // 32, with progress 0, 0.4 and 0.8.
    for (size_t start = 0; start < samples.size(); start += kBlock) {
        tune(float(start) / kRate, float(start) / float(samples.size()));
        for (size_t i = start; i < std::min(start + kBlock, samples.size()); ++i) samples[i] = step(samples[i]);
    }
}

// Takes off one turn at most, so the phase must be below 2. The callers add no more than 0.5 to a
// phase below 1.
float wrapped(float phase) {
    return phase >= 1 ? phase - 1 : phase;
}

/// A ramp whose jump is rounded over two samples, which keeps high notes from aliasing.
float saw(float phase, float step) {
    // The first correction acts just after the jump, the second just before it; steps below 0.5
    // keep them apart. With a step of 0.1, phase 0.95 gives 0.9 - 0.25 = 0.65. A step of 0 takes
    // neither branch, so nothing is divided by it.
    float value = 2 * phase - 1;
    if (phase < step) value += (1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) value -= (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return value;
}

// Brings the mean square to about 1. The sum starts at kInaudible instead of 0 so that silence
// does not lead to a division by zero.
void normalise(Samples& samples) {
    double energy = kInaudible;
    for (float sample : samples) energy += double(sample) * sample;
    amplify(samples, float(std::sqrt(double(samples.size()) / energy)));
}

}  // namespace

// A single number makes a curve that stays constant. A curve without values counts as false, which
// the layer reads as a setting that is not in use.
Curve::Curve(const Source& source) {
    if (source.isScalar()) {
        add(positive(source));
        return;
    }
    for (const Source& value : source.items()) add(positive(value));
}

// The curve must hold a value, so callers test it first. For 200, 400, 1600 at progress 0.75 the
// place is 1.5, which is halfway by ratio from 400 to 1600: 400 * 4^0.5 = 800.
float Curve::at(float progress) const {
    const float place = progress * float(values_.size() - 1);
    const auto index = size_t(place);
    if (index + 1 >= values_.size()) return values_.back();
    return values_[index] * std::pow(values_[index + 1] / values_[index], place - float(index));
}

// One running wave. It has to be tuned before the first sample, since its step starts at 0. The
// seed also sets the starting phase, so the layer's three copies, seeded 0, 1 and 2, begin at
// about 0, 0.38 and 0.76 of a turn instead of in line.
class Layer::Oscillator {
public:
    Oscillator(Wave wave, uint32_t seed) : wave_(wave), noise_(seed), phase_(std::fmod(float(seed) * 0.382f, 1.0f)) {}

    void tune(float hertz, float fmRatio, float fmDepth) {
        // The cap keeps the pitch below half the sample rate, and the step within what wrapped()
        // and saw() can take.
        step_ = std::min(hertz / kRate, 0.49f);
        fmStep_ = std::min(step_ * fmRatio, 0.49f);
        fmDepth_ = fmDepth;
    }

    float next() {
        phase_ = wrapped(phase_ + step_);
        switch (wave_) {
            case Wave::Sine: return std::sin(2 * kPi * phase_ + modulation());
            // The quarter turn makes the triangle start like a sine: 0 at phase 0, 1 at 0.25, 0 at
            // 0.5 and -1 at 0.75.
            case Wave::Triangle: return 1 - 4 * std::abs(wrapped(phase_ + 0.25f) - 0.5f);
            case Wave::Saw: return saw(phase_, step_);
            // The slopes of two shifted saws cancel and leave flat levels with rounded jumps: here
            // -1 and 1, and for the pulse -0.5 for three quarters of a turn and 1.5 for the last,
            // which still averages 0.
            case Wave::Square: return saw(phase_, step_) - saw(wrapped(phase_ + 0.5f), step_);
            case Wave::Pulse: return saw(phase_, step_) - saw(wrapped(phase_ + 0.25f), step_);
            case Wave::Noise: return noise_.next();
            // The phase is below one step just after it wraps, so a new random value is drawn once
            // a turn and held until the next. Before the first wrap the output is 0.
            case Wave::Crunch: return phase_ < step_ ? held_ = noise_.next() : held_;
        }
        return 0;
    }

private:
    float modulation() {
        if (fmDepth_ == 0) return 0;
        fmPhase_ = wrapped(fmPhase_ + fmStep_);
        return fmDepth_ * std::sin(2 * kPi * fmPhase_);
    }

    Wave wave_;
    Noise noise_;
    float phase_, step_ = 0;
    float fmPhase_ = 0, fmStep_ = 0, fmDepth_ = 0;
    float held_ = 0;
};

// Members are initialised in the order of their declaration, so length_ must stay declared before
// fall_, whose default reads it: 2 for a layer with its own length, 0 for one that lasts as long
// as the note.
Layer::Layer(const Source& source)
    : hertz_(source["hz"]),
      ratio_(number(source["ratio"], 1)),
      detune_(number(source["detune"], 0)),
      rough_(number(source["rough"], 0)),
      lowpass_(source["lowpass"]),
      bandpass_(source["bandpass"]),
      highpass_(source["highpass"]),
      resonance_(source.has("resonance") ? positive(source["resonance"]) : 0.7f),
      drive_(number(source["drive"], 0)),
      length_(number(source["length"], 0)),
      attack_(number(source["attack"], 0.002)),
      decay_(number(source["decay"], 0)),
      sustain_(number(source["sustain"], 0)),
      fall_(number(source["fall"], length_ > 0 ? 2 : 0)),
      release_(number(source["release"], 0.01)),
      gain_(number(source["gain"], 1)),
      start_(number(source["at"], 0)),
      every_(number(source["every"], 0)),
      times_(source["times"].integer(1)) {
    source.allowKeys({"wave",    "hz",      "ratio",    "detune",   "rough",     "drop",    "vibrato",
                      "fm",      "lowpass", "bandpass", "highpass", "resonance", "sweep",   "vowels",
                      "throat",  "drive",   "length",   "attack",   "decay",     "sustain", "fall",
                      "release", "tremolo", "gain",     "at",       "times",     "every"});
    static const std::map<std::string, Wave> kWaves{
        {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"saw", Wave::Saw},       {"square", Wave::Square},
        {"pulse", Wave::Pulse}, {"noise", Wave::Noise},       {"crunch", Wave::Crunch},
    };
    const auto wave = kWaves.find(source["wave"].text());
    if (wave == kWaves.end()) source["wave"].fail("there is no wave \"" + source["wave"].text() + "\"");
    wave_ = wave->second;

    // A factor, then the seconds in which it settles: a drop of 4 and 0.05 starts at four times
    // the pitch, and is at 1 + 3 * 0.37 = 2.1 times after 0.05 seconds.
    if (const Source drop = source["drop"]) drop_ = {positive(drop.at(0)), positive(drop.at(1))};
    if (const Source sweep = source["sweep"]) sweep_ = {positive(sweep.at(0)), positive(sweep.at(1))};
    // A rate in hertz, then a depth: in semitones for vibrato, as a share of the level for
    // tremolo.
    if (const Source vibrato = source["vibrato"]) vibrato_ = {positive(vibrato.at(0)), positive(vibrato.at(1))};
    if (const Source tremolo = source["tremolo"]) tremolo_ = {positive(tremolo.at(0)), positive(tremolo.at(1))};
    if (const Source fm = source["fm"]) {
        if (wave_ != Wave::Sine) fm.fail("only a sine can be modulated");
        fmRatio_ = positive(fm.at(0));
        fmDepth_ = positive(fm.at(1));
        fmSeconds_ = positive(fm.at(2));
    }
    readVowels(source);
}

void Layer::readVowels(const Source& source) {
    for (char letter : source["vowels"].text("")) {
        const auto vowel = kVowels.find(letter);
        if (vowel == kVowels.end()) source["vowels"].fail("the vowels are a, e, i, o and u");
        const float throat = source.has("throat") ? positive(source["throat"]) : 1;
        for (size_t i = 0; i < formants_.size(); ++i) formants_[i].add(vowel->second[i] / throat);
    }
}

void Layer::addOscillator(Samples& samples, float hertz, float cents, uint32_t seed) const {
    Oscillator oscillator(wave_, seed);
    Noise jitter(seed + 1);
    float wander = 0;
    const auto tune = [&](float time, float progress) {
        // A tenth of the way to a new random target per block, which makes the roughness a slow
        // drift in pitch instead of a jump at each block.
        wander += 0.1f * (4 * jitter.next() - wander);
        // On a pitch taken from the note, vibrato swells in over the first quarter second; a layer
        // with its own "hz" has it in full from the start.
        const float vibrato = vibrato_.at(time) * (hertz_ ? 1 : std::min(1.0f, time / kVibratoOnsetSeconds));
        const float semitones = cents / 100 + vibrato + rough_ * wander;
        const float base = (hertz_ ? hertz_.at(progress) : hertz) * ratio_ * drop_.at(time);
        oscillator.tune(base * std::exp2(semitones / 12), fmRatio_, fmDepth_ * std::exp(-time / fmSeconds_));
    };
    // Adds to what is there, so that the detuned copies pile up in one buffer.
    process(samples, tune, [&](float sample) { return sample + oscillator.next(); });
}

void Layer::filter(Samples& samples) const {
    // The passes run one after another on the same samples, each with a fresh filter that keeps
    // its state between blocks. The sweep scales the cutoff in all three.
    const auto pass = [&](const Curve& cutoff, float Filter::Output::*output) {
        if (!cutoff) return;
        Filter filter;
        const auto tune = [&](float time, float progress) {
            filter.tune(cutoff.at(progress) * sweep_.at(time), resonance_);
        };
        process(samples, tune, [&](float sample) { return filter.run(sample).*output; });
    };
    pass(lowpass_, &Filter::Output::low);
    pass(bandpass_, &Filter::Output::band);
    pass(highpass_, &Filter::Output::high);
}

// Unlike the passes in filter(), these three hear the same input side by side, and their bands are
// summed.
void Layer::speak(Samples& samples) const {
    std::array<Filter, 3> mouth;
    const auto tune = [&](float, float progress) {
        for (size_t i = 0; i < mouth.size(); ++i) mouth[i].tune(formants_[i].at(progress), kFormantResonance);
    };
    process(samples, tune, [&](float sample) {
        float spoken = 0;
        for (size_t i = 0; i < mouth.size(); ++i) spoken += kFormantGains[i] * mouth[i].run(sample).band;
        return spoken;
    });
}

void Layer::saturate(Samples& samples) const {
    // Evening out the level first lets the same drive distort equally, however loud the filters
    // left the sound.
    normalise(samples);
    for (float& sample : samples) sample = std::tanh(sample * drive_);
}

void Layer::shape(Samples& samples, float held) const {
    const auto envelope = [&](float time) {
        const float end = float(samples.size()) / kRate;
        // Stays at 1 until `held`, then falls to 0 at the end. Held for 1 second with a release of
        // 0.5, it is 0.5 at 1.25 seconds, and squared 0.25. The small floors here and on the
        // attack avoid dividing by zero.
        const float released = std::clamp((end - time) / std::max(end - held, 1e-3f), 0.0f, 1.0f);
        float level = std::min(1.0f, time / std::max(attack_, 1e-4f)) * released * released;
        if (decay_ > 0) level *= sustain_ + (1 - sustain_) * std::exp(-time / decay_);
        // The envelope is asked one block ahead and so can be asked past the end; the max keeps a
        // negative number out of pow().
        if (fall_ > 0 && time > attack_) level *= std::pow(std::max(0.0f, (end - time) / (end - attack_)), fall_);
        // Dividing by the greatest swing keeps the tremolo's peaks at the level of the envelope.
        return gain_ * level * (1 + tremolo_.at(time)) / (1 + tremolo_.depth);
    };
    float level = 0, slope = 0;
    // Heads in a straight line for the envelope's value one block on. The level carries over
    // between blocks, so the gain has no steps that would be heard as clicks.
    const auto tune = [&](float time, float) { slope = (envelope(time + float(kBlock) / kRate) - level) / kBlock; };
    process(samples, tune, [&](float sample) { return sample * (level += slope); });
}

Samples Layer::play(float hertz, float seconds) const {
    const float held = length_ > 0 ? length_ : seconds;
    Samples once(samplesIn(held + release_));
    addOscillator(once, hertz, 0, 0);
    if (detune_ > 0) {
        addOscillator(once, hertz, detune_, 1);
        addOscillator(once, hertz, -0.83f * detune_, 2);  // uneven, so that the three never beat in step
    }
    filter(once);
    if (formants_[0]) speak(once);
    if (drive_ > 0) saturate(once);
    // Whatever the wave and the filters, a gain of 1 means the same energy.
    normalise(once);
    // Must follow normalise(), which would otherwise cancel the gain that is applied here.
    shape(once, held);

    Samples all;
    // With "at" 0.1, "every" 0.2 and "times" 3, the copies start at 0.1, 0.3 and 0.5 seconds, and
    // overlap if they are longer than the gap.
    for (int i = 0; i < times_; ++i) mixInto(all, once, samplesIn(start_ + float(i) * every_));
    return all;
}

Voice::Voice(const Source& layers) {
    for (const Source& layer : layers.items()) layers_.emplace_back(layer);
}

Samples Voice::play(float hertz, float seconds) const {
    Samples samples;
    for (const Layer& layer : layers_) mixInto(samples, layer.play(hertz, seconds));
    return samples;
}

Instruments::Instruments(const Source& source) {
    for (const auto& [name, layers] : source.entries()) voices_.emplace(name, Voice(layers));
}

// The reference points into the map, so it holds for as long as these instruments do. The score
// keeps such addresses in its notes.
const Voice& Instruments::find(const Source& name) const {
    const auto voice = voices_.find(name.text());
    if (voice == voices_.end()) name.fail("there is no instrument \"" + name.text() + "\"");
    return voice->second;
}

}  // namespace bake::sound
