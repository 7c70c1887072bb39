/*
 * Turns a property list into a tree of nodes and its timelines into actions. For a node, build
 * makes it, places it, styles it, adds its children and then offers it to the owner by name. The
 * names gathered on the way go to LayoutTimelines, which looks up a track's node when a timeline
 * is run. Loaders and factors are consulted during reading, so they must be registered before it.
 */
#include "engine/ui/LayoutReader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/Action.h"
#include "engine/scene/Caches.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr Size kDesignSize{480, 320};

/// A pair of numbers, or one number for both.
Point pairOf(const Value& value, Point fallback = {}) {
    if (value.isArray()) return {value.at(0).asFloat(fallback.x), value.at(1).asFloat(fallback.y)};
    return {value.asFloat(fallback.x), value.asFloat(fallback.y)};
}

Point times(Point a, Point b) {
    return {a.x * b.x, a.y * b.y};
}

TextAlignment alignmentNamed(const std::string& name) {
    if (name == "center") return TextAlignment::Center;
    return name == "right" ? TextAlignment::Right : TextAlignment::Left;
}

/// A missing picture leaves an empty node of the right kind, so that the rest of the screen still binds.
Node* makeSprite(const Value& description) {
    Sprite* sprite = description.has("picture") ? Sprite::create(description["picture"].asString()) : nullptr;
    if (!sprite) sprite = Sprite::create();
    sprite->setFlipX(description["flipX"].asBool());
    sprite->setFlipY(description["flipY"].asBool());
    return sprite;
}

Node* makeNineSlice(const Value& description) {
    Node* sprite = NineSliceSprite::create(description["picture"].asString(), description["border"].asFloat(-1));
    return sprite ? sprite : NineSliceSprite::create();
}

Node* makeMenu(const Value& description) {
    Menu* menu = Menu::create();
    menu->setTouchPriority(description["priority"].asInt(Menu::kDefaultPriority));
    return menu;
}

// Apart from the colour, a property left out is set to its default here, even on a node from a
// registered loader that had chosen its own.
void applyLook(Node& node, const Value& description) {
    node.setRotation(description["rotation"].asFloat());
    node.setZOrder(description["z"].asInt());
    node.setVertexZ(description["depth"].asFloat());
    node.setTag(description["tag"].asInt(kNoTag));
    node.setVisible(description["visible"].asBool(true));
    node.setOpacity(description["opacity"].asInt(255));
    if (const Value& color = description["color"]) {
        node.setColor({color.at(0).asInt(), color.at(1).asInt(), color.at(2).asInt()});
    }
}

/// What takes a track's node to a key's value in the given time.
Action* actionToKey(const Node& node, const std::string& property, const Value& value, float seconds) {
    // The offset is added to where the node stands when the timeline is run, not to the previous
    // key. From (100, 50), keys of (10, 0) and (20, 0) lead to (110, 50) and (120, 50).
    if (property == "position") return moveTo(seconds, node.getPosition() + pairOf(value));
    if (property == "scale") return scaleTo(seconds, pairOf(value).x, pairOf(value).y);
    if (property == "opacity") return fadeTo(seconds, value.asInt());
    // Nothing to blend here: the change comes at once when the key's time is reached, as it does
    // for a picture below.
    if (property == "visible") return sequence(delay(seconds), setVisibility(value.asBool()));
    return sequence(delay(seconds), callWithNode([picture = value.asString()](Node* target) {
                        SpriteFrameCache::shared().updateSprite(dynamic_cast<Sprite*>(target), picture);
                    }));
}

Action* trackAction(Node& node, const Value& track) {
    const std::string property = track["property"].asString();
    std::vector<Action*> steps;
    float time = 0;
    float degrees = node.getRotation();
    for (const Value& key : track["keys"].items()) {
        // Keys hold times from the start of the track, while an action needs the gap since the key
        // before: 0, 0.5 and 2 become 0, 0.5 and 1.5 seconds. Keys must therefore stand in rising
        // order of time.
        const float seconds = key["time"].asFloat() - std::exchange(time, key["time"].asFloat());
        if (property == "rotation") {
            // Through the very degrees given, not the shortest way, so that a key of 360 makes a whole turn.
            const float to = key["value"].asFloat();
            // The first key turns from the node's present rotation, later ones from the key
            // before. These degrees are fixed when the action is built, so a loop repeats the same
            // turn.
            const float from = std::exchange(degrees, to);
            steps.push_back(
                tween(seconds, [=, target = &node](float t) { target->setRotation(from + (to - from) * t); }));
        } else {
            steps.push_back(actionToKey(node, property, key["value"], seconds));
        }
    }
    return sequence(steps);
}

}  // namespace

LayoutTimelines::LayoutTimelines(Value timelines, std::map<std::string, Weak<Node>> nodes)
    : timelines_(std::move(timelines)), nodes_(std::move(nodes)) {}

std::vector<std::string> LayoutTimelines::names() const {
    std::vector<std::string> result;
    for (const Value& timeline : timelines_.items()) result.push_back(timeline["name"].asString());
    return result;
}

void LayoutTimelines::run(const std::string& name) {
    for (const Value& timeline : timelines_.items()) {
        // Goes on after a match, so timelines sharing a name start together; an unknown name
        // starts nothing.
        if (timeline["name"].asString() != name) continue;
        for (const Value& track : timeline["tracks"].items()) {
            // The nodes are held weakly: one that has since gone is skipped, just like a name the
            // layout never gave.
            Node* node = nodes_[track["member"].asString()];
            if (!node) continue;
            Action* action = trackAction(*node, track);
            // Tracks repeat separately, with their last key's time as the period. Tracks that
            // should stay in step need the same last time.
            node->runAction(timeline["loop"].asBool() ? repeatForever(action) : action);
        }
    }
}

LayoutReader::LayoutReader() {
    // The window is measured once, when the reader is made. At 960 x 480 the factors are 2 for
    // "width", 1.5 for "height" and 1.5 for "fit".
    const Size window = Director::shared().getWinSize();
    const float width = window.width / kDesignSize.width;
    const float height = window.height / kDesignSize.height;
    factors_ = {{"one", 1}, {"width", width}, {"height", height}, {"fit", std::min(width, height)}};
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, LayoutOwner* owner) {
    const Value layout = loadPropertyList(file);
    // A failed read leaves before any member is changed, so the timelines of the layout read
    // earlier remain.
    if (!layout["root"].isDict()) {
        if (layout) logError("%s is no layout: it has no root", file);
        return nullptr;
    }
    file_ = file;
    owner_ = owner;
    // Names from an earlier layout must not reach the new timelines, which get their own copy of
    // the map once build has filled it.
    members_.clear();
    Node* root = build(layout["root"], Director::shared().getWinSize());
    timelines_ = make<LayoutTimelines>(layout["timelines"], members_);
    return root;
}

Node* LayoutReader::build(const Value& description, Size parentSize) {
    Node* node = instantiate(description);
    if (!node) return nullptr;
    applyPlace(*node, description, parentSize);
    applyLook(*node, description);

    // Read after applyPlace, which may have set the size. A child at (0.5, 0.5) lands on (100, 50)
    // in a node of 200 x 100, but in the middle of the window's size when the node has no width.
    const Size size = node->getContentSize().width > 0 ? node->getContentSize() : Director::shared().getWinSize();
    for (const Value& child : description["children"].items()) node->addChild(build(child, size));

    if (description.has("member")) {
        const std::string member = description["member"].asString();
        // Children were built first, so the owner is offered them before their parent. If a name
        // occurs twice, timelines use the node finished last. A name the owner refuses still
        // serves the timelines.
        members_[member] = node;
        if (owner_) owner_->assignMember(member, node);
    }
    return node;
}

Node* LayoutReader::instantiate(const Value& description) {
    // An unregistered class is not an error; the node is then made by its type.
    if (const auto loader = loaders_.find(description["class"].asString()); loader != loaders_.end()) {
        return loader->second();
    }
    const std::string type = description["type"].asString("Node");
    if (type == "Node") return Node::create();
    if (type == "Layer") return Layer::create();
    if (type == "LayerColor") return LayerColor::create(kBlack);
    if (type == "Sprite") return makeSprite(description);
    if (type == "NineSlice") return makeNineSlice(description);
    if (type == "Menu") return makeMenu(description);
    if (type == "MenuItem") return makeMenuItem(description);
    if (type == "Label") {
        return BitmapLabel::create(description["text"].asString(), description["font"].asString(),
                                   description["width"].asFloat() * factors(description["widthBy"]).x,
                                   alignmentNamed(description["align"].asString()));
    }
    logError("%s: unknown node type %s", file_, type);
    return nullptr;
}

Node* LayoutReader::makeMenuItem(const Value& description) {
    MenuCallback callback;
    if (const std::string selector = description["selector"].asString(); owner_ && !selector.empty()) {
        callback = owner_->resolveMenuSelector(selector);
        // Menu selectors win over control selectors of the same name. When neither answers, the
        // item is still made, with an empty callback.
        if (!callback) callback = owner_->resolveControlSelector(selector);
        if (!callback) logError("%s: nothing answers the selector %s", file_, selector);
    }
    MenuItem* item =
        MenuItemSprite::createWithPictures(description["normal"].asString(), description["selected"].asString(),
                                           description["disabled"].asString(), callback);
    item->setEnabled(description["enabled"].asBool(true));
    return item;
}

void LayoutReader::applyPlace(Node& node, const Value& description, Size parentSize) const {
    const Point parent = parentSize.at(1, 1);
    // Adds a share of the parent to scaled design units. In a parent of 960 x 640, "at" (0.5, 1)
    // with "offset" (10, -20) and a factor of 2 gives (480 + 20, 640 - 40) = (500, 600).
    const auto measure = [&](const char* fractionKey, const char* unitsKey, const char* factorKey) {
        return times(pairOf(description[fractionKey]), parent) +
               times(pairOf(description[unitsKey]), factors(description[factorKey]));
    };
    node.setPosition(measure("at", "offset", "offsetBy"));
    // Without either key the node keeps its own size, such as that of its picture. With both they
    // add up: "fill" (1, 0) and "size" (0, 50) make a strip as wide as the parent and 50 high.
    if (description.has("size") || description.has("fill")) {
        const Point size = measure("fill", "size", "sizeBy");
        node.setContentSize({size.x, size.y});
    }
    // The factor counts even when no scale is given, since the scale is then 1.
    const Point scale = times(pairOf(description["scale"], {1, 1}), factors(description["scaleBy"]));
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
    node.setAnchorPoint(pairOf(description["anchor"], node.getAnchorPoint()));
    if (description.has("ignoreAnchor")) node.setIgnoreAnchorPointForPosition(description["ignoreAnchor"].asBool());
}

Point LayoutReader::factors(const Value& names) const {
    const auto factor = [this](const Value& name) {
        const auto found = factors_.find(name.asString("one"));
        // A missing name stands for "one"; an unknown one is logged and counts as 1, so the layout
        // still loads.
        if (found != factors_.end()) return found->second;
        logError("%s: unknown factor %s", file_, name.asString());
        return 1.0f;
    };
    return names.isArray() ? Point(factor(names.at(0)), factor(names.at(1))) : Point(factor(names), factor(names));
}

}  // namespace engine
