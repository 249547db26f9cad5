#include "RopeView.h"

#include "LayerFactory.h"
#include "LumImage.h"

scenekit::Scene* RopeView::scene() {
    return sceneWithLayer<RopeView>();
}

RopeView* RopeView::create() {
    return createLayer<RopeView>();
}

bool RopeView::init() {
    if (!Layer::init()) return false;
    // Until the scene is built, the child at least sees where it is.
    LumImage::imageAdd(this, "Rope_baground-ipad.png", 512, 384);
    setKeypadEnabled(true);
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
