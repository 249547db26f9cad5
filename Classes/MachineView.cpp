#include "MachineView.h"

#include "LayerFactory.h"
#include "LumImage.h"

scenekit::Scene* MachineView::scene() {
    return sceneWithLayer<MachineView>();
}

MachineView* MachineView::create() {
    return createLayer<MachineView>();
}

bool MachineView::init() {
    if (!Layer::init()) return false;
    // Until the scene is built, the child at least sees where it is.
    LumImage::imageAdd(this, "ClothView_Background.png", 512, 384);
    setKeypadEnabled(true);
    buildChromeButtons();
    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();
    startBannerRoom();
    return true;
}
