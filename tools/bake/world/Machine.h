// One of a room's four machines: where it stands, and its pictures and animations.
#pragma once

#include "tools/bake/world/Workshop.h"

namespace bake::world {

struct Machine {
    std::string baseName;
    Source source;
    Model model;
    Box footprint;        ///< In the room's tiles.
    bool turned = false;  ///< Its crew face north-west rather than north-east.

    /// The game centres the picture on the lower left corner of this tile's bounding box.
    Tile anchor() const { return middleOf(footprint); }
    /// A tile that sorts in front of whatever is behind the machine, and behind whoever stands before it.
    Tile depthTile() const;
    /// Where the picture's top left corner lies, from that of the anchor tile.
    static Pixel pictureOffset();

    Image picture(const Workshop& workshop) const;
    /// The machine alone, as large as fits in a picture of the given size.
    Image portrait(const Workshop& workshop, Pixel size) const;
    /// Delivers the still pictures to "room__base", and the given actions' animations to the room's own sheet.
    void bake(Bakery& bakery, const Workshop& workshop, const std::string& sheet,
              const std::vector<Source>& actions) const;
};

}  // namespace bake::world
