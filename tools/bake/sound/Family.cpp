// Every sound: the recipes of effects/ become NAME.ogg, and each score of music/ becomes NAME.mp3.
#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include "tools/bake/core/Parallel.h"
#include "tools/bake/sound/Effect.h"
#include "tools/bake/sound/Encoder.h"
#include "tools/bake/sound/Score.h"

namespace bake::sound {
namespace {

void bakeTrack(Bakery& bakery, const Path& file, const Instruments& instruments) {
    const Source score = Source::load(file);
    const Stereo music = perform(score, instruments);
    bakery.file(file.stem().string() + ".mp3", encode("mp3", {music.left, music.right}, score.where()), score.where());
}

void bakeEffect(Bakery& bakery, const std::string& name, const Source& recipe, const Instruments& instruments) {
    const Samples samples = makeEffect(recipe, instruments);
    for (const std::string& format : split(recipe["formats"].text("ogg"), ' ')) {
        bakery.file(fmt::format("{}.{}", name, format), encode(format, {samples}, recipe.where()), recipe.where());
    }
}

void bakeSound(Bakery& bakery) {
    const Instruments instruments(bakery.load("instruments.yaml"));
    const std::vector<Path> scores = filesIn(bakery.folder() / "music", ".yaml");
    std::vector<Source::Entry> effects;
    for (const Source& file : bakery.loadAll("effects")) {
        effects.insert(effects.end(), file.entries().begin(), file.entries().end());
    }
    // The long jobs go first, so that the short ones fill the gaps at the end.
    parallelFor(scores.size() + effects.size(), [&](size_t job) {
        if (job < scores.size()) return bakeTrack(bakery, scores[job], instruments);
        const Source::Entry& effect = effects[job - scores.size()];
        bakeEffect(bakery, effect.key, effect.value, instruments);
    });
}

const Family kSound("sound", bakeSound);

}  // namespace
}  // namespace bake::sound
