// An enemy ship's exterior, read from a layout file, with all of its timelines running.
#pragma once

#include "classes/Common.h"

namespace halvane {

class ShipShell : public Node {
public:
    /// A layout that cannot be read gives an empty shell, without a base sprite.
    static ShipShell* create(const std::string& layoutFile) { return makeInitialised<ShipShell>(layoutFile); }
    using Node::init;
    bool init(const std::string& layoutFile);

    /// The layout's picture, with whatever moves on it.
    Node* getBaseSprite() const { return baseSprite_; }
    void setBaseSprite(Node* sprite) { baseSprite_ = sprite; }

private:
    Ref<Node> baseSprite_;
};

}  // namespace halvane
