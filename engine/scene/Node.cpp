/*
 * Keeps the tree of nodes and passes stage state, transforms and colours down through it. Adding
 * or removing a child of a running node also makes the child enter or exit, and those calls go on
 * to its own children. Drawing combines each node's transform and colour with its parent's and
 * takes the children in z order, which is sorted again only after a change. An action belongs to
 * one node at a time, and the scheduler is told of a node when it gets an action or asks for
 * updates.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>

#include "engine/scene/Action.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Node::Node() = default;

// Children and actions may be held elsewhere and outlive this node, so their pointers back to it
// are cleared.
Node::~Node() {
    for (Node* child : children_) child->parent_ = nullptr;
    for (Action* action : actions_) action->run_.target = nullptr;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}

Transform Node::nodeToParentTransform() const {
    Transform t{scaleX_, 0, 0, scaleY_, 0, 0};
    if (rotation_ != 0) {
        // Rotation is in degrees and clockwise, hence the minus sign: at 90 the x axis points
        // down.
        const float radians = -rotation_ * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        t = {cosine * scaleX_, sine * scaleX_, -sine * scaleY_, cosine * scaleY_, 0, 0};
    }
    const Point anchor = contentSize_.at(anchor_.x, anchor_.y);
    // Chosen so that the anchor lands on the position. A node of 100x50 with a centred anchor,
    // scale 2 and position (200, 100) gets the origin (100, 50), and its anchor (50, 25) maps to
    // (200, 100). When the anchor is ignored, the unscaled node's corner lies at the position
    // instead.
    const Point origin = (ignoresAnchor_ ? position_ + anchor : position_) - t.apply(anchor);
    t.tx = origin.x;
    t.ty = origin.y;
    return t;
}

Transform Node::nodeToWorldTransform() const {
    return parent_ ? parent_->nodeToWorldTransform() * nodeToParentTransform() : nodeToParentTransform();
}

bool Node::isVisibleInTree() const {
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // Moving to another parent skips the cleanup, so actions and scheduled updates carry on.
    // Adding a child again to the same parent puts it last among its equals.
    if (child->parent_) child->parent_->removeChild(child, false);
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    children_.emplace_back(child);
    drawOrderStale_ = true;
    // Comes last, so that the child's entry already finds its parent, order and tag in place.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanUp) {
    if (!child || child->parent_ != this) return;
    // Off the list first: whatever the child's leaving sets off then finds it gone already.
    const auto place = std::find(children_.rbegin(), children_.rend(), child);
    if (place == children_.rend()) return;
    // The base of a reverse iterator lies one past its element, so the step forward makes it point
    // at the child itself.
    children_.erase(std::next(place).base());
    drawOrderStale_ = true;
    // The parent pointer is cleared only after exit and cleanup, which can therefore still reach
    // the parent.
    if (child->running_) child->onExit();
    if (cleanUp) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeFromParent(bool cleanUp) {
    if (parent_) parent_->removeChild(this, cleanUp);
}

void Node::removeAllChildren(bool cleanUp) {
    // A copy, because each removal edits the list. A child that has already left through another's
    // exit is skipped by the parent check in removeChild.
    const auto leaving = children_;
    for (auto child = leaving.rbegin(); child != leaving.rend(); ++child) removeChild(*child, cleanUp);
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    if (drawOrderStale_) {
        drawOrder_.assign(children_.begin(), children_.end());
        const auto behind = [](const Node* a, const Node* b) { return a->zOrder_ < b->zOrder_; };
        // Equal z orders keep the order in which they were added, so the sort must be stable. The
        // check spares lists that are already in order.
        if (!std::is_sorted(drawOrder_.begin(), drawOrder_.end(), behind)) {
            std::stable_sort(drawOrder_.begin(), drawOrder_.end(), behind);
        }
        drawOrderStale_ = false;
    }
    return drawOrder_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    if (zOrder == zOrder_) return;
    zOrder_ = zOrder;
    if (parent_) parent_->drawOrderStale_ = true;
}

void Node::onEnter() {
    running_ = true;
    paused_ = false;
    // A child's entry may add, remove or already have entered its siblings, or take this node off the stage.
    for (Node* child : std::vector(children_)) {
        if (running_ && child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    for (Node* child : std::vector(children_)) {
        if (child->running_ && child->parent_ == this) child->onExit();
    }
}

void Node::cleanup() {
    // Named with its class so that an override of stopAllActions is not called here.
    Node::stopAllActions();
    unscheduleUpdate();
    for (Node* child : std::vector(children_)) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action that still runs, here or on another node, is stopped first and then starts afresh.
    if (action->run_.target) action->run_.target->stopAction(action);
    Scheduler& scheduler = Scheduler::shared();
    action->run_ = {this, false, scheduler.frame_};
    actions_.emplace_back(action);
    scheduler.track(*this);
    // Started only once it is recorded and tracked, so that it may already stop itself from here.
    action->start(*this);
    return action;
}

void Node::stopAction(Action* action) {
    if (!action || action->run_.target != this) return;
    // Cleared before the interrupt, so that a nested call to stop the same action returns at once.
    // An action that has finished is not interrupted.
    action->run_.target = nullptr;
    action->run_.stopped = true;
    std::erase(actions_, action);
    if (!action->isDone()) action->interrupt(*this);
}

// Goes on until the list is empty, so an action that an interrupt starts on this node is stopped
// too.
void Node::stopAllActions() {
    while (!actions_.empty()) stopAction(actions_.back());
}

Action* Node::getActionByTag(int tag) const {
    for (Action* action : actions_) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    Scheduler::shared().track(*this);
}

void Node::visit(DrawList& list, const DrawContext& parent) const {
    if (!visible_) return;
    const DrawContext own{parent.transform * nodeToParentTransform(), parent.depth + vertexZ_, parent.color * color_,
                          std::max(parent.alphaTest, alphaTest_), shader_};
    DrawContext inherited = own;
    // Colour and opacity cascade separately. With only opacity cascading, children get the
    // parent's colour with this node's alpha.
    inherited.color = (cascadesColor_ ? own : parent).color.withAlpha((cascadesOpacity_ ? own : parent).color.a);
    inherited.alphaTest = cascadesAlphaTest_ ? own.alphaTest : parent.alphaTest;
    drawContents(list, own, inherited);
}

void Node::drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const {
    const std::vector<Node*>& children = getChildrenInDrawOrder();
    auto child = children.begin();
    // Children at z orders -2, 0 and 3 are drawn as -2, then this node, then 0 and 3.
    for (; child != children.end() && (*child)->zOrder_ < 0; ++child) (*child)->visit(list, inherited);
    draw(list, own);
    for (; child != children.end(); ++child) (*child)->visit(list, inherited);
}

}  // namespace engine
