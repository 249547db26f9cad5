#include "ClothView.h"

#include "LayerFactory.h"

scenekit::Scene* ClothView::scene() {
    return sceneWithLayer<ClothView>();
}

ClothView* ClothView::create() {
    return createLayer<ClothView>();
}

bool ClothView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
