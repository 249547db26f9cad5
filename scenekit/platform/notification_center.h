// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scenekit/base/ref.h"

namespace scenekit {

// Named broadcasts inside the engine ("event_come_to_foreground" after the GL context came back).
// Observers are a target, a name and a call-back; posting calls those registered under the name
// at the moment of the post, in the order they were added. Observers may add and remove any
// observer, themselves included, from inside a call-back: one removed before its turn is not
// called, one added is first called by the next post. Targets are not retained, except while
// their call-back runs: a target removes its observers before it dies. Each post is traced as
// `notify NAME`. Engine thread only; hosts provide one through Service<NotificationCenter>.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // `sender`, when given, limits the observer to posts with that object. A target already
    // observing the name keeps its first call-back.
    void addObserver(Ref* target, std::string_view name, Callback callback, Ref* sender = nullptr);
    void removeObserver(Ref* target, std::string_view name);
    void removeAllObservers(Ref* target);
    void postNotification(std::string_view name, Ref* object = nullptr);

    std::size_t observerCount(std::string_view name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        Ref* sender;
        unsigned long serial;
        bool removed = false;
    };

    void compact();

    std::vector<Observer> observers_;
    unsigned long nextSerial_ = 0;
    int posting_ = 0;  // depth of nested posts; removals wait for it to reach 0
};

}  // namespace scenekit
