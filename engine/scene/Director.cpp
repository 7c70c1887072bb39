/*
 * Turns requests to change scenes into changes that take effect inside step or end. The stack
 * methods edit the stack at once and park what falls off it; applySceneChange later compares the
 * top of the stack with the running scene and does the exit, the cleanup and the entry. While
 * drawing, the running scene fills the draw list, the fade goes over it and the renderer gets the
 * result. Touches and keys also pass through here and are held back while a change is pending.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director& Director::shared() {
    static Director director;
    return director;
}

Rect Director::getViewport() const {
    if (winSize_.width <= 0 || winSize_.height <= 0) return {{}, frameSize_};
    // The smaller ratio keeps the whole window visible. A window of 960x640 in a frame of 1136x640
    // gets zoom 1, and half of the spare 176 pixels puts the origin at x = 88.
    const float zoom = std::min(frameSize_.width / winSize_.width, frameSize_.height / winSize_.height);
    const Size size{std::round(winSize_.width * zoom), std::round(winSize_.height * zoom)};
    return {{std::floor((frameSize_.width - size.width) / 2), std::floor((frameSize_.height - size.height) / 2)}, size};
}

Point Director::convertToWindow(Point framePixel) const {
    const Rect port = getViewport();
    if (port.size.width <= 0) return {framePixel.x, winSize_.height - framePixel.y};  // no surface yet
    const Point inPort = Point{framePixel.x, frameSize_.height - framePixel.y} - port.origin;
    return inPort * (winSize_.width / port.size.width);
}

void Director::pushScene(Scene* scene) {
    if (scene) stack_.emplace_back(scene);
}

void Director::popScene() {
    if (stack_.size() < 2) return;
    // The scene is only parked here. One that is pushed and popped between two steps never enters
    // the stage but is still cleaned up.
    dropped_.push_back(stack_.back());
    stack_.pop_back();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) return pushScene(scene);
    dropped_.push_back(std::exchange(stack_.back(), scene));
}

void Director::switchToScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    dropped_.insert(dropped_.end(), stack_.rbegin(), stack_.rend());
    stack_ = {scene};
    // A fade that is under way carries on from its present darkness.
    const float along = fade_.isActive() ? fade_.elapsed / fade_.duration : 0;
    // Darkness rises and falls evenly, so the nearer end of the old fade gives the place in the
    // new one: three quarters through is as dark as one quarter, and the new fade starts there.
    // With no running scene there is nothing to fade from.
    fade_ = running_ ? Fade{fadeSeconds, std::min(along, 1 - along) * fadeSeconds} : Fade{};
}

bool Director::isChangingScene() const {
    return fade_.isActive() || (!stack_.empty() && stack_.back() != running_);
}

void Director::stopAnimation() {
    TouchDispatcher::shared().cancelAllTouches();
    animating_ = false;
}

void Director::step(float dt) {
    if (!animating_) return;
    if (fade_.isActive()) fade_.elapsed += dt;
    // Applies what was asked for between frames, so that the update below already runs for the new
    // scene; the second call applies what the update itself asked for.
    applySceneChange();
    if (!fade_.isDarkening()) Scheduler::shared().update(dt);
    applySceneChange();
    Object::collectGarbage();
}

void Director::applySceneChange() {
    // Dropped scenes wait as well, since the one on stage is still being drawn until the middle of
    // the fade.
    if (fade_.isDarkening()) return;
    Scene* next = stack_.empty() ? nullptr : stack_.back().get();
    const bool changes = next != running_;
    if (changes && running_) {
        TouchDispatcher::shared().cancelAllTouches();
        running_->onExit();
    }
    // The list is emptied before the loop, so a cleanup that drops more scenes does not disturb
    // it. A scene that was dropped and pushed again is back on the stack and keeps its actions.
    for (const Ref<Scene>& scene : std::exchange(dropped_, {})) {
        if (std::find(stack_.begin(), stack_.end(), scene) == stack_.end()) scene->cleanup();
    }
    if (!changes) return;
    running_ = next;
    if (running_) running_->onEnter();
}

void Director::draw() {
    drawList_.reset(winSize_);
    if (running_) running_->visit(drawList_, {});
    drawFade();
    Renderer::shared().draw(drawList_, {frameSize_, getViewport(), winSize_, depthTest_});
}

void Director::drawFade() {
    constexpr float kInFrontOfAll = 8000;
    if (!fade_.isActive()) return;
    // Peaks in the middle: for a fade of 2 seconds, 0.5 at 0.5 s, 1 at 1 s and 0.5 again at 1.5 s.
    const float darkness = 1 - std::abs(2 * fade_.elapsed / fade_.duration - 1);
    const Color veil = Color::fromFloats(0, 0, 0, darkness);
    DrawContext context;
    context.depth = kInFrontOfAll;
    drawList_.addColoredQuad(context, {{{}, winSize_.at(1, 0), winSize_.at(1, 1), winSize_.at(0, 1)}},
                             {veil, veil, veil, veil});
}

void Director::end() {
    dropped_.insert(dropped_.end(), stack_.rbegin(), stack_.rend());
    stack_.clear();
    // A fade that is still darkening would make applySceneChange return without doing anything.
    fade_ = {};
    applySceneChange();
    Object::collectGarbage();
}

void Director::handleTouches(TouchPhase phase, std::vector<Finger> fingers) {
    if (!animating_ || isChangingScene()) return TouchDispatcher::shared().cancelAllTouches();
    for (Finger& finger : fingers) finger.location = convertToWindow(finger.location);
    TouchDispatcher::shared().handleTouches(phase, fingers);
}

bool Director::handleKeyDown(int keyCode) {
    return animating_ && !isChangingScene() && KeypadDispatcher::shared().dispatchKeyDown(keyCode);
}

}  // namespace engine
