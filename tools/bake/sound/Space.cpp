/*
 * Turns one dry channel into the two channels of its reflections, using ring buffers that are read
 * before they are written. The hall smears the input through three diffusers in a row, then lets
 * it circulate among eight delay lines. The echo passes it back and forth between two. Output
 * stops with the input, so a caller that wants the tail must leave silence after the sound.
 */
#include "tools/bake/sound/Space.h"

#include <array>

namespace bake::sound {
namespace {

// Prime lengths, in samples, so that no two reflections keep falling together.
constexpr std::array<size_t, 8> kHallLengths{1307, 1637, 1811, 2179, 2503, 2903, 3331, 3767};
constexpr std::array<size_t, 3> kDiffuserLengths{149, 379, 613};
constexpr float kDiffusion = 0.65f;
constexpr float kHallLevel = 0.35f;
constexpr float kEchoFeedback = 0.45f;

class Delay {
public:
    explicit Delay(size_t length) : samples_(length) {}
    // The slot at at_ is both the oldest sample and the next to be overwritten, so read it before
    // push. The length must be at least 1.
    float oldest() const { return samples_[at_]; }
    void push(float sample) {
        samples_[at_] = sample;
        if (++at_ == samples_.size()) at_ = 0;
    }
    /// Smears a sample in time without colouring it.
    float diffuse(float input) {
        // A single 1 comes out as -0.65 at once, then as 1 - 0.65 * 0.65 = 0.5775 one delay later,
        // with ever smaller repeats after it.
        const float stored = input + kDiffusion * oldest() + kInaudible;
        const float output = oldest() - kDiffusion * stored;
        push(stored);
        return output;
    }

private:
    Samples samples_;
    size_t at_ = 0;
};

struct Reflection {
    Delay delay;
    float gain;
    Smoother air{6000};
};

}  // namespace

Stereo reverberate(const Samples& dry, float seconds) {
    std::vector<Delay> diffusers(kDiffuserLengths.begin(), kDiffuserLengths.end());
    std::vector<Reflection> hall;
    hall.reserve(kHallLengths.size());
    // A longer line is passed through less often, so it loses more each time and all of them decay
    // together. For 2 seconds, the line of 1307 samples loses about 0.89 dB a pass.
    for (size_t length : kHallLengths)
        hall.push_back({Delay(length), gainOf(-60.0 * double(length) / kRate / seconds)});
    Smoother mud(220);

    Stereo wet{Samples(dry.size()), Samples(dry.size())};
    for (size_t i = 0; i < dry.size(); ++i) {
        float input = mud.high(dry[i]);
        for (Delay& diffuser : diffusers) input = diffuser.diffuse(input);

        std::array<float, kHallLengths.size()> back;
        float sum = 0;
        for (size_t n = 0; n < back.size(); ++n)
            sum += back[n] = hall[n].gain * hall[n].air.low(hall[n].delay.oldest());
        // Each line feeds all the others, by a reflection that neither adds energy nor takes any.
        const float shared = input - sum * 2 / back.size();
        // If one line returns 1 and the rest 0, shared is -0.25 without input: one line gets 0.75
        // and seven get -0.25, whose squares still add up to 1.
        for (size_t n = 0; n < back.size(); ++n) hall[n].delay.push(back[(n + 1) % back.size()] + shared);
        wet.left[i] = kHallLevel * (back[0] - back[2] + back[4] - back[6]);
        wet.right[i] = kHallLevel * (back[1] - back[3] + back[5] - back[7]);
    }
    return wet;
}

Stereo echo(const Samples& dry, double seconds) {
    Delay left(samplesIn(seconds)), right(samplesIn(seconds));
    Smoother dull(3000);
    Stereo wet{Samples(dry.size()), Samples(dry.size())};
    for (size_t i = 0; i < dry.size(); ++i) {
        wet.left[i] = left.oldest();
        wet.right[i] = right.oldest();
        // Only the left line hears the dry sound. A click returns left at 1, right at 0.67, then
        // left at 0.30, before dulling; each round trip passes the smoother once more.
        left.push(dull.low(dry[i] + kEchoFeedback * wet.right[i]));
        right.push(std::sqrt(kEchoFeedback) * wet.left[i]);
    }
    return wet;
}

}  // namespace bake::sound
