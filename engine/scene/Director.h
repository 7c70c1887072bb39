/// Runs the frames: the stack of scenes, the fade between them, and the mapping of the window onto the screen.
#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Layer.h"

namespace engine {

class Director {
public:
    static Director& shared();

    // The view. The frame is the host's drawing surface in pixels; the window is the design area in points,
    // shown whole inside the frame, letterboxed if need be.
    bool hasView() const { return frameSize_.width > 0; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size getWinSize() const { return winSize_; }
    void setDesignResolutionSize(Size points) { winSize_ = points; }
    /// Texels to a point. Every host draws one to one.
    float getContentScaleFactor() const { return 1; }
    /// Where the window lies in the frame, in pixels.
    Rect getViewport() const;
    /// From frame pixels (origin top left) to window points (origin bottom left).
    Point convertToWindow(Point framePixel) const;
    void setDepthTest(bool enabled) { depthTest_ = enabled; }
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }

    // Scenes. Every change takes effect between frames.
    Scene* getRunningScene() const { return running_; }
    std::size_t getSceneCount() const { return stack_.size(); }
    void runWithScene(Scene* scene) { pushScene(scene); }
    void pushScene(Scene* scene);
    /// The only scene is never popped.
    void popScene();
    /// Replaces the top scene; those beneath stay.
    void replaceScene(Scene* scene);
    /// Drops the whole stack for this scene, through a fade to black and back that lasts `fadeSeconds` in all.
    /// The old scene stands still while it fades out, and the new one enters the stage in the dark.
    void switchToScene(Scene* scene, float fadeSeconds);
    /// A fade runs or a change of scene waits; no touch or key is delivered.
    bool isChangingScene() const;

    // Frames.
    void stopAnimation();
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Lets `dt` seconds pass, applies changes of scene and destroys what nobody holds.
    void step(float dt);
    void draw();
    const DrawList& getDrawList() const { return drawList_; }
    /// Takes every scene off the stage, before the host shuts down.
    void end();

    // Input from the host, in frame pixels.
    void handleTouches(TouchPhase phase, std::vector<Finger> fingers);
    bool handleKeyDown(int keyCode);

private:
    struct Fade {
        float duration = 0;
        float elapsed = 0;
        bool isActive() const { return elapsed < duration; }
        bool isDarkening() const { return elapsed < duration / 2; }
    };
    void applySceneChange();
    void drawFade();

    Size frameSize_;
    Size winSize_;
    double animationInterval_ = 1.0 / 60;
    bool depthTest_ = false;
    bool animating_ = true;

    std::vector<Ref<Scene>> stack_;
    std::vector<Ref<Scene>> dropped_;  // off the stack, to be cleaned up once they have left the stage
    Ref<Scene> running_;
    Fade fade_;
    DrawList drawList_;
};

}  // namespace engine
