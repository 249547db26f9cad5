// SPDX-License-Identifier: MIT
package com.corvane.scenekit;

import java.util.ArrayList;
import java.util.List;

/** The calls that the native side made into the Java stand-ins, in the order they arrived. */
public final class CallRecord {
    private static final List<String> calls = new ArrayList<>();

    private CallRecord() {}

    /** Notes one call, as "Class.method". */
    public static synchronized void add(String call) {
        calls.add(call);
    }

    /** Everything noted so far. */
    public static synchronized List<String> all() {
        return new ArrayList<>(calls);
    }

    /** Everything noted since the first {@code from} calls. */
    public static synchronized List<String> since(int from) {
        return new ArrayList<>(calls.subList(Math.min(from, calls.size()), calls.size()));
    }

    public static synchronized int count() {
        return calls.size();
    }
}
