/*
 * Reads numbers, pairs and tracks from YAML nodes, using the fallback for an absent or null node.
 */
#include "tools/bake/effects/Track.h"

#include <algorithm>
#include <cmath>

namespace bake {

Track::Track(const Source& source, float fallback) {
    if (!source.isList()) {
        keys_.push_back(readNumber(source, fallback));
        return;
    }
    if (source.items().empty()) source.fail("a track needs at least one value");
    for (const Source& key : source.items()) keys_.push_back(float(key.real()));
}

float Track::at(float time) const {
    // The values 0, 10 and 4 at time 0.75 give place 1.5, halfway from 10 to 4, so 7. This relies
    // on the constructor leaving at least one key.
    const float place = std::clamp(time, 0.0f, 1.0f) * float(keys_.size() - 1);
    const auto before = size_t(place);
    return std::lerp(keys_[before], keys_[std::min(before + 1, keys_.size() - 1)], place - float(before));
}

float readNumber(const Source& number, float fallback) {
    return number ? float(number.real()) : fallback;
}

Vec2 readPair(const Source& pair, Vec2 fallback) {
    if (!pair) return fallback;
    return pair.isList() ? Vec2(pair.at(0).real(), pair.at(1).real()) : Vec2(float(pair.real()));
}

Vec2 stepTowards(float degrees) {
    // The sine is negated because y grows downwards in a picture.
    return {std::cos(glm::radians(degrees)), -std::sin(glm::radians(degrees))};
}

}  // namespace bake
