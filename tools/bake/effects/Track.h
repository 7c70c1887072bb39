// The numbers that effects are written in: values that change with time, and places and headings on a picture.
#pragma once

#include "tools/bake/core/Source.h"
#include "tools/bake/model/Shape.h"

namespace bake {

/// One number, or a list of them spread evenly over the times 0 to 1 and joined by straight lines.
class Track {
public:
    Track(const Source& source, float fallback);
    float at(float time) const;

private:
    std::vector<float> keys_;
};

float readNumber(const Source& number, float fallback);
/// A pair [x, y]; one number stands for both.
Vec2 readPair(const Source& pair, Vec2 fallback = {});
/// One pixel towards a heading in degrees: 0 is right and 90 is up.
Vec2 stepTowards(float degrees);

}  // namespace bake
