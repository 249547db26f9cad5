// SPDX-License-Identifier: MIT
package com.orlavo.lintleaf;

import com.corvane.scenekit.CallRecord;

/**
 * An activity that lets the native side down: hideMore throws, getInstance is missing and
 * mainScreenTrue has the wrong signature. The others behave.
 */
public class lintleaf {
    private static final lintleaf instance = new lintleaf();

    public static lintleaf hideMore() {
        CallRecord.add("broken.hideMore");
        throw new IllegalStateException("hideMore fails on purpose");
    }

    public static void mainScreenTrue() {
        CallRecord.add("broken.mainScreenTrue");
    }

    public static lintleaf showMore() {
        CallRecord.add("broken.showMore");
        return instance;
    }

    public static lintleaf mainScreenFalse() {
        CallRecord.add("broken.mainScreenFalse");
        return instance;
    }
}
