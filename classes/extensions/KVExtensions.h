/// Hit tests and file names.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVExtensions {
public:
    KVExtensions() = delete;

    /// Whether a window point lies on the node's content, edges included.
    static bool node_containsPoint(const Node* node, Point world) {
        return node && Rect({}, node->getContentSize()).containsPoint(node->convertToNodeSpace(world));
    }
    static bool node_containsTouch(const Node* node, const Touch* touch) {
        return node_containsPoint(node, touch->getLocation());
    }
    /// The text before the last "."; empty when there is none.
    static std::string stringByDeletingPathExtension(const std::string& file) {
        const std::size_t dot = file.rfind('.');
        return dot == std::string::npos ? std::string() : file.substr(0, dot);
    }
};

}  // namespace halvane
