/*
 * Drives the game with no visible window. The constructor prepares folders, a seeded random
 * source, silent audio, an error log and, if asked, an offscreen surface; launch() then starts the
 * game. Game time moves on in step(), by a fixed kStep, and waits and gestures are built from it.
 * Points come in as window points with y up, and toFrame() turns them into frame pixels with y
 * down for the Director. To look at the screen, visible() lists the scene from back to front, and
 * the finders and dump() work on that list.
 */
#include "platform/headless/HeadlessHost.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "engine/render/Images.h"
#include "engine/render/Renderer.h"
#include "platform/GlWindow.h"
#include "platform/Native.h"

namespace halvane {

using namespace engine;

namespace {

// At one step each, the moves of a drag or pinch take 12 / 60 = 0.2 s of game time.
constexpr int kGestureSteps = 12;

std::string makeTemporaryDirectory() {
    std::string path = std::filesystem::temp_directory_path() / "halvane-XXXXXX";
    // mkdtemp() replaces the X's in the string itself, so `path` holds the real name afterwards.
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a temporary folder");
    return path;
}

/// `parent` is the parent's node-to-world transform, carried down so that each node's is one product rather than a
/// walk up to the scene: the tools look at the screen every frame.
void collectVisible(Node& node, const Transform& parent, const Rect& window, bool inButton,
                    std::vector<HeadlessHost::Visible>& found) {
    // A hidden node hides everything below it. Zero opacity, tested further down, leaves out just
    // the node itself, and its children are still visited.
    if (!node.isVisible()) return;
    const auto* label = dynamic_cast<const Label*>(&node);
    inButton = inButton || dynamic_cast<const MenuItem*>(&node);
    const Transform world = parent * node.nodeToParentTransform();

    const std::vector<Node*>& children = node.getChildrenInDrawOrder();
    auto child = children.begin();
    // Children with a negative z are drawn behind their parent, so they go into the list before it
    // and the others after it. That keeps the list back to front, which frontmost() relies on.
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child)
        collectVisible(**child, world, window, inButton, found);

    const auto* bar = dynamic_cast<const ProgressBar*>(&node);
    // A progress bar is listed under its sprite's picture, but with the bar's own box.
    const auto* sprite = bar ? bar->getSprite() : dynamic_cast<const Sprite*>(&node);
    const std::string text = label ? label->getString() : "";
    const std::string picture = sprite ? sprite->getPictureName() : "";
    if (node.getOpacity() > 0 && !(text.empty() && picture.empty())) {
        const Rect box = world.apply(Rect({}, node.getContentSize()));
        if (box.intersects(window)) found.push_back({&node, text, picture, box, inButton});
    }
    if (label) return;  // its letters are no pictures of their own
    for (; child != children.end(); ++child) collectVisible(**child, world, window, inButton, found);
}

std::optional<HeadlessHost::Visible> frontmost(const std::vector<HeadlessHost::Visible>& all,
                                               const std::function<bool(const HeadlessHost::Visible&)>& matches) {
    // Searches from the end, where the nodes drawn last stand.
    const auto found = std::find_if(all.rbegin(), all.rend(), matches);
    return found == all.rend() ? std::nullopt : std::optional(*found);
}

}  // namespace

// Being a type of its own, it can be declared in the header without GlWindow.h. The unique_ptr
// needs it complete where the host is destroyed, so the destructor is defined in this file too.
struct HeadlessHost::Surface : GlWindow {
    using GlWindow::GlWindow;
};

HeadlessHost::HeadlessHost(const Options& options) : options_(options) {
    std::vector<std::string> assets{bundledAssetsDirectory()};
    if (!options.assetsDirectory.empty()) assets.insert(assets.begin(), options.assetsDirectory);
    // One folder with assets is enough, so the caller's folder may hold just a few replacements.
    if (std::none_of(assets.begin(), assets.end(), holdsAssets)) throw std::runtime_error("no assets in " + assets[0]);
    setAssetDirectories(assets);

    if (options.render) {
        // The 1 overwrites a driver already set in the environment, so no real display is used.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Leaves SIGINT and SIGTERM alone; SDL would otherwise turn them into quit events, and
        // this host polls no events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        surface_ = std::make_unique<Surface>(options.width, options.height, SDL_WINDOW_HIDDEN);
        Renderer::install(makeGlesRenderer());
    }

    // temporaryDirectory_ is set only for a folder made here, so the destructor never deletes one
    // that the caller named.
    if (options.dataDirectory.empty()) options_.dataDirectory = temporaryDirectory_ = makeTemporaryDirectory();
    std::error_code ignored;  // a folder that cannot be made shows when the game saves, as it would for a player
    std::filesystem::create_directories(options_.dataDirectory, ignored);
    setWritablePath(options_.dataDirectory);

    setRandomSource(makeSeededRandomSource(options.seed));
    auto audio = std::make_unique<SilentAudio>();
    // The audio engine takes ownership below; audio_ is a plain pointer for looking at it and
    // lasts only as long as that object.
    audio_ = audio.get();
    AudioEngine::install(std::move(audio));
    Platform::install(this);
    // The sink holds `this`, so the destructor has to remove it. Errors are kept and printed
    // whatever `verbose` says.
    setLogSink([this](LogLevel level, std::string_view tag, std::string_view line) {
        if (level == LogLevel::Error) errors_.emplace_back(line);
        if (level == LogLevel::Error || options_.verbose) std::cerr << tag << ": " << line << '\n';
    });

    // The window is there before the launch, for tests of single pieces.
    Director::shared().setDesignResolutionSize({options.width, options.height});
}

// The sink stays until the game has shut down, so errors logged on the way out still land in
// errors_. The temporary folder goes last, when the game is done with it.
HeadlessHost::~HeadlessHost() {
    nativeShutDown();
    setLogSink(nullptr);
    Platform::install(nullptr);
    std::error_code ignored;
    if (!temporaryDirectory_.empty()) std::filesystem::remove_all(temporaryDirectory_, ignored);
}

void HeadlessHost::launch() {
    const Size window(options_.width, options_.height);
    const Size frame = options_.landscapeFrame ? landscapeFrameWithin(window) : window;
    nativeInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    // The game draws into the whole window from now on, its screens between bars where the shapes differ.
    Director::shared().setFrameSize(window);
    step();
}

void HeadlessHost::step() {
    nativeStep(kStep);
    // The count comes first in the condition because it must advance without a surface too: now()
    // is made from it. With an interval of 30, frames 30, 60 and so on are drawn. The interval
    // divides, so it must not be 0.
    if (++frames_ % options_.drawInterval == 0 && surface_) {
        Director::shared().draw();
        // What a window's swap does: without it the rasteriser keeps queueing frames, and the memory that they hold.
        glFinish();
    }
}

void HeadlessHost::wait(float seconds) {
    // Rounds to whole steps: 0.25 s is 15 of them, and anything under half a step is none.
    for (long frame = std::lround(seconds / kStep); frame > 0; --frame) step();
}

bool HeadlessHost::waitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first step and again after the last, so a time of 0 tests
    // it once without stepping.
    for (long frame = std::lround(seconds / kStep); !condition(); --frame) {
        if (frame <= 0) return false;
        step();
    }
    return true;
}

Point HeadlessHost::toFrame(Point window) const {
    // A window of another shape than the frame sits between bars. Before launch there may be a window but no frame
    // yet, and then the two are one.
    const Director& director = Director::shared();
    const Rect port = director.getViewport();
    const float width = director.getWinSize().width;
    if (port.size.width <= 0 || width <= 0) return {window.x, static_cast<float>(options_.height) - window.y};
    const float zoom = port.size.width / width;
    // The viewport's origin is at the bottom left and the frame's at the top left, hence the flip.
    // With a port 960 wide at (120, 0), a game 480 wide and a window 640 high, zoom is 2 and (100,
    // 200) becomes (320, 240).
    return {port.origin.x + window.x * zoom, static_cast<float>(options_.height) - (port.origin.y + window.y * zoom)};
}

void HeadlessHost::touch(TouchPhase phase, Point point, int finger) {
    Director::shared().handleTouches(phase, {{finger, toFrame(point)}});
}

void HeadlessHost::tap(Point point) {
    touch(TouchPhase::Began, point);
    // Lets the game run a frame with the finger down before it lifts.
    step();
    touch(TouchPhase::Ended, point);
    step();
}

void HeadlessHost::drag(Point from, Point to) {
    touch(TouchPhase::Began, from);
    step();
    for (int i = 1; i <= kGestureSteps; ++i) {
        // Measured from the start each time, so rounding errors do not add up along the way.
        touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / kGestureSteps));
        step();
    }
    touch(TouchPhase::Ended, to);
    step();
}

void HeadlessHost::pinch(float factor) {
    constexpr float kStartReach = 40;
    const Point center = Director::shared().getWinSize().center();
    const auto both = [&](TouchPhase phase, float spread) {
        const Point reach{kStartReach * spread, 0};
        Director::shared().handleTouches(phase, {{0, toFrame(center - reach)}, {1, toFrame(center + reach)}});
        step();
    };
    both(TouchPhase::Began, 1);
    for (int i = 1; i <= kGestureSteps; ++i) {
        // Spreads by equal ratios: for a factor of 4, the sixth of the twelve moves is at 2.
        both(TouchPhase::Moved, std::pow(factor, static_cast<float>(i) / kGestureSteps));
    }
    both(TouchPhase::Ended, factor);
}

bool HeadlessHost::key(int keyCode) {
    const bool handled = Director::shared().handleKeyDown(keyCode);
    step();
    return handled;
}

bool HeadlessHost::type(const std::string& text) {
    TextInputDelegate* box = TextInputDelegate::focused();
    if (!box) return false;
    box->replaceText(text);
    box->finishEntry();
    step();
    return true;
}

void HeadlessHost::background() {
    nativePause();
}

void HeadlessHost::foreground() {
    nativeResume();
    step();
}

void HeadlessHost::loseContext() {
    // Without a surface there is no context to renew, and only the repeated initialisation is
    // exercised.
    if (surface_) surface_->renewContext();
    nativeInit(options_.width, options_.height);
}

std::vector<HeadlessHost::Visible> HeadlessHost::visible() const {
    std::vector<Visible> found;
    Director& director = Director::shared();
    // With no scene running the list is empty. The entries point into the scene, so they must not
    // be used once their nodes are gone.
    if (Scene* scene = director.getRunningScene())
        collectVisible(*scene, {}, {{}, director.getWinSize()}, false, found);
    return found;
}

std::optional<HeadlessHost::Visible> HeadlessHost::findText(const std::string& text) const {
    const std::string wanted = lowercaseString(text);
    const std::vector<Visible> all = visible();
    // A full pass for the exact text comes first; otherwise a "Start again" in front would win
    // over a "Start" behind it.
    auto exact = frontmost(all, [&](const Visible& v) { return lowercaseString(v.text) == wanted; });
    if (exact) return exact;
    return frontmost(all, [&](const Visible& v) { return lowercaseString(v.text).find(wanted) != std::string::npos; });
}

std::optional<HeadlessHost::Visible> HeadlessHost::findPicture(const std::string& name) const {
    return frontmost(visible(), [&](const Visible& v) { return v.picture == name; });
}

std::string HeadlessHost::dump() const {
    std::string lines;
    for (const Visible& v : visible()) {
        // Pictures outside buttons are left out as mere decoration, and a line break in a label is
        // escaped to keep one line to an entry.
        if (v.text.empty() && !v.inButton) continue;
        std::string name = v.text.empty() ? v.picture : '"' + v.text + '"';
        replace(name, "\n", "\\n");
        // In frame pixels, as a screenshot shows them and as `tap X Y` takes them.
        const Point topLeft = toFrame({v.box.minX(), v.box.maxY()});
        const Point bottomRight = toFrame({v.box.maxX(), v.box.minY()});
        lines += formatText("%s %.0f %.0f %.0f %.0f\n", name, topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                            bottomRight.y - topLeft.y);
    }
    return lines;
}

Bitmap HeadlessHost::capture() {
    Director::shared().draw();
    Bitmap picture = Renderer::shared().readPixels({options_.width, options_.height});
    // Alpha is the fourth byte of each pixel. What drawing left there would make parts of a saved
    // picture see-through, so every pixel is made opaque.
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    return picture;
}

bool HeadlessHost::screenshot(const std::string& path) {
    return savePng(capture(), path);
}

}  // namespace halvane
