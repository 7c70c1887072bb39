/// Window-sized nodes: scenes, the layers that take input, and plain fills of colour.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
};

/// While on stage, a layer is registered for the kinds of input that it has turned on.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled);

    /// By default as a multi-touch handler; override it with a call of `registerTargeted` for single touches.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

protected:
    void registerTargeted(int priority, bool swallowsTouches = true);

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    int touchPriority_ = 0;
};

class LayerColor : public Layer {
public:
    /// The colour's alpha becomes the opacity. Without a size, the window's.
    static LayerColor* create(Color color);
    static LayerColor* create(Color color, Size size);

protected:
    void draw(DrawList& list, const DrawContext& context) const override;
};

class LayerGradient : public Layer {
public:
    static LayerGradient* create(Color top, Color bottom) { return make<LayerGradient>(top, bottom); }
    LayerGradient(Color top, Color bottom) : top_(top), bottom_(bottom) {}

protected:
    void draw(DrawList& list, const DrawContext& context) const override;

private:
    Color top_;
    Color bottom_;
};

/// Shows its children only inside its content rectangle.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Size size);

protected:
    void drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const override;
};

}  // namespace engine
