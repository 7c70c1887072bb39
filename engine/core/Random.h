/// The two sources of chance, behind one interface so that a host can make a run repeatable.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// In [0, 1).
    virtual float fraction() = 0;
    virtual std::uint32_t integer() = 0;
};

/// Null goes back to the default, the C library's `lrand48` and `arc4random`.
void setRandomSource(std::unique_ptr<RandomSource> source);
std::unique_ptr<RandomSource> makeSeededRandomSource(std::uint32_t seed);

/// In [0, 1), from the fraction source.
float randomFraction();
/// trunc(fraction x count), never more than count - 1; 0 for a count of 0.
std::size_t randomIndex(std::size_t count);
/// From the 32-bit source.
std::uint32_t randomInteger();
/// The 32-bit source modulo `bound`; 0 for a bound of 0.
std::uint32_t randomBelow(std::uint32_t bound);

/// A Fisher-Yates pass from the back, drawing one fraction for each element but the first.
template <class T>
void shuffle(std::vector<T>& items) {
    for (std::size_t count = items.size(); count > 1; --count) std::swap(items[count - 1], items[randomIndex(count)]);
}

}  // namespace engine
