/*
 * Turns recipes, trees of Source nodes, into pictures. The constructor sorts the files' icons and
 * parts into two maps; render then hands a recipe to a Cook, which either draws its steps on a
 * canvas of its own or starts from another named picture. Each step goes through one table to a
 * method that reads its options and draws, and a step that uses a part cooks it with a new Cook
 * one level deeper. Steps run in the order of the list and share the canvas and the current shift.
 * Colours are matched to the palette once, at the end.
 */
#include "tools/bake/ui/RecipeBook.h"

#include <fmt/format.h>

#include <algorithm>

#include <cmath>

#include "tools/bake/ui/Shapes.h"

namespace bake {
namespace {

// render starts at depth 0 and each nested part adds 1, so depth 16 still cooks and 17 fails.
// Without the limit a part that uses itself would recurse until the stack ran out.
constexpr int kMaxDepth = 16;
constexpr int kMaxSide = 2048;
constexpr int kDisabledTop = 3;  // the brightest step of steel on something disabled

Pixel readPixel(const Source& pair) {
    return pair ? Pixel{pair.at(0).integer(), pair.at(1).integer()} : Pixel{};
}

// Points are canvas coordinates, not relative to the step's box; only the given shift is added.
std::vector<Pixel> readPoints(const Source& list, Pixel shift) {
    if (list.items().size() < 2) list.fail("expected at least two points");
    std::vector<Pixel> points;
    for (const Source& pair : list.items())
        points.push_back({readPixel(pair).x + shift.x, readPixel(pair).y + shift.y});
    return points;
}

}  // namespace

/// The work on one picture: its canvas, and the steps that draw on it.
class RecipeBook::Cook {
public:
    Cook(const RecipeBook& book, State state, int depth)
        : book_(book), palette_(book.palette_), state_(state), depth_(depth) {}

    Image run(const Source& recipe) {
        if (depth_ > kMaxDepth) recipe.fail("a part uses itself");
        // The borrowed picture is cooked in the same state, so a variant of a button still sinks
        // or lights up. A part comes with its own touches already applied, and this recipe's go on
        // top.
        if (recipe.has("like")) return finish(named(recipe["like"], recipe["with"], state_), recipe);
        const Pixel size{recipe["size"].at(0).integer(), recipe["size"].at(1).integer()};
        if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kMaxSide) recipe["size"].fail("no such size");
        canvas_ = Image(size.x, size.y);
        for (const Source& step : recipe["draw"].items()) repeat(step);
        return finish(std::move(canvas_), recipe);
    }

private:
    struct Step {
        void (Cook::*draw)(const Source& step, const Source& value);
        std::vector<std::string_view> options;
    };

    static const std::map<std::string, Step>& steps() {
        static const std::vector<std::string_view> pasting{"at",   "shift", "scale",   "flip",  "turn",  "outline",
                                                           "tint", "with",  "opacity", "color", "shadow"};
        static const std::map<std::string, Step> table{
            {"fill", {&Cook::fill, {"cut"}}},
            {"frame", {&Cook::frame, {}}},
            {"erase", {&Cook::erase, {}}},
            {"ellipse", {&Cook::ellipse, {}}},
            {"line", {&Cook::line, {"points"}}},
            {"polygon", {&Cook::polygon, {"points"}}},
            {"panel", {&Cook::panel, {"cut", "face"}}},
            {"button", {&Cook::button, {"cut", "face"}}},
            {"well", {&Cook::well, {"cut", "face"}}},
            {"bar", {&Cook::bar, {}}},
            {"rays", {&Cook::rays, {"count", "phase"}}},
            {"stars", {&Cook::stars, {"count", "seed"}}},
            {"ring", {&Cook::ring, {"dash"}}},
            {"globe", {&Cook::globe, {"top"}}},
            {"clouds", {&Cook::clouds, {"top", "grain", "arms", "seed"}}},
            {"use", {&Cook::use, pasting}},
            {"text", {&Cook::text, pasting}},
        };
        return table;
    }

    /// A step's first key says what it draws.
    void repeat(const Source& step) {
        if (step.entries().empty()) step.fail("an empty step");
        const Source::Entry& first = step.entries().front();
        const auto found = steps().find(first.key);
        if (found == steps().end()) step.fail(fmt::format("there is no step \"{}\"", first.key));
        std::vector<std::string_view> keys = found->second.options;
        keys.insert(keys.end(), {first.key, "box", "inset", "times", "every"});
        step.allowKeys(keys);

        const Pixel every = readPixel(step["every"]);
        // With `every` [4, 0] and `times` 3 the copies are shifted by 0, 4 and 8 pixels; `times` 0
        // draws nothing. The shift has to be set before the draw, because box and the steps that
        // read points add it in.
        for (int i = 0; i < step["times"].integer(1); ++i) {
            shift_ = {every.x * i, every.y * i + sunk_};
            (this->*found->second.draw)(step, first.value);
        }
    }

    /// A negative x or y counts from the far edge; a width or height of 0 or less stops that far short of it.
    Box box(const Source& step) const {
        Box box = canvas_.box();
        if (const Source given = step["box"]) {
            box = {given.at(0).integer(), given.at(1).integer(), given.at(2).integer(), given.at(3).integer()};
            // The corner is settled before the size, which is measured from it: on a canvas 100
            // wide, x -30 becomes 70, and then a width of 0 becomes 30 and one of -4 becomes 26.
            if (box.x < 0) box.x += canvas_.width();
            if (box.y < 0) box.y += canvas_.height();
            if (box.w <= 0) box.w += canvas_.width() - box.x;
            if (box.h <= 0) box.h += canvas_.height() - box.y;
        }
        return Box{box.x + shift_.x, box.y + shift_.y, box.w, box.h}.inset(step["inset"].integer(0));
    }

    /// A colour, or a dithered gradient between two steps of a ramp over the box.
    Paint paint(const Source& source, Box box) const {
        if (source.isScalar()) return palette_.color(source);
        source.allowKeys({"ramp", "from", "to", "along"});
        const Ramp& ramp = palette_.ramp(source["ramp"]);
        const double from = source["from"].real(), to = source["to"].real();
        const std::string along = source["along"].text("y");
        if (along != "x" && along != "y" && along != "radius") source["along"].fail("expected x, y or radius");
        // The paint outlives this call, so it copies the box and the numbers; the ramp is held by
        // reference and must stay alive in the palette.
        return [=, &ramp](int x, int y) {
            const double u = (x + 0.5 - box.x) / box.w, v = (y + 0.5 - box.y) / box.h;
            const double t = along == "x" ? u : along == "y" ? v : std::min(1.0, 2 * std::hypot(u - 0.5, v - 0.5));
            // `from` and `to` are step numbers, and dither takes a share of the whole ramp:
            // halfway from 1 to 3 in a ramp of five is 2 / 4 = 0.5. The max keeps a ramp of one
            // step from dividing by zero.
            return ramp.dither(float((from + (to - from) * t) / std::max(ramp.size() - 1, 1)), x, y);
        };
    }

    // `face`, `cut` and `lip` come from the caller; a step's own `face` and `cut` override the
    // first two. The outline turns white only for a lit button, as the other callers pass a lip of
    // 0.
    PanelStyle style(const Source& step, const Source& ramp, const Paint& face, int cut, int lip) const {
        return {palette_.ramp(ramp), palette_.color(state_ == State::kLit && lip > 0 ? "white" : "ink"),
                step.has("face") ? paint(step["face"], box(step)) : face, step["cut"].integer(cut), lip};
    }

    void fill(const Source& step, const Source& value) {
        fillCut(canvas_, box(step), step["cut"].integer(0), paint(value, box(step)));
    }
    void frame(const Source& step, const Source& value) { canvas_.frame(box(step), paint(value, box(step))); }
    void erase(const Source& step, const Source&) { canvas_.erase(box(step)); }
    void ellipse(const Source& step, const Source& value) { canvas_.ellipse(box(step), paint(value, box(step))); }
    void bar(const Source& step, const Source& value) { drawBar(canvas_, box(step), palette_.ramp(value)); }

    void line(const Source& step, const Source& value) {
        const std::vector<Pixel> points = readPoints(step["points"], shift_);
        for (size_t i = 1; i < points.size(); ++i) canvas_.line(points[i - 1], points[i], paint(value, box(step)));
    }

    void polygon(const Source& step, const Source& value) {
        canvas_.polygon(readPoints(step["points"], shift_), paint(value, box(step)));
    }

    void panel(const Source& step, const Source& value) {
        drawPanel(canvas_, box(step), style(step, value, palette_.ramp(value)[1], 2, 0), false);
    }

    void well(const Source& step, const Source& value) {
        drawWell(canvas_, box(step), style(step, value, palette_.color("navy.0"), 1, 0));
    }

    /// Whatever is drawn after a pressed button sinks with it.
    void button(const Source& step, const Source& value) {
        constexpr int kLip = 1;
        const bool pressed = state_ == State::kPressed;
        const Ramp& ramp = palette_.ramp(value);
        const Box area = box(step);
        // In an area 20 high at y 0 this is 12: the rows above take the plain step, the rows below
        // one darker, and row 12 alternates between the two by pixel.
        const int shadeFrom = area.y + area.h * 3 / 5;
        const Paint face = [&](int x, int y) {
            const bool shaded = y > shadeFrom || (y == shadeFrom && (x & 1));
            return ramp[2 + pressed - shaded];
        };
        drawPanel(canvas_, area, style(step, value, face, 2, kLip), pressed);
        if (pressed) sunk_ = kLip;
    }

    void rays(const Source& step, const Source& value) {
        const Source phase = step["phase"];
        const double turned = phase ? phase.at(0).real() / phase.at(1).real() : 0;
        drawRays(canvas_, box(step), step["count"].integer(), turned, paint(value, box(step)));
    }

    void stars(const Source& step, const Source& value) {
        drawStars(canvas_, box(step), step["count"].integer(), step["seed"].integer(1), palette_.ramp(value));
    }

    void ring(const Source& step, const Source& value) {
        drawRing(canvas_, box(step), step["dash"].integer(0), paint(value, box(step)));
    }

    void globe(const Source& step, const Source& value) {
        drawGlobe(canvas_, box(step), palette_.ramp(value), step["top"].integer());
    }

    void clouds(const Source& step, const Source& value) {
        constexpr int kDefaultGrain = 14;
        drawClouds(canvas_, box(step), palette_.ramp(value),
                   {step["top"].integer(), std::max(step["grain"].integer(kDefaultGrain), 1), step["arms"].integer(0),
                    unsigned(step["seed"].integer(1))});
    }

    // A part inside a pressed or lit picture is cooked as normal; it follows a pressed button only
    // by sinking with it.
    void use(const Source& step, const Source& value) { paste(step, named(value, step["with"], State::kNormal)); }

    void text(const Source& step, const Source& value) {
        paste(step, book_.typeface_.render(value, palette_.color("white")));
    }

    // Icons are looked up first and come back as they are: the values and the state matter only to
    // parts. The constructor keeps the two sets of names apart, so the order hides nothing.
    Image named(const Source& name, const Source& values, State state) const {
        if (const auto icon = book_.icons_.find(name.text()); icon != book_.icons_.end()) return icon->second;
        const auto part = book_.parts_.find(name.text());
        if (part == book_.parts_.end()) name.fail(fmt::format("there is no icon or part \"{}\"", name.text()));
        return Cook(book_, state, depth_ + 1).run(part->second.filledIn(values));
    }

    /// In the middle of the step's box, unless `at` gives the top left corner.
    void paste(const Source& step, Image picture) {
        // Finished first, since scale, turn and outline change the size that the centring below
        // needs.
        picture = finish(std::move(picture), step);
        const Box area = box(step);
        Pixel at{area.x + (area.w - picture.width()) / 2, area.y + (area.h - picture.height()) / 2};
        if (step.has("at")) at = {area.x + readPixel(step["at"]).x, area.y + readPixel(step["at"]).y};
        const Pixel shift = readPixel(step["shift"]);
        if (step.has("shadow")) {
            Image shadow = picture;
            shadow.recolor([color = palette_.color(step["shadow"])](Color) { return color; });
            // Drops by one pixel of the unscaled picture and is drawn first, so that the picture
            // covers it.
            canvas_.draw(shadow, at.x + shift.x, at.y + shift.y + step["scale"].integer(1));
        }
        canvas_.draw(picture, at.x + shift.x, at.y + shift.y);
    }

    /// The touches that both a whole picture and a pasted one may ask for.
    Image finish(Image image, const Source& options) const {
        if (options.has("color")) image.recolor([color = palette_.color(options["color"])](Color) { return color; });
        if (options.has("tint")) tint(image, palette_.ramp(options["tint"]), palette_.ramp(options["tint"]).size() - 1);
        if (const Source flip = options["flip"]) {
            if (flip.text() != "x" && flip.text() != "y") flip.fail("expected x or y");
            image = flip.text() == "x" ? image.flippedX() : image.flippedY();
        }
        for (int turn = options["turn"].integer(0) & 3; turn > 0; --turn) image = image.turned();
        if (options.has("outline")) {
            image = image.padded(1);
            image.outline(palette_.color(options["outline"]));
        }
        const int opacity = options["opacity"].integer(15);
        image.recolor([opacity](Color color) { return color.withAlpha(color.a * opacity / 15); });
        const int scale = options["scale"].integer(1);
        // A picture 100 pixels wide allows a scale of up to 2048 / 100 = 20. The 1 avoids dividing
        // by zero on an empty picture.
        if (scale < 1 || scale > kMaxSide / std::max({image.width(), image.height(), 1})) options.fail("no such scale");
        return image.scaled(scale);
    }

    const RecipeBook& book_;
    const Palette& palette_;
    State state_;
    int depth_;
    Image canvas_;
    Pixel shift_;
    // Set by a pressed button and never reset, so it holds for all later steps of this Cook; a
    // nested part starts again at 0.
    int sunk_ = 0;
};

RecipeBook::RecipeBook(const Palette& palette, const Typeface& typeface, const std::vector<Source>& files)
    : palette_(palette), typeface_(typeface) {
    // Icons and parts share one set of names because named looks among the icons first and would
    // never reach a part of the same name.
    const auto claim = [this](const std::string& name, const Source& source) {
        if (icons_.contains(name) || parts_.contains(name)) source.fail(fmt::format("\"{}\" is defined twice", name));
    };
    Legend shared;
    // A pass of its own, so that an icon can use a shared legend from a file further down the
    // list. Each legend builds on the ones before it.
    for (const Source& file : files) shared = readLegend(file["sharedLegend"], palette, shared);
    for (const Source& file : files) {
        const Legend legend = readLegend(file["legend"], palette, shared);
        for (const auto& [name, grid] : file["icons"].entries()) {
            claim(name, grid);
            icons_[name] = readGrid(grid, legend);
        }
        for (const auto& [name, recipe] : file["parts"].entries()) {
            claim(name, recipe);
            recipe.allowKeys({"size", "draw", "like", "with", "scale", "flip", "turn", "outline", "tint", "opacity"});
            // Stored uncooked: a part needs the values and state of whoever uses it, so mistakes
            // in its steps show up only when it is drawn.
            parts_[name] = recipe;
        }
    }
}

RecipeBook::State RecipeBook::readState(const Source& name) {
    static const std::map<std::string, State> states{
        {"normal", State::kNormal}, {"pressed", State::kPressed}, {"lit", State::kLit}, {"disabled", State::kDisabled}};
    const auto found = states.find(name.text());
    if (found == states.end()) name.fail("a state is normal, pressed, lit or disabled");
    return found->second;
}

Image RecipeBook::render(const Source& recipe, State state) const {
    Image image = Cook(*this, state, 0).run(recipe);
    // Nothing in Cook treats a disabled picture specially; it is drawn as normal and then tinted
    // as a whole, with its parts and text.
    if (state == State::kDisabled) tint(image, palette_.ramp("steel"), kDisabledTop);
    // Translucent strokes mix colours that the palette lacks.
    image.recolor([this](Color color) { return palette_.nearest(color); });
    return image;
}

}  // namespace bake
