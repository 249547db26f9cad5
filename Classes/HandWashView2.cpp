#include "HandWashView2.h"

#include "LayerFactory.h"
#include "LumImage.h"

scenekit::Scene* HandWashView2::scene() {
    return sceneWithLayer<HandWashView2>();
}

HandWashView2* HandWashView2::create() {
    return createLayer<HandWashView2>();
}

bool HandWashView2::init() {
    if (!Layer::init()) return false;
    // Until the scene is built, the child at least sees where it is.
    LumImage::imageAdd(this, "hand_Background-ipad_1.png", 512, 384);
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    startBannerRoom();
    return true;
}
