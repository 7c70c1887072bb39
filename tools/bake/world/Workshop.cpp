/*
 * Loads the content shared by all maps and checks it up front, so that most mistakes in it surface
 * before any map is drawn. The constructor does all the reading; the lookups after it hand out
 * floors, decals and furniture by name or mark.
 */
#include "tools/bake/world/Workshop.h"

#include <fmt/format.h>

#include "tools/bake/world/Marks.h"

namespace bake::world {

// The tilesets are built from walls_ and palette_, so both must stay declared before tilesets_ in
// the class. The palette is held by reference and must outlive the workshop.
Workshop::Workshop(const Bakery& bakery)
    : palette_(bakery.palette()),
      walls_(bakery.load("walls.yaml")),
      parts_(bakery.load("parts.yaml")),
      tilesets_(walls_, palette_) {
    const Brush brush{palette_};
    const Source floors = bakery.load("floors.yaml");
    decals_ = floors["decals"];
    for (const auto& [name, source] : floors["floors"].entries()) {
        source.allowKeys({"tiles", "base", "edge", "marks"});
        const int side = source["tiles"].integer(1) * kUnits;
        FloorStyle& style = floors_[name];
        style.pattern = Image(side, side, brush.color(source["base"]));
        brush.paint(style.pattern, source["marks"]);
        if (source.has("edge")) style.edge = brush.color(source["edge"]);
    }
    // foundation() looks this style up without a check of its own, so its absence is reported
    // here, against the floors file.
    if (!floors_.contains("foundation")) floors.fail("the floor \"foundation\", which lies under walls, is missing");

    const Source furniture = bakery.load("furniture.yaml");
    for (const auto& [name, source] : furniture.entries()) {
        source.allowKeys({"mark", "size", "materials", "parts"});
        const Source size = source["size"];
        const Prop prop{model(source), size ? Tile{size.at(0).integer(), size.at(1).integer()} : Tile{1, 1}};
        const std::string& mark = source["mark"].text();
        // The length is tested first, so an empty mark is never indexed. A character of several
        // bytes is refused as well, and emplace reports a mark that is already taken.
        if (mark.size() != 1 || !props_.emplace(mark[0], prop).second) {
            source["mark"].fail(fmt::format("{} needs one character of its own as its mark", name));
        }
    }
}

const FloorStyle& Workshop::floor(const Source& name) const {
    const auto found = floors_.find(name.text());
    if (found == floors_.end()) name.fail(fmt::format("there is no floor \"{}\"", name.text()));
    return found->second;
}

Source Workshop::decal(const std::string& name, const Where& where) const {
    if (!decals_.has(name)) throw Error(where, fmt::format("there is no decal \"{}\"", name));
    return decals_[name];
}

// An unknown mark is no error here; the caller decides what null means.
const Prop* Workshop::prop(char mark) const {
    const auto found = props_.find(mark);
    return found == props_.end() ? nullptr : &found->second;
}

RenderOptions Workshop::renderOptions(bool turned) const {
    RenderOptions options;
    options.outline = palette_.color("ink");
    options.shadows = true;
    // Swapping the axes, unlike a quarter turn, keeps the side that was modelled to be seen in view.
    if (turned) std::swap(options.placement[0], options.placement[1]);
    return options;
}

}  // namespace bake::world
