/*
 * Measures sampled sound and changes it in place, keeping nothing between calls except the
 * settings and state inside a Filter. The measurements, peakOf and loudnessOf, leave the samples
 * alone and give a caller the figures to choose a gain for amplify. trimEdges builds on peakOf and
 * fadeOut.
 */
#include "tools/bake/sound/Signal.h"

#include <algorithm>

namespace bake::sound {

void Filter::tune(float hertz, float resonance) {
    // The tangent runs off to infinity at half the sample rate, so the frequency stops at 0.45 of
    // it, 19845 Hz. The running state is left alone, so a sweep can retune in the middle of a
    // sound.
    slope_ = std::tan(kPi * std::min(hertz / kRate, 0.45f));
    damping_ = 1 / resonance;
    scale_ = 1 / (1 + slope_ * (slope_ + damping_));
}

void mixInto(Samples& target, const Samples& source, size_t at, float gain) {
    target.resize(std::max(target.size(), at + source.size()));
    for (size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
}

void amplify(Samples& samples, float gain) {
    for (float& sample : samples) sample *= gain;
}

float peakOf(const Samples& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

float loudnessOf(const Samples& samples, double windowSeconds) {
    constexpr float kGate = 0.1f;  // of the loudest window's energy
    constexpr float kTrebleBoost = 0.6f;
    Smoother bass(90), treble(1800);
    const size_t window = samplesIn(windowSeconds);
    // The extra entry holds a partial last window, and gives max_element something to find when
    // there are no samples.
    std::vector<double> energies(samples.size() / window + 1);
    for (size_t start = 0; start < samples.size(); start += window) {
        double energy = 0;
        for (size_t i = start; i < std::min(start + window, samples.size()); ++i) {
            const float heard = bass.high(samples[i] + kTrebleBoost * treble.high(samples[i]));
            energy += double(heard) * heard;
        }
        energies[start / window] = energy;
    }
    // Energies of 8, 0.5 and 4 set the gate at 0.8, so only 8 and 4 are averaged. The loudest
    // window passes its own gate, which keeps the divisor below above zero.
    const double gate = kGate * *std::max_element(energies.begin(), energies.end());
    std::erase_if(energies, [gate](double energy) { return energy < gate; });
    double sum = 0;
    for (double energy : energies) sum += energy;
    return float(std::sqrt(sum / double(energies.size() * window)));
}

void removeRumble(Samples& samples) {
    Smoother rumble(25);
    for (float& sample : samples) sample = rumble.high(sample);
}

void roundPeaks(Samples& samples) {
    constexpr float kKnee = 0.5f, kRoom = 0.25f;
    for (float& sample : samples) {
        const float over = std::abs(sample) - kKnee;
        // The curve leaves the knee with a slope of 1, so there is no corner to hear, and it
        // levels off at 0.75: a sample of 1 becomes about 0.74.
        if (over > 0) sample = std::copysign(kKnee + kRoom * std::tanh(over / kRoom), sample);
    }
}

void fadeOut(Samples& samples, double seconds) {
    const size_t count = std::min(samplesIn(seconds), samples.size());
    for (size_t i = 0; i < count; ++i) samples[samples.size() - 1 - i] *= float(i) / float(count);
}

void trimEdges(Samples& samples) {
    constexpr double kFadeInSeconds = 0.001, kFadeOutSeconds = 0.01;
    // About 0.002 of the peak. The quiet end has to go before the fades, or the fade would be
    // spent on samples that are then dropped.
    const float floor = peakOf(samples) * gainOf(-54);
    while (!samples.empty() && std::abs(samples.back()) < floor) samples.pop_back();
    const size_t count = std::min(samplesIn(kFadeInSeconds), samples.size());
    for (size_t i = 0; i < count; ++i) samples[i] *= float(i) / float(count);
    fadeOut(samples, kFadeOutSeconds);
}

}  // namespace bake::sound
