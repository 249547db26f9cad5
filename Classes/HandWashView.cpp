#include "HandWashView.h"

#include "LayerFactory.h"

scenekit::Scene* HandWashView::scene() {
    return sceneWithLayer<HandWashView>();
}

HandWashView* HandWashView::create() {
    return createLayer<HandWashView>();
}

bool HandWashView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
