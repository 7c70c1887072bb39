/// Touches, keys and typing, and the dispatchers that hand them to whoever asked.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {

/// One finger, the same object from going down to coming up. Locations are window points, y up.
class Touch : public Object {
public:
    Touch(int id, Point location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    void moveTo(Point location) { previous_ = std::exchange(location_, location); }

private:
    friend class TouchDispatcher;

    int id_;
    Point location_;
    Point previous_;
    Point start_;
    bool gestureOnly_ = false;
    bool swallowed_ = false;
};

using Touches = std::vector<Touch*>;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // A targeted handler claims a touch by answering true, and then alone hears the rest of it.
    virtual bool touchBegan(Touch* /*touch*/) { return false; }
    virtual void touchMoved(Touch* /*touch*/) {}
    virtual void touchEnded(Touch* /*touch*/) {}
    virtual void touchCancelled(Touch* /*touch*/) {}

    // A multi-touch handler gets what no targeted handler swallowed.
    virtual void touchesBegan(const Touches& /*touches*/) {}
    virtual void touchesMoved(const Touches& /*touches*/) {}
    virtual void touchesEnded(const Touches& /*touches*/) {}
    virtual void touchesCancelled(const Touches& /*touches*/) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Finger {
    int id = 0;
    Point location;
    bool gestureOnly = false;  // made up by the host for a gesture: only multi-touch handlers hear of it
};

class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    /// Asked in rising priority number, the latest registered first among equals. Registering again replaces.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(const TouchDelegate* delegate);

    void handleTouches(TouchPhase phase, const std::vector<Finger>& fingers);
    /// Cancels every finger that is down; its further moves and its end are ignored.
    void cancelAllTouches();

private:
    struct Handler;
    void add(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    Touches track(TouchPhase phase, const std::vector<Finger>& fingers);
    static bool deliverTargeted(TouchPhase phase, Touch* touch, const std::vector<std::shared_ptr<Handler>>& handlers);

    std::vector<std::shared_ptr<Handler>> handlers_;
    std::vector<Ref<Touch>> down_;
};

inline constexpr int kKeyBack = 4;
inline constexpr int kKeyButtonA = 96;
inline constexpr int kKeyButtonB = 97;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    /// True when the key was handled.
    virtual bool keypadDown(int /*keyCode*/) { return false; }
    // Never delivered: every key, the back key included, arrives through keypadDown.
    virtual void keypadUp(int /*keyCode*/) {}
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    static KeypadDispatcher& shared();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(const KeypadDelegate* delegate);
    /// Offers the key in order of registration until one delegate handles it.
    bool dispatchKeyDown(int keyCode);

private:
    std::vector<Weak<KeypadDelegate>> delegates_;
};

/// Whatever takes typing; at most one has the focus.
class TextInputDelegate {
public:
    static TextInputDelegate* focused();
    /// Also raises or drops the host's keyboard.
    static void setFocus(TextInputDelegate* delegate);

    virtual ~TextInputDelegate() = default;
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void replaceText(std::string_view utf8) = 0;
    virtual void finishEntry() = 0;
};

}  // namespace engine
