// The game's colours, as named ramps from shadow to light (content/palette.yaml).
#pragma once

#include <map>

#include "tools/bake/core/Color.h"
#include "tools/bake/core/Source.h"

namespace bake {

/// The ordered-dither threshold of a pixel, in (0, 1): paint where the wanted coverage exceeds it.
float ditherThreshold(int x, int y);

struct Ramp {
    int size() const { return int(colors.size()); }
    /// A step of the ramp; steps beyond either end give that end.
    Color operator[](int step) const;
    /// The step nearest to a brightness in [0, 1].
    Color shade(float brightness) const;
    /// Likewise, but dithered between the two neighbouring steps for the pixel (x, y).
    Color dither(float brightness, int x, int y) const;

    std::vector<Color> colors;
};

class Palette {
public:
    static constexpr size_t kMaxColors = 64;

    explicit Palette(const Source& source);

    const Ramp& ramp(std::string_view name, const Where& where = {}) const;
    const Ramp& ramp(const Source& name) const { return ramp(name.text(), name.where()); }
    /// "steel.3", "ink", "navy.1/12" (opacity 12 of 15) or "clear".
    Color color(std::string_view name, const Where& where = {}) const;
    Color color(const Source& name) const { return color(name.text(), name.where()); }
    /// The palette's closest colour, with the opacity rounded to 4 bits.
    Color nearest(Color color) const;
    const std::vector<Color>& colors() const { return colors_; }

private:
    std::map<std::string, Ramp, std::less<>> ramps_;
    std::vector<Color> colors_;
};

}  // namespace bake
