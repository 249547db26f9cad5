// SPDX-License-Identifier: MIT
package com.corvane.scenekit.jni;

/** The game's helper natives: the banner room and the rewarded-video adverts. */
public final class AndroidJNI {
    private AndroidJNI() {}

    /** The room the advert banner leaves, in percent of the height, as decimal text. */
    public static native void ScaleMyView(String percent);

    /** A rewarded video is ready to be shown. */
    public static native void isAdColonyAdAvailable();

    /** The rewarded video was shown. */
    public static native void AdColonyVideoShown();
}
