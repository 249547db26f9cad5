// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/menu.h"
#include "scenekit/nodes/sprite.h"

// A modal two-button dialog drawn with the engine's nodes: a tinted veil, a body with a title, a
// message and two buttons. Pressing a button calls that button's call-back on the target (with
// the target as argument) and removes the dialog. While it shows it takes every touch, so the
// scene below does not react.
//
// The target is kept alive from creation until the dialog leaves the running scene (which also
// breaks the cycle when the target is the layer holding the dialog).
class AlertView : public scenekit::Layer {
public:
    using Callback = std::function<void(scenekit::Ref* target)>;

    static constexpr int kTouchPriority = scenekit::Menu::kDefaultPriority - 1;

    static AlertView* create(const std::string& title, const std::string& message,
                             const std::string& button1Text, const std::string& button2Text,
                             scenekit::Ref* target, Callback callback1, Callback callback2);
    template <class T>
    static AlertView* create(const std::string& title, const std::string& message,
                             const std::string& button1Text, const std::string& button2Text,
                             T* target, void (T::*callback1)(scenekit::Ref*),
                             void (T::*callback2)(scenekit::Ref*)) {
        return create(title, message, button1Text, button2Text, target, memberCall(callback1),
                      memberCall(callback2));
    }

    void button1Callback(scenekit::Ref* sender);
    void button2Callback(scenekit::Ref* sender);
    void cleanUpCallback();  // removes the dialog from its parent and cleans it up
    void blank() {}

    scenekit::Sprite* bodyPicture() const { return body_; }
    scenekit::Sprite* dimmerPicture() const { return dimmer_; }
    scenekit::Menu* buttonMenu() const { return menu_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(scenekit::Touch* touch) override;
    void onExit() override;

private:
    template <class T>
    static Callback memberCall(void (T::*fn)(scenekit::Ref*)) {
        if (!fn) return {};
        return [fn](scenekit::Ref* target) { (static_cast<T*>(target)->*fn)(target); };
    }
    bool build(const std::string& title, const std::string& message, const std::string& button1Text,
               const std::string& button2Text);
    void press(const Callback& callback);

    scenekit::RefPtr<scenekit::Ref> target_;
    Callback callback1_;
    Callback callback2_;
    scenekit::Sprite* dimmer_ = nullptr;  // children, owned by the tree
    scenekit::Sprite* body_ = nullptr;
    scenekit::Menu* menu_ = nullptr;
};
