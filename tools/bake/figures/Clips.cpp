/*
 * Turns the clips and actions of a content file into frames and play lists. readClips expands each
 * "*" name into one clip per facing, Clip::draw poses a figure through the clip's runs and renders
 * one image per pose, and addFrames files those images under numbered names. actionList works from
 * the same clips but needs no images: it refers to frames by numbers that start at 1, as frameName
 * does, so both must keep counting alike.
 */
#include "tools/bake/figures/Clips.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace bake {
namespace {

constexpr const char* kFacings[] = {"ne", "se"};
// The map's diagonals are at 45 and 135 degrees; a figure cheats a little towards the viewer to show its front.
constexpr float kYawFromTheFront = 37;
constexpr float kYawFromBehind = 135;
constexpr float kFillLight = 0.2f;
// The box is 20 wide from x 40, so it is centred on x 50, the middle of a 100 pixel frame.
constexpr Box kShadow{40, 66, 20, 9};
constexpr int kShadowAlpha = 0x55;

// "walk_*" with "ne" gives "walk_ne"; a name without a final "*" comes back as it is, whatever the
// suffix.
std::string facing(const std::string& name, const char* suffix) {
    return name.ends_with('*') ? name.substr(0, name.size() - 1) + suffix : name;
}

/// Calls `visit` with each facing that the name stands for: both, or just once when it has no "*".
template <typename Visit>
void forEachFacing(const std::string& name, Visit visit) {
    for (const char* suffix : kFacings) {
        visit(suffix);
        if (!name.ends_with('*')) return;
    }
}

Plist action(const std::string& name, const std::string& clip, const std::string& frames) {
    return Plist::dict({{"name", name}, {"format", clip}, {"frames", frames}});
}

void checkFrames(const std::vector<Clip>& clips, const std::string& name, const Source& frames) {
    const auto clip = std::find_if(clips.begin(), clips.end(), [&](const Clip& other) { return other.name == name; });
    // fail must not return here: the iterator is dereferenced right after it.
    if (clip == clips.end()) frames.fail("no clip is named '" + name + "'");
    checkFrameOrder(frames, clip->frameCount());
}

}  // namespace

int Clip::frameCount() const {
    int count = 0;
    for (const Run& run : runs) count += run.frames;
    return count;
}

std::vector<Pose> Clip::poses(const Figure& figure) const {
    std::vector<Pose> poses;
    for (const Run& run : runs) {
        const Animation& animation = figure.animation(run.animation, run.where);
        // i starts again at 0 for each run, so a clip of kneel 3 and weld 4 takes frames 0 to 2 of
        // one animation, then 0 to 3 of the other.
        for (int i = 0; i < run.frames; ++i) poses.push_back(animation.frame(i, run.frames));
    }
    return poses;
}

std::vector<Image> Clip::draw(const Figure& figure, bool withShadow) const {
    Camera camera;
    camera.yaw = name.ends_with("_ne") ? kYawFromBehind : kYawFromTheFront;
    camera.fill = kFillLight;
    std::vector<Image> frames;
    for (const Pose& pose : poses(figure)) {
        Image frame = figure.draw(pose, camera);
        // The shadow has to lie under the figure, so it goes onto an empty image first and the
        // frame is drawn over it. A pose tagged "down" gets none.
        if (withShadow && !pose.tags.count("down")) {
            Image grounded(frame.width(), frame.height());
            grounded.ellipse(kShadow, figure.options.outline.withAlpha(kShadowAlpha));
            grounded.draw(frame, 0, 0);
            frame = std::move(grounded);
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<Clip> readClips(const Source& source) {
    std::vector<Clip> clips;
    for (const Source::Entry& entry : source.entries()) {
        std::vector<Clip::Run> runs;
        for (const auto& [animation, frames] : entry.value.entries()) {
            if (frames.integer() < 1) frames.fail("a run has at least one frame");
            runs.push_back({animation, frames.integer(), frames.where()});
        }
        forEachFacing(entry.key, [&](const char* suffix) { clips.push_back({facing(entry.key, suffix), runs}); });
    }
    return clips;
}

Plist actionList(const std::vector<Clip>& clips, const Source& actions) {
    Plist list = Plist::array();
    std::set<std::string> named;
    for (const Source::Entry& entry : actions.entries()) {
        forEachFacing(entry.key, [&](const char* suffix) {
            // An action without "*" is visited once, with "ne", so a "*" in its clip's name then
            // means north-east only.
            const std::string name = facing(entry.key, suffix), clip = facing(entry.value.at(0).text(), suffix);
            checkFrames(clips, clip, entry.value.at(1));
            list.add(action(name, clip, entry.value.at(1).text()));
            named.insert(name);
        });
    }
    for (const Clip& clip : clips) {
        if (named.count(clip.name)) continue;
        // A clip of 4 frames gives "1,2,3,4".
        std::string frames = "1";
        for (int frame = 2; frame <= clip.frameCount(); ++frame) frames += fmt::format(",{}", frame);
        list.add(action(clip.name, clip.name, frames));
    }
    return Plist::dict({{"actions", list}});
}

void checkFrameOrder(const Source& order, int frameCount) {
    for (const std::string& number : split(order.text(), ',')) {
        // atoi gives 0 for text that is no number, so that fails as well.
        const int frame = std::atoi(number.c_str());
        if (frame < 1 || frame > frameCount) order.fail("there is no frame " + number);
    }
}

std::string frameName(const std::string& prefix, size_t index) {
    return fmt::format("{}_{:03}.png", prefix, index + 1);
}

void addFrames(Bakery& bakery, const std::string& sheet, const std::string& prefix, const Clip& clip,
               const std::vector<Image>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) bakery.frame(sheet, frameName(prefix + "_" + clip.name, i), frames[i]);
}

}  // namespace bake
