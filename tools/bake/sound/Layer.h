// The synthesiser. A layer is one oscillator with its filters and envelope; a voice is layers that sound together.
// Instruments, drums and effects are all made of them. docs/content.md lists a layer's keys.
#pragma once

#include <array>
#include <map>

#include "tools/bake/core/Source.h"
#include "tools/bake/sound/Signal.h"

namespace bake::sound {

/// A positive number that glides, by equal ratios, through evenly spaced values.
class Curve {
public:
    Curve() = default;
    explicit Curve(const Source& source);
    void add(float value) { values_.push_back(value); }
    explicit operator bool() const { return !values_.empty(); }
    /// `progress` runs from 0 to 1.
    float at(float progress) const;

private:
    std::vector<float> values_;
};

class Layer {
public:
    explicit Layer(const Source& source);
    /// The layer's share of a note that is held for `seconds`. Its own "hz" and "length" come before the note's.
    Samples play(float hertz, float seconds) const;

private:
    enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise, Crunch };
    /// Starts at `from` times the resting value and settles.
    struct Bend {
        float from = 1, seconds = 1;
        float at(float time) const { return 1 + (from - 1) * std::exp(-time / seconds); }
    };
    struct Wobble {
        float hertz = 0, depth = 0;
        float at(float time) const { return depth * std::sin(2 * kPi * hertz * time); }
    };
    class Oscillator;

    void readVowels(const Source& source);
    void addOscillator(Samples& samples, float hertz, float cents, uint32_t seed) const;
    void filter(Samples& samples) const;
    void speak(Samples& samples) const;
    void saturate(Samples& samples) const;
    void shape(Samples& samples, float held) const;

    Wave wave_;
    Curve hertz_;
    float ratio_, detune_, rough_;
    Bend drop_, sweep_;
    Wobble vibrato_, tremolo_;
    float fmRatio_ = 0, fmDepth_ = 0, fmSeconds_ = 1;
    Curve lowpass_, bandpass_, highpass_;
    std::array<Curve, 3> formants_;
    float resonance_, drive_;
    float length_, attack_, decay_, sustain_, fall_, release_;
    float gain_, start_, every_;
    int times_;
};

class Voice {
public:
    explicit Voice(const Source& layers);
    Samples play(float hertz, float seconds) const;

private:
    std::vector<Layer> layers_;
};

/// The voices of instruments.yaml, by name.
class Instruments {
public:
    explicit Instruments(const Source& source);
    const Voice& find(const Source& name) const;

private:
    std::map<std::string, Voice> voices_;
};

}  // namespace bake::sound
