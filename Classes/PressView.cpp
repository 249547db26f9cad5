#include "PressView.h"

#include "LayerFactory.h"

scenekit::Scene* PressView::scene() {
    return sceneWithLayer<PressView>();
}

PressView* PressView::create() {
    return createLayer<PressView>();
}

bool PressView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    buildChromeButtons();
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
