/// Named announcements for whoever listens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter& shared();

    /// The handler is dropped when its observer is gone.
    void addObserver(Object* observer, const std::string& name, std::function<void()> handler);
    void removeObserver(const Object* observer, const std::string& name);
    void postNotification(const std::string& name);

private:
    struct Subscription {
        Weak<Object> observer;
        std::string name;
        std::function<void()> handler;
    };
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
};

}  // namespace engine
