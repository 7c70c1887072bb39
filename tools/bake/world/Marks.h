// Flat artwork for floors and wall panels, written as a list of marks: [shape, x, y, width, height, colour].
// docs/content.md lists the shapes.
#pragma once

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Palette.h"

namespace bake::world {

struct Brush {
    const Palette& palette;
    std::string accent = "steel";  ///< The ramp that the name "accent" stands for.
    int shade = 0;                 ///< Steps added to every colour but those that glow ("teal.3!").

    Color color(const Source& name) const;
    /// A list among the marks is painted in its place, which lets sources share runs of marks.
    void paint(Image& image, const Source& marks, Pixel origin = {}) const;
};

}  // namespace bake::world
