// SPDX-License-Identifier: MIT
#include "AlertView.h"

#include "scenekit/actions/call_func.h"
#include "scenekit/actions/fade.h"
#include "scenekit/actions/scale.h"
#include "scenekit/actions/sequence.h"
#include "scenekit/base/service.h"
#include "scenekit/director/director.h"
#include "scenekit/text/label.h"

namespace {

// Builds a modal two-button dialog from engine nodes and turns a button press into one call on the
// stored target. create stores the target and the call-backs, then build lays out the veil, the
// body and the menu and starts the opening animation. A press goes through button1Callback or
// button2Callback into press, which locks the menu and queues the call-back, followed by the
// dialog's removal.
constexpr const char* kFont = "angrybirdsregular";
constexpr int kDimmerZ = 1000;
constexpr int kBodyZ = 1001;
constexpr std::uint8_t kDimmerOpacity = 225;
constexpr float kButtonPadding = 7;

// The dialog's buttons: served before the dialog's own touch catcher, which is served before
// every menu of the scene below.
class AlertMenu : public scenekit::Menu {
public:
    static AlertMenu* create(const std::vector<scenekit::MenuItem*>& items) {
        auto* menu = scenekit::makeAutoreleased<AlertMenu>();
        menu->initWithArray(items);
        return menu;
    }
    // Lower numbers are served first: the buttons sit at Menu::kDefaultPriority - 2, the dialog's
    // own catcher at - 1 and ordinary menus at the default. Raising this to kTouchPriority would
    // let the catcher compete with the buttons.
    void registerWithTouchDispatcher() override {
        if (auto* d = scenekit::Service<scenekit::TouchDispatcher>::get())
            d->addTargetedDelegate(this, this, AlertView::kTouchPriority - 1, true);
    }
};

scenekit::MenuItemImage* makeButton(const std::string& text) {
    auto* item = scenekit::MenuItemImage::create("alert_button1.png", "alert_button1.png");
    auto* label = scenekit::Label::create(text, kFont, 20);
    const scenekit::Size size = item->contentSize();
    // The position is in the button picture's own space: a picture of 100 by 60 puts the label at
    // (50, 36).
    label->setPosition(size.width / 2, size.height / 2 + 6);
    item->addChild(label);
    return item;
}

}  // namespace

AlertView* AlertView::create(const std::string& title, const std::string& message,
                             const std::string& button1Text, const std::string& button2Text,
                             scenekit::Ref* target, Callback callback1, Callback callback2) {
    auto* alert = scenekit::makeAutoreleased<AlertView>();
    // The target and call-backs are set before build, and a failed build gives the caller null
    // instead of a dialog.
    alert->target_ = target;
    alert->callback1_ = std::move(callback1);
    alert->callback2_ = std::move(callback2);
    return alert->build(title, message, button1Text, button2Text) ? alert : nullptr;
}

bool AlertView::build(const std::string& title, const std::string& message,
                      const std::string& button1Text, const std::string& button2Text) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    scenekit::Size win;
    if (auto* director = scenekit::Director::get()) win = director->winSize();
    setPosition(win.width / 2, win.height / 2);  // the layer's origin is the window's centre

    // Neither the veil nor the body is given a position, so both stay at the layer's origin.
    dimmer_ = scenekit::Sprite::create("alertbg.png");
    dimmer_->setColor({255, 0, 0});
    // Starts transparent so that the FadeTo below has something to fade up from, reaching 225 of
    // 255 in 0.1 seconds.
    dimmer_->setOpacity(0);
    addChild(dimmer_, kDimmerZ);

    body_ = scenekit::Sprite::create("alert_body.png");
    addChild(body_, kBodyZ);
    const scenekit::Size bodySize = body_->contentSize();

    auto* button1 = makeButton(button1Text);
    button1->setTarget(this, &AlertView::button1Callback);
    auto* button2 = makeButton(button2Text);
    button2->setTarget(this, &AlertView::button2Callback);
    menu_ = AlertMenu::create({button1, button2});
    menu_->alignItemsHorizontallyWithPadding(kButtonPadding);
    menu_->setPosition(bodySize.width / 2, button1->contentSize().height / 2 + 16);
    // The menu and both labels are children of the body, not of the layer, so they scale with it
    // in the opening animation and use its coordinates.
    body_->addChild(menu_);

    auto* titleLabel = scenekit::Label::create(title, kFont, 25);
    titleLabel->setPosition(bodySize.width / 2, bodySize.height - 40);
    body_->addChild(titleLabel);
    auto* messageLabel = scenekit::Label::create(message, kFont, 20, {bodySize.width - 20, 0},
                                                 scenekit::TextAlignment::Center);
    messageLabel->setPosition(bodySize.width / 2, bodySize.height - 100);
    body_->addChild(messageLabel);

    dimmer_->runAction(scenekit::FadeTo::create(0.1f, kDimmerOpacity));
    // The body overshoots to 1.1, dips to 0.9 and settles at 1.0, 0.3 seconds in all; the last
    // step must end at 1.0 or the dialog stays resized.
    body_->runAction(scenekit::Sequence::create({
        scenekit::ScaleTo::create(0.15f, 1.1f),
        scenekit::ScaleTo::create(0.1f, 0.9f),
        scenekit::ScaleTo::create(0.05f, 1.0f),
    }));
    return true;
}

void AlertView::registerWithTouchDispatcher() {
    if (auto* d = scenekit::Service<scenekit::TouchDispatcher>::get())
        d->addTargetedDelegate(this, this, kTouchPriority, true);
}

bool AlertView::touchBegan(scenekit::Touch* /*touch*/) {
    return true;  // modal: nothing below sees the touch
}

void AlertView::onExit() {
    Layer::onExit();
    // From here on the lambda queued by press finds target_ null and skips the call.
    target_.reset();
}

void AlertView::button1Callback(scenekit::Ref* /*sender*/) {
    press(callback1_);
}

void AlertView::button2Callback(scenekit::Ref* /*sender*/) {
    press(callback2_);
}

void AlertView::press(const Callback& callback) {
    // One answer per dialog: a second press before it goes is ignored.
    if (!menu_->isEnabled()) return;
    menu_->setEnabled(false);
    // The lambda runs after press has returned, so it carries its own copy of the function.
    Callback call = callback;
    // The call-back must come before the removal, because leaving the scene clears target_ in
    // onExit. An empty call-back is skipped and the dialog still goes away.
    runAction(scenekit::Sequence::create({
        scenekit::CallFunc::create(this,
                                   [this, call] {
                                       if (call && target_) call(target_.get());
                                   }),
        scenekit::CallFunc::create<AlertView>(this, &AlertView::cleanUpCallback),
    }));
}

void AlertView::cleanUpCallback() {
    removeFromParent(true);
}
