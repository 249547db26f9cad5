// SPDX-License-Identifier: MIT
#include "demoClass.h"

#include "JavaClasses.h"
#include "scenekit/bridge/java_bridge.h"

namespace {

// The game activity's methods return the activity object, which nothing needs.
void callActivity(const char* method) {
    // Passes native requests to Java as static calls by name. callActivity fixes the class and
    // signature for methods that return the activity; ShowFullScreenAd goes round it, since its
    // method is on the engine's activity and returns nothing. The name strings must match the Java
    // methods exactly.
    scenekit::callStaticObject(java_classes::kGameActivity, method, java_classes::kReturnsActivity);
}

}  // namespace

void demoClass::LumPromotion_ShowHomeScreenPopup(bool isMainScreen) {
    callActivity(isMainScreen ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::LumPromotion_ShowMoreButton() {
    callActivity("showMore");
}

void demoClass::LumPromotion_HideMoreButton() {
    callActivity("hideMore");
}

void demoClass::ShowFullScreenAd() {
    scenekit::callStaticVoid(java_classes::kEngineActivity, "showInterstitialAd",
                             java_classes::kReturnsVoid);
}

void demoClass::OpenActivityInstance() {
    callActivity("getInstance");
}
