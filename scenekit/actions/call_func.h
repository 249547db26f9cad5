// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

class Node;

// Instant call-backs. Each form optionally keeps a target object alive (retained while the
// action lives), usually the object whose member function is called. The call happens on the
// step that reaches the action; the call-back may remove its own node or replace the scene.

// Calls a function with no argument.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;

    static CallFunc* create(Function fn) { return create(nullptr, std::move(fn)); }
    static CallFunc* create(Ref* target, Function fn);
    template <class T>
    static CallFunc* create(std::type_identity_t<T>* target, void (T::*member)()) {
        if (!target || !member) return nullptr;
        return create(target, [target, member] { (target->*member)(); });
    }

    void update(float progress) override;
    Ref* callTarget() const { return callTarget_.get(); }

private:
    RefPtr<Ref> callTarget_;
    Function fn_;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;

    static CallFuncN* create(Function fn) { return create(nullptr, std::move(fn)); }
    static CallFuncN* create(Ref* target, Function fn);
    template <class T>
    static CallFuncN* create(std::type_identity_t<T>* target, void (T::*member)(Node*)) {
        if (!target || !member) return nullptr;
        return create(target, [target, member](Node* node) { (target->*member)(node); });
    }

    void update(float progress) override;
    Ref* callTarget() const { return callTarget_.get(); }

private:
    RefPtr<Ref> callTarget_;
    Function fn_;
};

// Calls a function with the node running the action and an untyped pointer (not owned).
class CallFuncND : public ActionInstant {
public:
    using Function = std::function<void(Node*, void*)>;

    static CallFuncND* create(Function fn, void* data) {
        return create(nullptr, std::move(fn), data);
    }
    static CallFuncND* create(Ref* target, Function fn, void* data);
    template <class T>
    static CallFuncND* create(std::type_identity_t<T>* target, void (T::*member)(Node*, void*),
                              void* data) {
        if (!target || !member) return nullptr;
        return create(
            target, [target, member](Node* node, void* d) { (target->*member)(node, d); }, data);
    }

    void update(float progress) override;
    Ref* callTarget() const { return callTarget_.get(); }
    void* data() const { return data_; }

private:
    RefPtr<Ref> callTarget_;
    Function fn_;
    void* data_ = nullptr;
};

// Calls a function with one object, retained while the action lives.
class CallFuncO : public ActionInstant {
public:
    using Function = std::function<void(Ref*)>;

    static CallFuncO* create(Function fn, Ref* object) {
        return create(nullptr, std::move(fn), object);
    }
    static CallFuncO* create(Ref* target, Function fn, Ref* object);
    template <class T>
    static CallFuncO* create(std::type_identity_t<T>* target, void (T::*member)(Ref*),
                             Ref* object) {
        if (!target || !member) return nullptr;
        return create(
            target, [target, member](Ref* o) { (target->*member)(o); }, object);
    }

    void update(float progress) override;
    Ref* callTarget() const { return callTarget_.get(); }
    Ref* object() const { return object_.get(); }

private:
    RefPtr<Ref> callTarget_;
    Function fn_;
    RefPtr<Ref> object_;
};

}  // namespace scenekit
