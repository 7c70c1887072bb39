/*
 * Turns character grids into images by way of a legend that maps single characters to colours.
 * Errors carry the place in the source, down to the row of the grid.
 */
#include "tools/bake/core/Grid.h"

#include <fmt/format.h>

namespace bake {

Legend readLegend(const Source& source, const Palette& palette, Legend legend) {
    for (const auto& [key, color] : source.entries()) {
        if (key.size() != 1) color.fail(fmt::format("\"{}\" is not a single character", key));
        // An entry replaces one for the same character in the legend passed in.
        legend[key[0]] = palette.color(color);
    }
    return legend;
}

Image readGrid(const Source& block, const Legend& legend) {
    const std::vector<std::string> rows = block.lines();
    if (rows.empty()) block.fail("the grid is empty");
    Image image(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        // The first row sets the width. Lengths count bytes, so a character of several bytes would
        // make its row too long.
        if (rows[y].size() != rows[0].size()) {
            throw Error(block.whereLine(y),
                        fmt::format("a row of {} in a grid {} wide", rows[y].size(), image.width()));
        }
        for (int x = 0; x < image.width(); ++x) {
            const char mark = rows[y][x];
            if (mark == '.' || mark == ' ') continue;
            const auto found = legend.find(mark);
            if (found == legend.end()) throw Error(block.whereLine(y), fmt::format("'{}' is not in the legend", mark));
            image.set(x, y, found->second);
        }
    }
    return image;
}

}  // namespace bake
