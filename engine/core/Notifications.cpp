/*
 * Delivers named announcements synchronously, in the order of subscription. Cancelled entries stay
 * in the list until the next post sweeps them out.
 */
#include "engine/core/Notifications.h"

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Object* observer, const std::string& name, std::function<void()> handler) {
    subscriptions_.push_back(std::make_shared<Subscription>(Subscription{observer, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const Object* observer, const std::string& name) {
    for (const auto& subscription : subscriptions_) {
        // Cleared rather than erased, so a handler may unsubscribe anyone while a post is still
        // walking the list.
        if (subscription->observer == observer && subscription->name == name) subscription->observer.reset();
    }
}

void NotificationCenter::postNotification(const std::string& name) {
    std::erase_if(subscriptions_, [](const auto& subscription) { return !subscription->observer; });
    // The copy shares its entries: observers added by a handler miss this round, while removals
    // count at once.
    for (const auto& subscription : std::vector(subscriptions_)) {
        if (subscription->observer && subscription->name == name) subscription->handler();
    }
}

}  // namespace engine
