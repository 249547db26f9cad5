// SPDX-License-Identifier: MIT
package com.orlavo.lintleaf;

import com.corvane.scenekit.CallRecord;
import com.corvane.scenekit.SceneKitActivity;

/**
 * The game's activity as a desktop JVM plays it. The native side calls its static methods, each
 * "()Lcom/orlavo/lintleaf/lintleaf;", to show and hide the promotion button, to say whether the
 * home screen shows, and (getInstance, from the back key on the first screens) to hand the back
 * key to the activity. Each notes the call and hands back the one activity object.
 */
public class lintleaf extends SceneKitActivity {
    private static final lintleaf instance = new lintleaf();

    public static lintleaf showMore() {
        return noted("showMore");
    }

    public static lintleaf hideMore() {
        return noted("hideMore");
    }

    public static lintleaf mainScreenTrue() {
        return noted("mainScreenTrue");
    }

    public static lintleaf mainScreenFalse() {
        return noted("mainScreenFalse");
    }

    public static lintleaf getInstance() {
        return noted("getInstance");
    }

    private static lintleaf noted(String method) {
        CallRecord.add("lintleaf." + method);
        return instance;
    }
}
