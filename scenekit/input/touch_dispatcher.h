// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenekit/input/touch.h"

namespace scenekit {

// Hands touches first to targeted handlers in priority order (lower first; equal priorities in
// order of registration), a claiming handler that swallows keeping the touch from everyone after
// it, then the remaining touches to standard handlers in order of registration. Owners are retained
// while registered; (un)registering from inside a handler takes effect after the event.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, Ref* owner, int priority,
                             bool swallows);
    void addStandardDelegate(StandardTouchDelegate* delegate, Ref* owner);
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    bool isRegistered(const void* delegate) const;

    void setDispatchEnabled(bool enabled) { enabled_ = enabled; }
    void dispatch(TouchPhase phase, const TouchSet& touches);

private:
    struct Targeted {
        TargetedTouchDelegate* delegate;
        RefPtr<Ref> owner;
        int priority;
        bool swallows;
        unsigned long order;
        std::vector<RefPtr<Touch>> claimed;
        bool dead = false;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        RefPtr<Ref> owner;
        bool dead = false;
    };
    void flushPending();

    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    std::vector<Targeted> pendingTargeted_;
    std::vector<Standard> pendingStandard_;
    unsigned long nextOrder_ = 0;
    int depth_ = 0;
    bool enabled_ = true;
};

// Hands the system back key to every registered handler (layers that enabled the keypad).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate, Ref* owner);
    void removeDelegate(const KeypadDelegate* delegate);
    void removeAllDelegates() { delegates_.clear(); }
    bool isRegistered(const KeypadDelegate* delegate) const;
    void dispatchBack();
    void dispatchMenu();

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> owner;
        bool dead = false;
    };
    template <class F>
    void each(F&& f);
    void purgeDead();
    std::vector<Entry> delegates_;
    int depth_ = 0;  // dispatches under way
};

}  // namespace scenekit
