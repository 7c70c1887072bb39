/// Runs the real game without a window, at a fixed step and as fast as it can, and acts on it only as a player does.
/// The game's singletons live for the process, so there is one host to a process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/SilentAudio.h"

namespace halvane {

class HeadlessHost : public engine::Platform {
public:
    static constexpr float kStep = 1.0f / 60;

    struct Options {
        int width = 960;
        int height = 640;
        std::uint32_t seed = 1;
        bool render = false;
        unsigned drawInterval = 30;   // frames between draws; a capture always draws
        bool verbose = false;         // print the debug log too
        std::string dataDirectory;    // a fresh temporary one when empty
        std::string assetsDirectory;  // searched before the baked assets
        /// A window taller than wide hands the game a landscape frame between bars, as the desktop window does.
        /// Without it the game gets the whole window as its frame, as on a phone.
        bool landscapeFrame = false;
    };

    /// A label, picture or button that a player can see. The box is in window points, y up.
    struct Visible {
        engine::Node* node = nullptr;
        std::string text;     // of a label
        std::string picture;  // of a sprite
        engine::Rect box;
        bool inButton = false;
    };

    /// Sets up files, chance, drawing and sound. Throws std::runtime_error when it cannot.
    explicit HeadlessHost(const Options& options);
    ~HeadlessHost() override;

    /// Starts the game through the native initialisation.
    void launch();
    void step();
    void wait(float seconds);
    /// Steps until the condition holds; false when it has not within the time.
    bool waitUntil(const std::function<bool()>& condition, float seconds = 10);
    /// Seconds of game time since the start.
    double now() const { return static_cast<double>(frames_) * kStep; }

    // Points are window points, y up, as nodes have them. Each gesture takes a few frames.
    void touch(engine::TouchPhase phase, engine::Point point, int finger = 0);
    void tap(engine::Point point);
    void tap(const engine::Node* node) { tap(node->worldBoundingBox().center()); }
    void drag(engine::Point from, engine::Point to);
    void pinch(float factor);
    bool key(int keyCode);
    /// Replaces the open text box's text and ends the entry; false when none is open.
    bool type(const std::string& text);
    void background();
    void foreground();
    void loseContext();

    /// Back to front.
    std::vector<Visible> visible() const;
    /// The frontmost label that contains the text, in any case; one that is exactly the text comes first.
    std::optional<Visible> findText(const std::string& text) const;
    std::optional<Visible> findPicture(const std::string& name) const;
    /// One line for each visible label and button.
    std::string dump() const;
    /// Both need a host that renders.
    engine::Bitmap capture();
    bool screenshot(const std::string& path);

    engine::SilentAudio& audio() { return *audio_; }
    /// Every error that was logged: missing assets and failed bindings among them.
    const std::vector<std::string>& errors() const { return errors_; }
    bool hasTerminated() const { return terminated_; }
    void terminateProcess() override { terminated_ = true; }

private:
    struct Surface;
    engine::Point toFrame(engine::Point window) const;

    Options options_;
    std::unique_ptr<Surface> surface_;
    std::string temporaryDirectory_;
    engine::SilentAudio* audio_ = nullptr;
    std::vector<std::string> errors_;
    std::uint64_t frames_ = 0;
    bool terminated_ = false;
};

}  // namespace halvane
