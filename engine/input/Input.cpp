/*
 * Turns raw finger reports into lasting Touch objects and passes them on in two rounds: first each
 * touch to the targeted handlers in priority order, then whatever was not swallowed, as one group,
 * to the multi-touch handlers. Callbacks may add or remove delegates, so deliveries run over a
 * copy of the list. Keys go to one delegate after another until one handles them, and typing has a
 * single focus kept apart from both dispatchers.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Platform.h"

namespace engine {
namespace {

Weak<TextInputDelegate> textFocus;

}  // namespace

struct TouchDispatcher::Handler {
    Weak<TouchDelegate> delegate;  // null once removed, which a delivery under way then sees
    int priority = 0;
    bool targeted = false;
    bool swallows = false;
    // The touches that this targeted delegate accepted at their beginning and that have not ended;
    // it hears later phases for these alone.
    std::vector<Ref<Touch>> claimed;
};

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(delegate, priority, false, false);
}

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool targeted, bool swallows) {
    // Dropping the old registration also drops its claims, so a delegate that registers again in
    // the middle of a touch hears no more of that touch as a targeted handler.
    removeDelegate(delegate);
    // Stops at the first equal priority, which puts the newcomer ahead of its equals: adding 5 to
    // 0, 5, 9 gives 0, new 5, old 5, 9.
    const auto place = std::find_if(handlers_.begin(), handlers_.end(),
                                    [priority](const auto& handler) { return handler->priority >= priority; });
    handlers_.insert(place, std::make_shared<Handler>(Handler{delegate, priority, targeted, swallows, {}}));
}

void TouchDispatcher::removeDelegate(const TouchDelegate* delegate) {
    std::erase_if(handlers_, [delegate](const auto& handler) {
        // The handler may also be in the copy that a running delivery walks over. Resetting the
        // delegate in the shared handler is what makes that delivery skip it; erasing it from
        // handlers_ alone would not.
        if (handler->delegate == delegate) handler->delegate.reset();
        return !handler->delegate;
    });
}

// Matches fingers to the touches that are down, updates those and returns the ones this report is
// about.
Touches TouchDispatcher::track(TouchPhase phase, const std::vector<Finger>& fingers) {
    Touches touches;
    for (const Finger& finger : fingers) {
        const auto known =
            std::find_if(down_.begin(), down_.end(), [&](const Touch* touch) { return touch->getId() == finger.id; });
        // Skips a beginning for a finger that is already down, and a move or end for one that is
        // not, such as a finger cancelled earlier.
        if ((known == down_.end()) != (phase == TouchPhase::Began)) continue;
        if (phase == TouchPhase::Began) {
            touches.push_back(down_.emplace_back(make<Touch>(finger.id, finger.location)));
            touches.back()->gestureOnly_ = finger.gestureOnly;
            continue;
        }
        touches.push_back(*known);
        (*known)->moveTo(finger.location);
        if (phase != TouchPhase::Moved) down_.erase(known);
    }
    // A finger that stands still while another one moves has not moved again by its last step.
    for (Touch* touch : down_) {
        // Moving a touch to where it already is makes its previous location equal to the current
        // one. After a step from (0,0) to (5,0), its delta falls from (5,0) to (0,0).
        if (std::find(touches.begin(), touches.end(), touch) == touches.end()) touch->moveTo(touch->getLocation());
    }
    return touches;
}

// Returns true once a swallowing handler has taken the touch, which ends the round. A handler that
// claims without swallowing lets the next ones be asked too, so several can follow one touch.
bool TouchDispatcher::deliverTargeted(TouchPhase phase, Touch* touch,
                                      const std::vector<std::shared_ptr<Handler>>& handlers) {
    for (const auto& handler : handlers) {
        // Read anew for each handler, because an earlier callback may have removed this delegate.
        TouchDelegate* delegate = handler->delegate;
        if (!delegate || !handler->targeted) continue;
        // The caller's copy keeps the handler alive, so this reference holds even if touchBegan
        // removes its own delegate.
        auto& claimed = handler->claimed;
        if (phase == TouchPhase::Began) {
            if (!delegate->touchBegan(touch)) continue;
            claimed.emplace_back(touch);
        } else if (std::find(claimed.begin(), claimed.end(), touch) == claimed.end()) {
            continue;
        } else if (phase == TouchPhase::Moved) {
            delegate->touchMoved(touch);
        } else {
            std::erase(claimed, touch);
            phase == TouchPhase::Ended ? delegate->touchEnded(touch) : delegate->touchCancelled(touch);
        }
        if (handler->swallows) return true;
    }
    return false;
}

void TouchDispatcher::handleTouches(TouchPhase phase, const std::vector<Finger>& fingers) {
    Touches touches = track(phase, fingers);
    // The copy shares its handlers with handlers_: a delegate removed during delivery is skipped,
    // and one added now first hears of the next report.
    const auto handlers = handlers_;
    // A touch stays swallowed to its end, even when its handler has gone in the meantime.
    for (Touch* touch : touches) {
        if (!touch->gestureOnly_ && deliverTargeted(phase, touch, handlers)) touch->swallowed_ = true;
    }
    // Multi-touch handlers get only the touches of this report, not other fingers that are
    // resting.
    std::erase_if(touches, [](const Touch* touch) { return touch->swallowed_; });
    if (touches.empty()) return;

    for (const auto& handler : handlers) {
        TouchDelegate* delegate = handler->delegate;
        if (!delegate || handler->targeted) continue;
        switch (phase) {
            case TouchPhase::Began: delegate->touchesBegan(touches); break;
            case TouchPhase::Moved: delegate->touchesMoved(touches); break;
            case TouchPhase::Ended: delegate->touchesEnded(touches); break;
            case TouchPhase::Cancelled: delegate->touchesCancelled(touches); break;
        }
    }
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<Finger> fingers;
    // The list is built first because handleTouches removes touches from down_. The gesture flag
    // can be left out, as track reads it only when a touch begins.
    for (const Touch* touch : down_) fingers.push_back({touch->getId(), touch->getLocation()});
    if (!fingers.empty()) handleTouches(TouchPhase::Cancelled, fingers);
}

KeypadDispatcher& KeypadDispatcher::shared() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // Registering again moves the delegate to the end of the order.
    removeDelegate(delegate);
    delegates_.emplace_back(delegate);
}

void KeypadDispatcher::removeDelegate(const KeypadDelegate* delegate) {
    // Entries that have become null are swept out at the same time.
    std::erase_if(delegates_, [delegate](const KeypadDelegate* known) { return !known || known == delegate; });
}

bool KeypadDispatcher::dispatchKeyDown(int keyCode) {
    // Over a copy: whoever starts or stops accepting keys now does so once this delivery is over.
    for (KeypadDelegate* delegate : std::vector(delegates_)) {
        if (delegate && delegate->keypadDown(keyCode)) return true;
    }
    return false;
}

TextInputDelegate* TextInputDelegate::focused() {
    return textFocus;
}

void TextInputDelegate::setFocus(TextInputDelegate* delegate) {
    // Set before the platform is told, so focused() already gives the new delegate during that
    // call. The previous holder is not notified; null clears the focus.
    textFocus = delegate;
    Platform::shared().setTextInputActive(delegate != nullptr);
}

}  // namespace engine
