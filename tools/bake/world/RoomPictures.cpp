/*
 * Draws a room's interface pictures from its map and machines and hands them to the bakery. The
 * preview and the upgrade cards share one bevelled plate with a machine portrait in its window,
 * while the selection brackets are worked out pixel by pixel from the floor's shape. Each upgrade
 * yields two cards, one in colour and one as a locked blueprint.
 */
#include "tools/bake/world/RoomPictures.h"

namespace bake::world {
namespace {

constexpr Pixel kCard{72, 92};  ///< Shown at twice its size, three abreast.
constexpr Box kCardWindow{4, 4, 64, 64};
constexpr int kTitleTop = 73, kTitleLine = 8;
constexpr Pixel kPreview{88, 88};
constexpr int kBracket = 22;  ///< The length of a selection bracket's arms, in units.

/// The game moves the selection picture of these rooms by so many pixels right and up.
const std::map<std::string, Pixel> kSelectionShifts{{"bridge", {14, 7}}, {"engine", {-6, 24}}, {"lab", {0, 6}}};

/// A bevelled plate with a gridded window.
Image plate(Pixel size, Box window, const Ramp& trim, const Palette& palette) {
    const Ramp& navy = palette.ramp("navy");
    Image image(size.x, size.y, palette.color("ink"));
    const Box face = image.box().inset(1);
    // The bevel comes from overlapping fills: the lighter one stops a pixel short on the right and
    // at the bottom, where the darker one stays visible as an edge.
    image.fill(face, trim[1]);
    image.fill({face.x, face.y, face.w - 1, face.h - 1}, trim[3]);
    image.fill(face.inset(1), navy[1]);
    image.fill(window, [&](int x, int y) {
        if (x % 8 == 0 || y % 8 == 0) return navy[2];
        // The dither grows from 0 at the top of the window to just under 0.25 at the bottom;
        // halfway down it is 0.125.
        return navy.dither(0.25f * float(y - window.y) / float(window.h), x, y);
    });
    image.frame(window.inset(-1), palette.color("ink"));
    // Clearing the four corner pixels makes the plate look rounded.
    for (const int x : {0, size.x - 1}) {
        for (const int y : {0, size.y - 1}) image.set(x, y, kClear);
    }
    return image;
}

void drawPadlock(Image& image, Pixel at, const Palette& palette) {
    const Ramp& gold = palette.ramp("yellow");
    // The shackle and body leave a free pixel on every side for the outline. The body is drawn
    // second and covers the shackle's lower end.
    Image lock(11, 13);
    lock.frame({3, 1, 5, 7}, palette.color("steel.5"));
    lock.fill({1, 5, 9, 7}, gold[1]);
    lock.fill({1, 5, 8, 6}, gold[2]);
    lock.fill({1, 5, 8, 1}, gold[3]);
    lock.fill({5, 7, 1, 3}, palette.color("ink"));
    lock.outline(palette.color("ink"));
    image.draw(lock, at.x, at.y);
}

/// An upgrade that is not yet bought shows as a blueprint.
Image card(const Machine& machine, Image portrait, bool owned, const Ramp& accent, const Typeface& typeface,
           const Palette& palette) {
    Image image = plate(kCard, kCardWindow, owned ? accent : palette.ramp("steel"), palette);
    if (!owned) {
        const Ramp& blue = palette.ramp("plasma");
        // The mean of the three channels, scaled to 0 to 1, picks the shade: white gives 765 / 765
        // = 1. `portrait` is a parameter by value, so the caller can use its own for the other
        // card.
        portrait.recolor([&](Color color) { return blue.shade(float(color.r + color.g + color.b) / (3 * 255)); });
    }
    image.draw(portrait, kCardWindow.x + 1, kCardWindow.y + 1);
    // The lock is 11 by 13 pixels, so these offsets leave one pixel between it and the window's
    // right and lower edges.
    if (!owned) drawPadlock(image, {kCardWindow.x + kCardWindow.w - 12, kCardWindow.y + kCardWindow.h - 14}, palette);

    const Source title = machine.source["title"];
    const std::vector<std::string> words = split(title.text(), ' ');
    if (words.size() != 2) title.fail("a title is two words, one for each line of its card");
    for (size_t line = 0; line < words.size(); ++line) {
        const Image text =
            typeface.render(title.replaced(title.text(), words[line]), palette.color(owned ? "white" : "steel.4"));
        if (text.width() > kCardWindow.w) title.fail("this word is too long for its card");
        // Each word is centred on the whole card; the two lines start at 73 and 81.
        image.draw(text, (kCard.x - text.width()) / 2, kTitleTop + int(line) * kTitleLine);
    }
    return image;
}

// Goes from the screen back to the floor: every pixel is turned into a point in floor units, and
// coloured if that point lies on a bracket. This way the slanted arms have no gaps.
Image selectionBrackets(const Room& room, const Palette& palette) {
    const Box tiles = room.map().box(), floor = unitsOf(tiles);
    Image image = screenCanvas(tiles);
    forEachTile(image.box(), [&](Tile pixel) {
        // The tile (0,0) does not start at the canvas's left edge, so its screen position is taken
        // off before the conversion.
        const Pixel point = unitsAt(pixel.x - screenOf({}, tiles).x, pixel.y);
        const int inX = std::min(point.x, floor.w - 1 - point.x), inY = std::min(point.y, floor.h - 1 - point.y);
        const int fromEdge = std::min(inX, inY);
        // White means less than 3 units from one edge and less than 22 from the other. A point 1
        // and 10 units in is on an arm; one 1 and 30 units in is in the gap between two arms.
        // Points off the floor have a negative distance.
        if (fromEdge >= 0 && fromEdge < 3 && std::max(inX, inY) < kBracket)
            image.set(pixel.x, pixel.y, palette.color("white"));
    });
    const auto found = kSelectionShifts.find(room.id());
    const Pixel shift = found == kSelectionShifts.end() ? Pixel{} : found->second;
    const int margin = std::max(abs(shift.x), abs(shift.y));
    // Pads the picture unevenly, so that its content sits off centre by the opposite of the game's
    // shift. For "engine", {-6, 24}, the margin is 24 and the crop starts at (-30, -48): the
    // brackets land 6 pixels right of and 24 below the centre. Without a shift the crop changes
    // nothing.
    return image.cropped(
        {shift.x - margin, -shift.y - margin, image.width() + 2 * margin, image.height() + 2 * margin});
}

}  // namespace

// The room must have machines, as the preview shows the first one; an empty slot has none.
void bakeRoomPictures(Bakery& bakery, const Workshop& workshop, const Typeface& typeface, const Room& room) {
    const Palette& palette = workshop.palette();
    // The pictures take the accent of the department's doors, not the one that the room's own
    // walls name.
    const Ramp& accent = palette.ramp(workshop.walls()["doors"][room.source()["department"].text()]["accent"]);
    const auto deliver = [&](const std::string& name, const Image& image) {
        bakery.frame("room__base", name + ".png", image, room.source().where());
    };
    deliver("room_selection_" + room.id(), selectionBrackets(room, palette));

    const Box window = Box{0, 0, kPreview.x, kPreview.y}.inset(4);
    Image preview = plate(kPreview, window, accent, palette);
    preview.draw(room.machines()[0].portrait(workshop, {window.w - 2, window.h - 2}), window.x + 1, window.y + 1);
    deliver("room_preview_" + room.id(), preview);

    for (size_t i = 1; i < room.machines().size(); ++i) {
        const Machine& machine = room.machines()[i];
        const Image portrait = machine.portrait(workshop, {kCardWindow.w - 2, kCardWindow.h - 2});
        deliver(machine.baseName + "_tab_on", card(machine, portrait, true, accent, typeface, palette));
        deliver(machine.baseName + "_tab_off", card(machine, portrait, false, accent, typeface, palette));
    }
}

}  // namespace bake::world
