// Sampled sound, and the few things that are done to all of it.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace bake::sound {

constexpr int kRate = 44100;  // the game mixes at this rate, so nothing is resampled
constexpr float kPi = std::numbers::pi_v<float>;
/// Added to what feeds back, which would otherwise die away through the very slow denormal numbers.
constexpr float kInaudible = 1e-12f;

using Samples = std::vector<float>;

struct Stereo {
    Samples left;
    Samples right;
};

inline size_t samplesIn(double seconds) {
    return size_t(std::lround(seconds * kRate));
}

inline float gainOf(double decibels) {
    return float(std::pow(10.0, decibels / 20));
}

/// Pitches count semitones; 69 is A4.
inline float hertzOf(double pitch) {
    return float(440 * std::exp2((pitch - 69) / 12));
}

/// White noise from -1 to 1, the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(int32_t(state_)) / 2147483648.0f;
    }

private:
    uint32_t state_;
};

/// A low-pass filter of 6 dB an octave.
class Smoother {
public:
    explicit Smoother(float hertz) : step_(1 - std::exp(-2 * kPi * hertz / kRate)) {}
    float low(float input) { return value_ += step_ * (input + kInaudible - value_); }
    float high(float input) { return input - low(input); }

private:
    float step_;
    float value_ = 0;
};

/// A resonant filter of 12 dB an octave that stays stable while it is swept.
class Filter {
public:
    struct Output {
        float low, band, high;
    };

    void tune(float hertz, float resonance);
    Output run(float input) {
        const float high = (input - (damping_ + slope_) * band_ - low_) * scale_;
        const float band = slope_ * high + band_;
        const float low = slope_ * band + low_;
        band_ = slope_ * high + band;
        low_ = slope_ * band + low;
        return {low, band * damping_, high};
    }

private:
    float slope_ = 0, damping_ = 1, scale_ = 1;
    float band_ = 0, low_ = 0;
};

/// Adds `source` to `target` from the sample `at`, making room for it.
void mixInto(Samples& target, const Samples& source, size_t at = 0, float gain = 1);
void amplify(Samples& samples, float gain);
float peakOf(const Samples& samples);
/// The RMS, weighted roughly as the ear is, of the louder windows of the given length. Rests do not count.
float loudnessOf(const Samples& samples, double windowSeconds);
/// Takes away any offset, and rumble that no loudspeaker plays.
void removeRumble(Samples& samples);
/// Bends the highest peaks down, which leaves room for the overshoot of a lossy decoder.
void roundPeaks(Samples& samples);
/// Drops the inaudible end, and fades both edges to zero.
void trimEdges(Samples& samples);
void fadeOut(Samples& samples, double seconds);

}  // namespace bake::sound
