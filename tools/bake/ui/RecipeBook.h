// Draws interface pictures from recipes. docs/content.md describes the language.
#pragma once

#include "tools/bake/core/Grid.h"
#include "tools/bake/fonts/Typeface.h"

namespace bake {

class RecipeBook {
public:
    enum class State { kNormal, kPressed, kLit, kDisabled };

    /// Collects the legend, icons and parts of all the files, which share one set of names.
    RecipeBook(const Palette& palette, const Typeface& typeface, const std::vector<Source>& files);

    static State readState(const Source& name);
    Image render(const Source& recipe, State state = State::kNormal) const;

private:
    class Cook;

    const Palette& palette_;
    const Typeface& typeface_;
    std::map<std::string, Image> icons_;
    std::map<std::string, Source> parts_;
};

}  // namespace bake
