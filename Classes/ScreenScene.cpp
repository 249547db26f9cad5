// SPDX-License-Identifier: MIT
#include "ScreenScene.h"

#include "ClothView.h"
#include "HandWashView.h"
#include "HandWashView2.h"
#include "HelloWorld.h"
#include "LevelScreen.h"
#include "MachineView.h"
#include "RopeView.h"
#include "ScreenId.h"

// Turns a screen id into a scene by calling that screen's own scene(), so callers need none of the
// screens' headers. For example, 3 gives ClothView::scene(), while 0 or 8 reaches the default and
// gives null. An id added to ScreenId needs a case here too.
scenekit::Scene* sceneForScreen(int id) {
    switch (id) {
        case ScreenId::HelloWorld:
            return HelloWorld::scene();
        case ScreenId::LevelScreen:
            return LevelScreen::scene();
        case ScreenId::ClothView:
            return ClothView::scene();
        case ScreenId::MachineView:
            return MachineView::scene();
        case ScreenId::HandWashView:
            return HandWashView::scene();
        case ScreenId::HandWashView2:
            return HandWashView2::scene();
        case ScreenId::RopeView:
            return RopeView::scene();
        default:
            return nullptr;
    }
}
