// Each content/layouts/NAME.yaml becomes the layout file that its "file" names. engine/ui/LayoutReader.h gives the
// meaning of the keys; here they are checked, and a node with a "for" list is repeated once for each of its items.

#include "tools/bake/core/Family.h"

#include <algorithm>
#include <set>

namespace bake {
namespace {

using Keys = std::vector<std::string_view>;

// A node of any type may have these; checkKeys adds the ones of its type. The views point at
// string literals, so they stay valid.
const Keys kNodeKeys{"type", "class",   "member",  "at",     "offset",       "offsetBy", "size", "sizeBy",
                     "fill", "scale",   "scaleBy", "anchor", "ignoreAnchor", "rotation", "z",    "depth",
                     "tag",  "visible", "opacity", "color",  "children",     "for"};
// A type that is not listed here is an error. An empty list means that the type takes nothing
// beyond kNodeKeys.
const std::map<std::string, Keys> kKeysByType{
    {"Node", {}},
    {"Layer", {}},
    {"LayerColor", {}},
    {"Sprite", {"picture", "flipX", "flipY"}},
    {"NineSlice", {"picture", "border"}},
    {"Label", {"text", "font", "width", "align"}},
    {"Menu", {"priority"}},
    {"MenuItem", {"normal", "selected", "disabled", "selector", "enabled"}},
};
const Keys kPictureKeys{"picture", "normal", "selected", "disabled"};
const Keys kPairKeys{"at", "offset", "size", "fill", "anchor"};
// The values of a "picture" track name pictures, so checkTimeline asks the bakery for them as
// checkValue does for a node's.
const Keys kTrackProperties{"position", "scale", "rotation", "opacity", "visible", "picture"};

bool contains(const Keys& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Compiles one layout. The node tree is walked first and leaves its member names in members_,
// against which the timelines are then checked, so an object must not be used for a second layout.
class LayoutCompiler {
public:
    explicit LayoutCompiler(Bakery& bakery) : bakery_(bakery) {}

    void compile(const Source& layout) {
        layout.allowKeys({"file", "root", "timelines", "anchors"});
        if (!layout.has("root")) layout.fail("\"root\" is missing");
        // This has to come before the timelines: compileNode fills members_, and with an empty set
        // each track would fail.
        Plist file = Plist::dict().set("root", compileNode(layout["root"]));
        for (const Source& timeline : layout["timelines"].items()) checkTimeline(timeline);
        // A layout without timelines still gets the key, with an empty array.
        file.set("timelines", layout.has("timelines") ? Plist::from(layout["timelines"]) : Plist::array());
        bakery_.plist(layout["file"].text(), file, layout["file"].where());
    }

private:
    // Writes the node's own keys, then recurses into its children in their order. A node without
    // children gets no "children" key.
    Plist compileNode(const Source& node) {
        checkKeys(node);
        Plist result = Plist::dict();
        for (const auto& [key, value] : node.entries()) {
            if (key == "for" || key == "children") continue;
            checkValue(key, value);
            result.set(key, Plist::from(value));
        }
        if (!node.has("children")) return result;
        Plist children = Plist::array();
        for (const Source& child : node["children"].items()) {
            // One child in the source may give several nodes. Their "member" values, if they have
            // any, must differ from one instance to the next, or checkValue reports the name as
            // used twice.
            for (const Source& instance : child.instances()) children.add(compileNode(instance));
        }
        return result.set("children", children);
    }

    static void checkKeys(const Source& node) {
        // A node that gives no type counts as a "Node".
        const auto type = kKeysByType.find(node["type"].text("Node"));
        if (type == kKeysByType.end()) node["type"].fail("there is no node type \"" + node["type"].text() + "\"");
        // A copy, since the keys of the type are appended to it and kNodeKeys has to stay as it
        // is.
        Keys keys = kNodeKeys;
        keys.insert(keys.end(), type->second.begin(), type->second.end());
        node.allowKeys(keys);
    }

    void checkValue(const std::string& key, const Source& value) {
        if (contains(kPictureKeys, key)) bakery_.need("picture", value);
        if (key == "font") bakery_.need("file", value);
        // The test also records the name. The key is compared first, so that the values of other
        // keys never get into members_.
        if (key == "member" && !members_.insert(value.text()).second) {
            value.fail("two nodes are called \"" + value.text() + "\"");
        }
        if (contains(kPairKeys, key)) {
            if (value.items().size() != 2) value.fail("expected a pair of numbers");
            // The numbers are read for the check alone; compileNode writes the value itself.
            for (const Source& number : value.items()) number.real();
        }
    }

    // Only checks: compile writes the timelines as they stand in the source.
    void checkTimeline(const Source& timeline) {
        timeline.allowKeys({"name", "loop", "tracks"});
        for (const Source& track : timeline["tracks"].items()) {
            track.allowKeys({"member", "property", "keys"});
            const std::string property = track["property"].text();
            if (!members_.contains(track["member"].text())) track["member"].fail("no node has this name");
            if (!contains(kTrackProperties, property)) track["property"].fail("a track cannot change this");
            for (const Source& key : track["keys"].items()) {
                key.allowKeys({"time", "value"});
                if (property == "picture") bakery_.need("picture", key["value"]);
            }
        }
    }

    Bakery& bakery_;
    std::set<std::string> members_;
};

void bakeLayouts(Bakery& bakery) {
    // Each layout gets a compiler of its own, so two layouts may use the same member name.
    for (const Source& layout : bakery.loadAll()) LayoutCompiler(bakery).compile(layout);
}

const Family kLayouts("layouts", bakeLayouts);

}  // namespace
}  // namespace bake
