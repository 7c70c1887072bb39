/*
 * Resolves the words of a look into a figure and draws it. The constructor loads the vocabulary
 * and the models; dress expands the words into one ordered list, builds the model from those that
 * name a model file, and then applies each word's size and materials in the same order, so that a
 * later word wins. Every word also becomes a tag.
 */
#include "tools/bake/figures/Wardrobe.h"

#include <algorithm>

namespace bake {
namespace {

bool usesTag(const Model& model, const std::string& tag) {
    return std::any_of(model.parts.begin(), model.parts.end(), [&](const Part& part) {
        return std::count(part.when.begin(), part.when.end(), tag) ||
               std::count(part.unless.begin(), part.unless.end(), tag);
    });
}

}  // namespace

const Animation& Figure::animation(const std::string& name, const Where& where) const {
    const auto found = model.animations.find(name);
    if (found == model.animations.end()) throw Error(where, "this figure has no animation '" + name + "'");
    return found->second;
}

Image Figure::draw(const Pose& pose, const Camera& camera) const {
    if (!pose.tags.count("charred")) return render(model, pose, camera, options).image;
    // Works on a copy, so the figure can be drawn again uncharred. Glow is read from the model's
    // own material, even where the look has replaced it.
    RenderOptions charred = options;
    for (const auto& [name, material] : model.materials) {
        if (!material.glow) charred.materials[name] = soot;
    }
    return render(model, pose, camera, charred).image;
}

Wardrobe::Wardrobe(const Path& folder, const Palette& palette)
    : palette_(palette), words_(Source::load(folder / "wardrobe.yaml")) {
    for (const auto& entry : words_.entries()) entry.value.allowKeys({"with", "materials", "size"});
    for (const Path& file : filesIn(folder / "models", ".yaml")) {
        const Source model = models_[file.stem().string()] = Source::load(file);
        model.allowKeys({"materials", "joints", "parts", "poses", "animations"});
    }
}

void Wardrobe::expand(const std::string& word, std::vector<std::string>& words) const {
    // A word that is listed already is skipped, so repeating one from `first` in the look changes
    // nothing.
    if (std::count(words.begin(), words.end(), word)) return;
    // A word follows those that it brings along, so that it overrides them; listing it first stops a circle.
    words.push_back(word);
    for (const std::string& other : readNames(words_[word]["with"])) expand(other, words);
    // With A bringing B, the list goes from A to A, B, then to B, and ends as B, A.
    std::erase(words, word);
    words.push_back(word);
}

Figure Wardrobe::dress(const Source& look, const std::vector<std::string>& first) const {
    std::vector<std::string> words;
    for (const std::string& word : first) expand(word, words);
    for (const std::string& word : readNames(look)) expand(word, words);

    std::vector<Source> layers;
    for (const std::string& word : words) {
        if (models_.count(word)) layers.push_back(models_.at(word));
    }
    Figure figure;
    figure.model = Model::read(Source(), palette_, layers);
    figure.soot = {palette_.ramp("hair_black"), 1};
    figure.options.outline = palette_.color("ink");
    for (const std::string& word : words) {
        // This needs the finished model, since a word may be nothing but a tag that a part's
        // `when` or `unless` mentions.
        if (!models_.count(word) && !words_.has(word) && !usesTag(figure.model, word)) {
            look.fail("the word '" + word + "' means nothing to this figure");
        }
        figure.options.tags.insert(word);
        // Sizes multiply: words of 1.2 and 0.5 give 0.6, and a word without a size counts as 1.
        figure.options.placement *= Mat4(Mat3(static_cast<float>(words_[word]["size"].real(1))));
        for (const auto& [name, material] : readMaterials(words_[word]["materials"], palette_)) {
            figure.options.materials[name] = material;
        }
    }
    return figure;
}

}  // namespace bake
