/// An element of the scene graph: a place, children, actions and a frame step.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class Action;

inline constexpr int kNoTag = -1;

class Node : public Object {
public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Place. The anchor is a fraction of the content size; rotation is in degrees, clockwise.
    Point getPosition() const { return position_; }
    virtual void setPosition(Point position) { position_ = position; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Point getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Point anchor) { anchor_ = anchor; }
    /// When set, the position is that of the lower left corner; scaling and rotation still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoresAnchor_ = ignore; }
    Size getContentSize() const { return contentSize_; }
    void setContentSize(Size size) { contentSize_ = size; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getVertexZ() const { return vertexZ_; }
    void setVertexZ(float depth) { vertexZ_ = depth; }

    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Point convertToNodeSpace(Point world) const { return nodeToWorldTransform().inverted().apply(world); }
    Point convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
    /// The content's rectangle in the parent's space, and in the window's.
    Rect boundingBox() const { return nodeToParentTransform().apply(Rect({}, contentSize_)); }
    Rect worldBoundingBox() const { return nodeToWorldTransform().apply(Rect({}, contentSize_)); }

    // Look.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    /// Visible, and so is every ancestor.
    bool isVisibleInTree() const;
    Color getColor() const { return color_.withAlpha(255); }
    /// Takes red, green and blue; the opacity stays.
    virtual void setColor(Color color) { color_ = color.withAlpha(color_.a); }
    int getOpacity() const { return color_.a; }
    /// 0 to 255, clamped.
    virtual void setOpacity(int opacity) { color_ = color_.withAlpha(opacity); }
    /// Whether the children are seen through this node's opacity, or its colour.
    void setCascadeOpacityEnabled(bool cascade) { cascadesOpacity_ = cascade; }
    void setCascadeColorEnabled(bool cascade) { cascadesColor_ = cascade; }
    /// Draws with the alpha-test shader: texels whose alpha is at most the reference are cut out.
    void setAlphaTest(float reference) { alphaTest_ = reference; }
    float getAlphaTest() const { return alphaTest_; }
    void setShaderProgram(ShaderProgram* shader) { shader_ = shader; }

    // Identity.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const Value& getUserValue() const { return userValue_; }
    void setUserValue(Value value) { userValue_ = std::move(value); }

    // Tree. A null child is ignored; a child that has a parent leaves it first.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// With `cleanUp`, the child's and its descendants' actions and frame steps end.
    virtual void removeChild(Node* child, bool cleanUp = true);
    virtual void removeFromParent(bool cleanUp = true);
    void removeChildByTag(int tag, bool cleanUp = true) { removeChild(getChildByTag(tag), cleanUp); }
    void removeAllChildren(bool cleanUp = true);
    Node* getParent() const { return parent_; }
    /// In order of adding. Walk a copy when the walk can add or remove children.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    /// By z order, ties in order of adding.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);

    // Stage. Overrides call the base. Entering ends a pause.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    /// Ends the actions and the frame step of this node and its descendants.
    virtual void cleanup();

    // Time. Actions and the frame step run only while the node is on stage and not paused.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag) { stopAction(getActionByTag(tag)); }
    virtual void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const { return actions_.size(); }
    void scheduleUpdate();
    void unscheduleUpdate() { updateScheduled_ = false; }
    virtual void update(float /*dt*/) {}
    /// Both act on this node alone, not on its children.
    virtual void pauseSchedulerAndActions() { paused_ = true; }
    virtual void resumeSchedulerAndActions() { paused_ = false; }
    bool isSchedulerPaused() const { return paused_; }

    // Drawing.
    void visit(DrawList& list, const DrawContext& parent) const;

protected:
    virtual void draw(DrawList& /*list*/, const DrawContext& /*context*/) const {}
    /// Children below z 0, the node, then the rest. `inherited` is what the children start from.
    virtual void drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const;
    /// Whether the children draw with this node's alpha test, as those of a batch node do.
    void setCascadeAlphaTestEnabled(bool cascade) { cascadesAlphaTest_ = cascade; }

private:
    friend class Scheduler;

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    float vertexZ_ = 0;
    float alphaTest_ = 0;
    Color color_;
    int zOrder_ = 0;
    int tag_ = kNoTag;

    bool visible_ = true;
    bool ignoresAnchor_ = false;
    bool cascadesOpacity_ = false;
    bool cascadesColor_ = false;
    bool cascadesAlphaTest_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    bool knownToScheduler_ = false;
    mutable bool drawOrderStale_ = false;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    mutable std::vector<Node*> drawOrder_;
    std::vector<Ref<Action>> actions_;
    Ref<ShaderProgram> shader_;
    Value userValue_;
};

}  // namespace engine
