#include "PressView.h"

#include "LayerFactory.h"
#include "LumImage.h"

scenekit::Scene* PressView::scene() {
    return sceneWithLayer<PressView>();
}

PressView* PressView::create() {
    return createLayer<PressView>();
}

bool PressView::init() {
    if (!Layer::init()) return false;
    // Until the scene is built, the child at least sees where it is.
    LumImage::imageAdd(this, "iron_baground-ipad.png", 512, 384);
    setKeypadEnabled(true);
    buildChromeButtons();
    startBannerRoom();
    return true;
}
