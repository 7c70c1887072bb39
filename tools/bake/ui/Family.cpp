// The interface's pictures: every recipe under "pictures" in every file of content/ui.

#include "tools/bake/core/Family.h"

#include "tools/bake/core/Parallel.h"
#include "tools/bake/ui/RecipeBook.h"

namespace bake {
namespace {

// One picture to render. The name stays a Source, so that an error can point to its line.
struct Order {
    Source name;
    Source recipe;
    RecipeBook::State state;
    std::string sheet;  // empty for a loose file
};

/// One order for each entry of "for" and each of "states".
void addOrders(std::vector<Order>& orders, const Source& picture, const Source& file) {
    picture.allowKeys({"name", "for", "states", "sheet", "size", "draw", "like", "with", "scale", "flip", "turn",
                       "outline", "tint", "opacity"});
    // The picture's own sheet comes before the file's, and "none" lets a picture stay loose in a
    // file that names a sheet.
    std::string sheet = picture["sheet"].text(file["sheet"].text("none"));
    if (sheet == "none") sheet.clear();
    for (const Source& recipe : picture.instances()) {
        // Without "states" this is the only order, since the loop below then finds no entries.
        if (!recipe.has("states")) orders.push_back({recipe["name"], recipe, RecipeBook::State::kNormal, sheet});
        for (const auto& [suffix, state] : recipe["states"].entries()) {
            // Fills the blank in the name as well as in the recipe, so each state gets a file of
            // its own.
            const Source inState = recipe.replaced("<state>", suffix);
            orders.push_back({inState["name"], inState, RecipeBook::readState(state), sheet});
        }
    }
}

void bakeInterface(Bakery& bakery) {
    const Typeface typeface(Source::load(bakery.contentRoot() / "fonts/glyphs.yaml"));
    const std::vector<Source> files = bakery.loadAll();
    // Built from all the files before anything is rendered; the workers below share it and only
    // read it.
    const RecipeBook book(bakery.palette(), typeface, files);

    std::vector<Order> orders;
    for (const Source& file : files) {
        file.allowKeys({"sheet", "sharedLegend", "legend", "icons", "parts", "pictures", "animations", "anchors"});
        for (const Source& picture : file["pictures"].items()) addOrders(orders, picture, file);
        for (const Source& animation : file["animations"].items()) {
            bakery.sharedEntry("animations.plist", "animations", animation["name"].text(), Plist::from(animation),
                               animation.where());
        }
    }
    // Starts once the list is complete, since the workers hold references into it.
    parallelFor(orders.size(), [&](size_t i) {
        const Order& order = orders[i];
        const std::string& name = order.name.text();
        // Checked only now, when "for" and "states" have filled their blanks: a "<" that remains
        // would end up in a file's name.
        if (name.find('<') != name.npos) order.name.fail("\"" + name + "\" has a blank that nothing fills");
        const Image image = book.render(order.recipe, order.state);
        if (order.sheet.empty()) {
            bakery.picture(name, image, order.name.where());
        } else {
            bakery.sharedFrame(order.sheet, name, image, order.name.where());
        }
    });
}

const Family kInterface("ui", bakeInterface);

}  // namespace
}  // namespace bake
