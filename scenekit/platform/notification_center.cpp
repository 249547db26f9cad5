// SPDX-License-Identifier: MIT
#include "scenekit/platform/notification_center.h"

#include <algorithm>

#include "scenekit/base/trace.h"

namespace scenekit {

// Keeps observers in one vector in the order they were added, each with its own serial. Removing
// only marks an entry, and compact erases the marked ones when no post is running. A post first
// lists the serials that are due, then looks each one up again before calling it.
void NotificationCenter::addObserver(Ref* target, std::string_view name, Callback callback,
                                     Ref* sender) {
    // Marked entries do not count, so a target removed during a post can be added again at once;
    // its new serial is not in the running post's list.
    for (const Observer& o : observers_)
        if (!o.removed && o.target == target && o.name == name) return;
    observers_.push_back(
        Observer{target, std::string(name), std::move(callback), sender, nextSerial_++});
}

void NotificationCenter::removeObserver(Ref* target, std::string_view name) {
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : observers_)
        if (o.target == target) o.removed = true;
    compact();
}

void NotificationCenter::postNotification(std::string_view name, Ref* object) {
    trace("notify", name);
    // Serials of the observers present now; the vector may change under the call-backs.
    std::vector<unsigned long> due;
    for (const Observer& o : observers_)
        if (!o.removed && o.name == name && (!o.sender || o.sender == object))
            due.push_back(o.serial);
    ++posting_;
    for (const unsigned long serial : due) {
        // Found anew each time, as the call-back before may have added observers and moved the
        // vector's storage.
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [serial](const Observer& o) { return o.serial == serial; });
        if (it == observers_.end() || it->removed) continue;
        Callback callback = it->callback;  // copies: the observer may go away while it runs
        RefPtr<Ref> hold(it->target);
        callback(object);
    }
    --posting_;
    compact();
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(),
                      [name](const Observer& o) { return !o.removed && o.name == name; }));
}

void NotificationCenter::compact() {
    // At the end of a nested post the outer one still counts, so nothing is erased until that ends
    // too.
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

}  // namespace scenekit
