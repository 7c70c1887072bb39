/*
 * Attaches the root node that the reader builds as both child and base sprite before running its
 * timelines, and returns true even for an unreadable layout.
 */
#include "classes/objects/ShipShell.h"

namespace halvane {

bool ShipShell::init(const std::string& layoutFile) {
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromFile(layoutFile, nullptr);
    if (!root) return true;

    addChild(root);
    setBaseSprite(root);
    if (LayoutTimelines* timelines = reader.getTimelines()) {
        for (const std::string& name : timelines->names()) timelines->run(name);
    }
    return true;
}

}  // namespace halvane
