/// Builds a node tree from a layout file: a property list {"root": node, "timelines": [timeline...]}.
///
/// A node is a dictionary; every key is optional, and pairs are arrays of two numbers.
///   type       Node (default), Layer, LayerColor, Sprite, NineSlice, Label, Menu or MenuItem
///   class      the name of a registered loader, which makes the node in place of `type`
///   member     the name under which the owner is offered the node; also what timelines call it
///   at         position, as fractions of the parent's content size (of the window, when the parent has none)
///   offset     added to that: design units (480 x 320), multiplied by the factor `offsetBy` (default "one")
///   size       content size, multiplied by the factor `sizeBy`; `fill` gives it as fractions, like `at`
///   scale      a number or a pair, multiplied by the factor `scaleBy` (a name, or a pair of names for x and y)
///   anchor, ignoreAnchor, rotation, z, depth, tag, visible, opacity, color [r, g, b], children
///   Sprite     picture, flipX, flipY            NineSlice  picture, border
///   Label      text, font, width (multiplied by the factor `widthBy`), align (left, center, right)
///   MenuItem   normal, selected, disabled (pictures), selector, enabled
///   Menu       priority; unlike one made in code it starts at (0, 0)
/// The factors are "one", "width" (window width / 480), "height" (window height / 320), "fit" (the smaller of those),
/// and whatever the game adds with `setFactor`.
///
/// A timeline is {name, loop, tracks}. A track is {member, property, keys}, with the property position (an offset from
/// the node's own), scale, rotation, opacity, visible or picture, and keys of the form {time, value}.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Menu.h"

namespace engine {

/// The screen for which a layout is read.
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    /// False when the name is not one of the owner's.
    virtual bool assignMember(const std::string& name, Node* node) = 0;
    /// An empty callback when the name is not one of the owner's.
    virtual MenuCallback resolveMenuSelector(const std::string& name) = 0;
    virtual MenuCallback resolveControlSelector(const std::string& /*name*/) { return {}; }
};

/// Makes the nodes of one class that layout files may name.
using NodeLoader = std::function<Node*()>;

/// The timelines of a layout that has been read.
class LayoutTimelines : public Object {
public:
    LayoutTimelines(Value timelines, std::map<std::string, Weak<Node>> nodes);

    /// In the file's order.
    std::vector<std::string> names() const;
    /// Starts the timeline's tracks as actions of their nodes.
    void run(const std::string& name);

private:
    Value timelines_;
    std::map<std::string, Weak<Node>> nodes_;
};

class LayoutReader {
public:
    LayoutReader();

    void registerLoader(const std::string& className, NodeLoader loader) { loaders_[className] = std::move(loader); }
    void setFactor(const std::string& name, float factor) { factors_[name] = factor; }

    /// The root node; null, with a log line, when the file is missing or damaged. The owner may be null.
    Node* readNodeGraphFromFile(const std::string& file, LayoutOwner* owner);
    /// Those of the layout read last; null before.
    LayoutTimelines* getTimelines() const { return timelines_; }

private:
    Node* build(const Value& description, Size parentSize);
    Node* instantiate(const Value& description);
    Node* makeMenuItem(const Value& description);
    void applyPlace(Node& node, const Value& description, Size parentSize) const;
    Point factors(const Value& names) const;

    std::map<std::string, NodeLoader> loaders_;
    std::map<std::string, float> factors_;
    std::string file_;
    LayoutOwner* owner_ = nullptr;
    std::map<std::string, Weak<Node>> members_;
    Ref<LayoutTimelines> timelines_;
};

}  // namespace engine
