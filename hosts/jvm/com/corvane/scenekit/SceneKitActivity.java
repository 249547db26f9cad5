// SPDX-License-Identifier: MIT
package com.corvane.scenekit;

/**
 * The engine's activity as a desktop JVM plays it: the native side asks it for a full-screen
 * advert. On a phone this is the Android activity that owns the GL surface and the adverts.
 */
public class SceneKitActivity {
    /** "()V": the engine's application object asks for an interstitial advert. */
    public static void showInterstitialAd() {
        CallRecord.add("SceneKitActivity.showInterstitialAd");
    }
}
