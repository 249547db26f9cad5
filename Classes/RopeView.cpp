#include "RopeView.h"

#include "LayerFactory.h"

scenekit::Scene* RopeView::scene() {
    return sceneWithLayer<RopeView>();
}

RopeView* RopeView::create() {
    return createLayer<RopeView>();
}

bool RopeView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
