// SPDX-License-Identifier: MIT
#include "scenekit/actions/call_func.h"

#include "scenekit/nodes/node.h"

namespace scenekit {

// The call may drop the last outside references to this action, its target object or its node
// (a call-back that removes its own node, say): all three are held until it returns.

CallFunc* CallFunc::create(Ref* target, Function fn) {
    if (!fn) return nullptr;
    auto* action = makeAutoreleased<CallFunc>();
    action->callTarget_ = target;
    action->fn_ = std::move(fn);
    return action;
}

void CallFunc::update(float /*progress*/) {
    RefPtr<Ref> self(this), callee(callTarget_);
    RefPtr<Node> node(target_);
    fn_();
}

CallFuncN* CallFuncN::create(Ref* target, Function fn) {
    if (!fn) return nullptr;
    auto* action = makeAutoreleased<CallFuncN>();
    action->callTarget_ = target;
    action->fn_ = std::move(fn);
    return action;
}

void CallFuncN::update(float /*progress*/) {
    RefPtr<Ref> self(this), callee(callTarget_);
    RefPtr<Node> node(target_);
    fn_(node.get());
}

CallFuncND* CallFuncND::create(Ref* target, Function fn, void* data) {
    if (!fn) return nullptr;
    auto* action = makeAutoreleased<CallFuncND>();
    action->callTarget_ = target;
    action->fn_ = std::move(fn);
    action->data_ = data;
    return action;
}

void CallFuncND::update(float /*progress*/) {
    RefPtr<Ref> self(this), callee(callTarget_);
    RefPtr<Node> node(target_);
    fn_(node.get(), data_);
}

CallFuncO* CallFuncO::create(Ref* target, Function fn, Ref* object) {
    if (!fn) return nullptr;
    auto* action = makeAutoreleased<CallFuncO>();
    action->callTarget_ = target;
    action->fn_ = std::move(fn);
    action->object_ = object;
    return action;
}

void CallFuncO::update(float /*progress*/) {
    RefPtr<Ref> self(this), callee(callTarget_), object(object_);
    RefPtr<Node> node(target_);
    fn_(object.get());
}

}  // namespace scenekit
