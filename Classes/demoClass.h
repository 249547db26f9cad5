// SPDX-License-Identifier: MIT
#pragma once

// The native side's calls into the Java activity. Each looks up a static method and calls it
// with no arguments; a class or method that is not there makes the call do nothing.
class demoClass {
public:
    demoClass() = delete;

    // Tells the activity whether the home screen shows: mainScreenTrue / mainScreenFalse.
    static void LumPromotion_ShowHomeScreenPopup(bool isMainScreen);
    static void LumPromotion_ShowMoreButton();  // showMore
    static void LumPromotion_HideMoreButton();  // hideMore
    static void ShowFullScreenAd();             // showInterstitialAd of the engine's activity
    // The activity's getInstance, which the back key of the first screens calls.
    static void OpenActivityInstance();
};
