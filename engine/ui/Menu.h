/// Buttons, and the layer that finds which one a touch means.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

/// What an item does when tapped: any callable that takes the item (as MenuItem* or Node*) or nothing.
class MenuCallback {
public:
    MenuCallback() = default;
    MenuCallback(std::nullptr_t) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&, MenuItem*>, int> = 0>
    MenuCallback(F callable) : function_(std::move(callable)) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0>
    MenuCallback(F callable) : function_([callable](MenuItem*) mutable { callable(); }) {}

    explicit operator bool() const { return static_cast<bool>(function_); }
    void operator()(MenuItem* sender) const { function_(sender); }

private:
    std::function<void(MenuItem*)> function_;
};

class MenuItem : public Node {
public:
    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    /// Draw the item pressed, or not.
    void selected();
    void unselected();
    /// Runs the callback, when enabled.
    virtual void activate();

protected:
    virtual void showState() {}

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// Shows one of three nodes. It is as large as its normal image, and its colour and opacity reach all its children.
class MenuItemSprite : public MenuItem {
public:
    /// Never null; any image may be. The normal image stands in for a missing one.
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    /// From names of frames or files; an empty name gives no image.
    static MenuItemSprite* createWithPictures(const std::string& normal, const std::string& selected,
                                              MenuCallback callback);
    static MenuItemSprite* createWithPictures(const std::string& normal, const std::string& selected,
                                              const std::string& disabled, MenuCallback callback);
    MenuItemSprite();

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image) { replaceImage(selected_, image); }
    void setDisabledImage(Node* image) { replaceImage(disabled_, image); }

private:
    void showState() override;
    void replaceImage(Ref<Node>& slot, Node* image);

    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

/// A text that dims while pressed and greys when disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, MenuCallback callback);

    Label* getLabel() const { return label_; }
    void setString(const std::string& text);

private:
    void showState() override;

    Ref<Label> label_;
};

/// Shows one of several items, and steps to the next before its callback runs.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& options, MenuCallback callback);

    std::size_t getSelectedIndex() const { return index_; }
    void setSelectedIndex(std::size_t index);
    void activate() override;

private:
    void showState() override;

    std::vector<Ref<MenuItem>> options_;
    std::size_t index_ = 0;
};

/// Starts at the window's centre, and takes nothing while it or an ancestor is hidden.
class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    /// The items get the z orders 0, 1, 2... Null ones are skipped.
    static Menu* create(const std::vector<MenuItem*>& items = {});
    Menu();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Centres the children on the menu's position: top to bottom, or left to right.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);
    /// The first visible, enabled item under a window point.
    MenuItem* itemAt(Point world) const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    /// Whether a new finger may begin here.
    bool acceptsTouch() const { return enabled_ && !tracking_ && isVisibleInTree(); }
    void beginTracking(MenuItem* item);
    void press(MenuItem* item);

private:
    Ref<MenuItem> pressed_;
    bool wasSelected_ = false;
    bool enabled_ = true;
    bool tracking_ = false;
};

/// A column of items that slides inside a rectangle of its parent. It is anchored at its centre.
class SlidingMenu : public Menu {
public:
    static SlidingMenu* create() { return make<SlidingMenu>(); }
    SlidingMenu();

    /// In the parent's space.
    void setBoundaryRect(const Rect& boundary) { boundary_ = boundary; }
    void setClippingEnabled(bool clips) { clips_ = clips; }
    /// How far a finger travels, in window points, before a press becomes a slide.
    void setMinimumTouchLengthToSlide(float points) { minimumSlide_ = points; }
    /// Stacks the children and makes the menu as large as they are together.
    void alignItemsVertically(float padding, bool bottomToTop);
    /// Moves the menu so that it leaves no gap inside its rectangle.
    void fixPosition();

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;

private:
    void drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const override;
    Rect worldBoundary() const;

    Rect boundary_;
    bool clips_ = true;
    float minimumSlide_ = 0;
    float travelled_ = 0;
};

}  // namespace engine
