// SPDX-License-Identifier: MIT
package bridgefixture;

import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** Static methods for the bridge test to call; each notes how it was called. */
public final class Target {
    private static final List<String> calls = new ArrayList<>();

    /** The calls noted since the last take, one a line. */
    public static synchronized String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    public static synchronized void note(String call) {
        calls.add(call);
    }

    public static void ping() {
        note("ping");
    }

    public static void take(String text, int i, boolean z, long j, float f, double d) {
        note("take " + text + " " + i + " " + z + " " + j + " " + f + " " + d);
    }

    public static Target self() {
        note("self");
        return new Target();
    }

    public static Target none() {
        note("none");
        return null;
    }

    public static void fail() {
        note("fail");
        throw new IllegalStateException("fails on purpose");
    }

    /** A class that only a loader of its own folder knows, as an app's classes on a phone. */
    public static Class<?> loadHidden(String folder) throws Exception {
        URL[] urls = {Paths.get(folder).toUri().toURL()};
        @SuppressWarnings("resource") // lives as long as the class it loaded
        URLClassLoader loader = new URLClassLoader(urls, Target.class.getClassLoader());
        return Class.forName("bridgefixture.hidden.Hidden", true, loader);
    }
}
