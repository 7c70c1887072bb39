/*
 * Draws chance from one replaceable source with two separate streams, fractions and 32-bit
 * integers. The default source is created on first use, so a host that wants a repeatable run
 * installs a seeded one before the first draw.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace engine {
namespace {

/// 31 random bits as a fraction. The largest values would round up to 1 as a float.
float fractionOf(long bits) {
    constexpr float kLargestBelowOne = 0x1.fffffep-1f;
    return std::min(static_cast<float>(bits) * 0x1p-31f, kLargestBelowOne);
}

class SystemRandom : public RandomSource {
public:
    SystemRandom() { srand48(arc4random()); }
    float fraction() override { return fractionOf(lrand48()); }
    std::uint32_t integer() override { return arc4random(); }
};

class SeededRandom : public RandomSource {
public:
    // Two generators, so that drawing integers does not shift the sequence of fractions for the
    // same seed.
    explicit SeededRandom(std::uint32_t seed) : fractions_(seed), integers_(~seed) {}
    // Dropping one of the 32 bits leaves the 31 that fractionOf scales, the same range as lrand48.
    float fraction() override { return fractionOf(static_cast<long>(fractions_() >> 1)); }
    std::uint32_t integer() override { return static_cast<std::uint32_t>(integers_()); }

private:
    std::mt19937 fractions_;
    std::mt19937 integers_;
};

std::unique_ptr<RandomSource> installed;

RandomSource& source() {
    if (!installed) installed = std::make_unique<SystemRandom>();
    return *installed;
}

}  // namespace

void setRandomSource(std::unique_ptr<RandomSource> source) {
    installed = std::move(source);
}

std::unique_ptr<RandomSource> makeSeededRandomSource(std::uint32_t seed) {
    return std::make_unique<SeededRandom>(seed);
}

float randomFraction() {
    return source().fraction();
}

std::size_t randomIndex(std::size_t count) {
    const auto index = static_cast<std::size_t>(randomFraction() * static_cast<float>(count));
    // A large count can round up as a float, so the index is still held below the real count.
    return count == 0 ? 0 : std::min(index, count - 1);
}

std::uint32_t randomInteger() {
    return source().integer();
}

std::uint32_t randomBelow(std::uint32_t bound) {
    return bound == 0 ? 0 : randomInteger() % bound;
}

}  // namespace engine
