// SPDX-License-Identifier: MIT
package com.corvane.scenekit;

/**
 * The engine's renderer natives. The Java side calls them on its GL thread: nativeInit each time
 * the GL surface is made, nativeRender once a frame, the touches in surface pixels (y down), the
 * keys with Android key codes (4 is back) and the activity's pause and resume.
 */
public final class SceneKitRenderer {
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private SceneKitRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    /** True when the game took the key (back and menu); the activity handles the others. */
    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
