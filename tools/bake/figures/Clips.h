// Clips are the numbered frames of a figure on the map; actions are the orders in which the game plays them.
#pragma once

#include "tools/bake/figures/Wardrobe.h"

namespace bake {

struct Clip {
    /// So many frames of one of the model's animations.
    struct Run {
        std::string animation;
        int frames;
        Where where;
    };

    std::string name;  ///< One that ends in "_ne" faces north-east, any other south-east.
    std::vector<Run> runs;

    int frameCount() const;
    std::vector<Pose> poses(const Figure& figure) const;
    /// The 100 x 100 frames, with a shadow under the feet if asked.
    std::vector<Image> draw(const Figure& figure, bool withShadow) const;
};

/// Reads {walk_*: {walk: 8}, repair: {kneel: 3, weld: 4}}, in which "*" stands for "ne" and for "se".
std::vector<Clip> readClips(const Source& source);

/// An action list. Each clip is an action that plays straight through, unless `actions` has one of its name.
Plist actionList(const std::vector<Clip>& clips, const Source& actions);

/// Fails unless a list such as "1,2,2,3" stays within the frames.
void checkFrameOrder(const Source& order, int frameCount);

/// "<prefix>_001.png" for index 0.
std::string frameName(const std::string& prefix, size_t index);
/// Adds the frames "<prefix>_<clip>_001.png" and so on to a sheet.
void addFrames(Bakery& bakery, const std::string& sheet, const std::string& prefix, const Clip& clip,
               const std::vector<Image>& frames);

}  // namespace bake
