#include "HandWashView.h"

#include "LayerFactory.h"
#include "LumImage.h"

scenekit::Scene* HandWashView::scene() {
    return sceneWithLayer<HandWashView>();
}

HandWashView* HandWashView::create() {
    return createLayer<HandWashView>();
}

bool HandWashView::init() {
    if (!Layer::init()) return false;
    // Until the scene is built, the child at least sees where it is.
    LumImage::imageAdd(this, "hand_Background-ipad_1.png", 512, 384);
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
