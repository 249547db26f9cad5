#include "MachineView.h"

#include "LayerFactory.h"

scenekit::Scene* MachineView::scene() {
    return sceneWithLayer<MachineView>();
}

MachineView* MachineView::create() {
    return createLayer<MachineView>();
}

bool MachineView::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    ScaleMyView_Init();
    scheduleBannerRoom();
    return true;
}
