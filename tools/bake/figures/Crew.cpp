/*
 * Bakes crew members as separate heads and bodies, which share one list of clips so that their
 * frames pair up by number. The run lists the pieces and writes an action list per gender, draws
 * the pieces in parallel, and then makes the pictures of whole figures and, if wanted, a preview.
 * Each parallel task dresses its own figure and writes to its own piece; the preview is put
 * together from the standing images left there, so it must come after.
 */
#include <algorithm>

#include "tools/bake/core/Parallel.h"
#include "tools/bake/figures/Figures.h"

namespace bake {
namespace {

constexpr const char* kHead = "head";
constexpr Box kStandingFigure{32, 14, 36, 62};  ///< The part of a frame that the line-up shows.
constexpr int kLineUpColumns = 14;

/// One head or one body of one gender.
struct Piece {
    bool isHead;
    std::string gender;
    Source::Entry look;
    Image standing{};
};

class CrewBaker {
public:
    CrewBaker(Bakery& bakery, const Wardrobe& wardrobe)
        : bakery_(bakery),
          wardrobe_(wardrobe),
          source_(bakery.load("crew.yaml")),
          clips_(readClips(source_["clips"])),
          headless_(readNames(source_["headless"])) {
        source_.allowKeys({"clips", "headless", "actions", "bodies", "heads", "pictures"});
    }

    void run() {
        std::vector<Piece> pieces;
        for (const auto& [gender, heads] : source_["heads"].entries()) {
            // Bodies go in before the heads of the same gender, since lineUp walks the list once
            // and needs a body ready for each head.
            for (const auto& body : source_["bodies"].entries()) pieces.push_back({false, gender, body});
            for (const auto& head : heads.entries()) pieces.push_back({true, gender, head});
            bakery_.plist("actions_crew_" + gender + ".plist", actionList(clips_, source_["actions"]));
        }
        parallelFor(pieces.size(), [&](size_t i) { pieces[i].isHead ? bakeHead(pieces[i]) : bakeBody(pieces[i]); });

        for (const auto& [name, look] : source_["pictures"].entries()) {
            // A one-frame clip made on the spot; its name lacks "_ne", so the figure faces
            // south-east.
            const Clip stand{"stand", {{"stand", 1, look.where()}}};
            bakery_.picture(name, stand.draw(wardrobe_.dress(look), true).front(), look.where());
        }
        if (bakery_.wantsContactSheets()) bakery_.preview("crew-line-up", lineUp(pieces));
    }

private:
    bool isHeadless(const Clip& clip) const { return std::count(headless_.begin(), headless_.end(), clip.name); }

    void deliver(Piece& piece, const Clip& clip, const std::vector<Image>& frames) {
        const std::string kind = piece.isHead ? "head" : "body";
        addFrames(bakery_, piece.isHead ? "crew_head_" + piece.gender : "crew_body",
                  "human_" + kind + "_" + piece.gender + "_" + piece.look.key, clip, frames);
        // Kept for lineUp alone; any other clip leaves the piece untouched.
        if (clip.name == "stand_se") piece.standing = frames.front();
    }

    /// The game draws the head over the body, so whatever of the body is in front of it is cut out of the head.
    void bakeHead(Piece& piece) {
        Figure figure = wardrobe_.dress(piece.look.value, {"crew", piece.gender});
        figure.options.only = {kHead};
        figure.options.maskByOthers = true;
        for (const Clip& clip : clips_) {
            // A headless clip still gets as many head frames as body frames, all empty, so the
            // numbering stays the same for both.
            const Image nothing(Camera{}.width, Camera{}.height);
            deliver(piece, clip, isHeadless(clip) ? std::vector(clip.frameCount(), nothing) : clip.draw(figure, false));
        }
    }

    void bakeBody(Piece& piece) {
        Figure figure = wardrobe_.dress(piece.look.value, {"crew", piece.gender, "human"});
        for (const Clip& clip : clips_) {
            // One entry leaves the head out of the body; none, for a headless clip, draws it as
            // part of the body, where bakeHead delivers empty frames. The figure is reused, so the
            // list is set anew for each clip.
            figure.options.without.assign(isHeadless(clip) ? 0 : 1, kHead);
            deliver(piece, clip, clip.draw(figure, true));
        }
    }

    /// Every head on one of its gender's bodies.
    static Image lineUp(const std::vector<Piece>& pieces) {
        const auto rows = static_cast<int>(pieces.size()) / kLineUpColumns;
        Image page(kLineUpColumns * kStandingFigure.w, rows * kStandingFigure.h);
        std::map<std::string, std::vector<const Image*>> bodies;
        int count = 0;
        for (const Piece& piece : pieces) {
            auto& wearable = bodies[piece.gender];
            if (!piece.isHead) {
                wearable.push_back(&piece.standing);
                continue;
            }
            // A copy, as the same body may be worn again: with 3 bodies, heads 0 to 3 take bodies
            // 0, 1, 2 and 0.
            Image whole = *wearable[count % wearable.size()];
            whole.draw(piece.standing, 0, 0);
            // Head 15 goes to column 1 of row 1, at x 36 and y 62.
            page.draw(whole.cropped(kStandingFigure), count % kLineUpColumns * kStandingFigure.w,
                      count / kLineUpColumns * kStandingFigure.h);
            ++count;
        }
        return page;
    }

    Bakery& bakery_;
    const Wardrobe& wardrobe_;
    Source source_;
    std::vector<Clip> clips_;
    std::vector<std::string> headless_;
};

}  // namespace

void bakeCrew(Bakery& bakery, const Wardrobe& wardrobe) {
    CrewBaker(bakery, wardrobe).run();
}

}  // namespace bake
