#include "HandWashView2.h"

#include "LayerFactory.h"

scenekit::Scene* HandWashView2::scene() {
    return sceneWithLayer<HandWashView2>();
}

HandWashView2* HandWashView2::create() {
    return createLayer<HandWashView2>();
}

bool HandWashView2::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
