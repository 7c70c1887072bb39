// Turns a look, a list of words such as [crew, science, human, pale, long, red_hair], into a figure to render.
#pragma once

#include "tools/bake/core/Family.h"
#include "tools/bake/model/Renderer.h"

namespace bake {

/// A model with the tags and materials of one look.
struct Figure {
    Model model;
    RenderOptions options;
    Material soot;

    const Animation& animation(const std::string& name, const Where& where) const;
    /// A pose that is tagged "charred" shows every unlit surface as soot.
    Image draw(const Pose& pose, const Camera& camera) const;
};

/// The models in content/<family>/models and the words of wardrobe.yaml.
class Wardrobe {
public:
    Wardrobe(const Path& folder, const Palette& palette);

    /// Dresses a figure in `first`, then in the words of `look`.
    Figure dress(const Source& look, const std::vector<std::string>& first = {}) const;

private:
    void expand(const std::string& word, std::vector<std::string>& words) const;

    const Palette& palette_;
    Source words_;
    std::map<std::string, Source> models_;
};

}  // namespace bake
