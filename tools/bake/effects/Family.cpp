// Fire, shots, markers and the like, with their entries in animations.plist, and the pieces of the mini-games.

#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include "tools/bake/core/Parallel.h"
#include "tools/bake/effects/Layers.h"

namespace bake {
namespace {

// Pixels along either side of a canvas, checked before "scale" is applied.
constexpr int kMaxSide = 1024;

// One Studio serves every job of bakeEffects, and jobs may run at once. It holds only references
// and paints each frame on a canvas local to the call, so a new member that changes during a bake
// would be shared between jobs.
class Studio {
public:
    Studio(Bakery& bakery, const RecipeBook& recipes) : bakery_(bakery), recipes_(recipes) {}

    // The picture is taken at time 0 without looping, so a layer whose "during" starts later does
    // not show. The name is passed on as written, while bakeEffect appends a number and ".png".
    void bakeStill(const Source& still) const {
        still.allowKeys({"name", "for", "sheet", "size", "origin", "scale", "layers"});
        deliver(still, still["name"].text(), paint(still, 0, false));
    }

    void bakeEffect(const Source& effect) const {
        effect.allowKeys({"name", "for", "sheet", "size", "origin", "scale", "layers", "frames", "first", "delay",
                          "loop", "repeat", "reversed"});
        const int count = effect["frames"].integer();
        if (count < 1) effect["frames"].fail("an effect needs at least one frame");
        const bool loops = effect["loop"].flag(false);

        std::vector<int> numbers;
        // Four looping frames fall at 0, 0.25, 0.5 and 0.75; time 1 is left out because it would
        // repeat time 0. Played once, they fall at 0.125 to 0.875.
        for (int i = 0; i < count; ++i) {
            // What plays once is caught in mid-frame, so that neither its first frame nor its last is empty.
            const Image frame = paint(effect, (float(i) + (loops ? 0 : 0.5f)) / float(count), loops);
            // "first" shifts the numbering and not the time: three frames from 5 are named _05 to
            // _07.
            numbers.push_back(effect["first"].integer(0) + i);
            deliver(effect, fmt::format("{}_{:02}.png", effect["name"].text(), numbers.back()), frame);
        }
        addAnimation(effect, effect["name"].text(), numbers);
        // The same pictures are listed backwards under a second name, and nothing is painted
        // again.
        if (effect.has("reversed")) addAnimation(effect, effect["reversed"].text(), {numbers.rbegin(), numbers.rend()});
    }

private:
    Image paint(const Source& effect, float time, bool loops) const {
        const Vec2 size = readPair(effect["size"]);
        // A missing size reads as 0 by 0 and is refused here too.
        if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kMaxSide) effect["size"].fail("no such size");
        Image canvas(int(size.x), int(size.y));
        const Moment moment{bakery_.palette(), recipes_, readPair(effect["origin"], size / 2.0f), time, loops};
        for (const Source& layer : effect["layers"].items()) paintLayer(canvas, layer, moment);
        // Scaling comes last, so sizes, origins and layer offsets are all in unscaled pixels.
        return canvas.scaled(effect["scale"].integer(1));
    }

    void deliver(const Source& effect, const std::string& name, const Image& image) const {
        bakery_.sharedFrame(effect["sheet"].text("fx"), name, image, effect.where());
    }

    void addAnimation(const Source& effect, const std::string& name, const std::vector<int>& numbers) const {
        std::string frames;
        for (int round = 0; round < effect["repeat"].integer(1); ++round) {
            for (const int number : numbers) frames += (frames.empty() ? "" : ",") + std::to_string(number);
        }
        // The format keeps the effect's own name even when `name` is the reversed one, because the
        // frames were delivered under it.
        const Plist entry = Plist::dict({{"name", name},
                                         {"format", effect["name"].text() + "_%02d.png"},
                                         {"frames", frames},
                                         {"delay", effect["delay"].real()}});
        bakery_.sharedEntry("animations.plist", "animations", name, entry, effect.where());
    }

    Bakery& bakery_;
    const RecipeBook& recipes_;
};

void bakeEffects(Bakery& bakery) {
    const auto shared = [&](const char* file) { return Source::load(bakery.contentRoot() / file); };
    const Typeface typeface(shared("fonts/glyphs.yaml"));
    const std::vector<Source> files = bakery.loadAll();
    std::vector<Source> recipeFiles{shared("ui/icons.yaml"), shared("ui/parts.yaml")};
    recipeFiles.insert(recipeFiles.end(), files.begin(), files.end());
    // The book needs the shared recipes and those of each effects file, so it is built before any
    // job can paint a stamp.
    const RecipeBook recipes(bakery.palette(), typeface, recipeFiles);
    const Studio studio(bakery, recipes);

    std::vector<std::function<void()>> jobs;
    for (const Source& file : files) {
        file.allowKeys({"anchors", "icons", "parts", "effects", "stills"});
        for (const Source& effect : file["effects"].items()) {
            // Each job keeps its own copy of `one`, since the list from instances() is gone by the
            // time the jobs run.
            for (const Source& one : effect.instances()) jobs.emplace_back([&studio, one] { studio.bakeEffect(one); });
        }
        for (const Source& still : file["stills"].items()) {
            for (const Source& one : still.instances()) jobs.emplace_back([&studio, one] { studio.bakeStill(one); });
        }
    }
    parallelFor(jobs.size(), [&](size_t i) { jobs[i](); });
}

const Family kEffects("effects", bakeEffects);

}  // namespace
}  // namespace bake
