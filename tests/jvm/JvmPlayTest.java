// SPDX-License-Identifier: MIT
import com.corvane.scenekit.CallRecord;
import com.corvane.scenekit.SceneKitRenderer;
import com.corvane.scenekit.jni.AndroidJNI;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Loads the game's library into this JVM and plays it the way the activity does: renderer
 * initialisation on a 1920 x 1080 surface, frames, the banner report, touches in surface pixels,
 * keys, pause and resume, the advert natives. Checks what reached the Java side (CallRecord), the
 * log file and the user-defaults file. Exit status 0 when every check passed.
 *
 * Modes, by what the classpath holds:
 *   full    every class of the Java side
 *   broken  an activity whose hideMore throws, without getInstance, with mainScreenTrue of the
 *           wrong signature
 *   absent  no activity class at all
 * The system properties lintleaf.log and lintleaf.defaults must name a log file and a folder.
 */
public final class JvmPlayTest {
    static final int WIDTH = 1920;
    static final int HEIGHT = 1080;

    private static int failures = 0;
    private static Path logFile;
    private static Path defaultsFile;

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: JvmPlayTest full|broken|absent");
            System.exit(2);
        }
        logFile = Paths.get(System.getProperty("lintleaf.log"));
        Path defaultsFolder = Paths.get(System.getProperty("lintleaf.defaults"));
        defaultsFile = defaultsFolder.resolve("UserDefault.xml");
        Files.deleteIfExists(logFile);  // the library appends
        if (Files.exists(defaultsFolder)) {  // the library makes it again
            try (Stream<Path> old = Files.walk(defaultsFolder)) {
                for (Path p : old.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
            }
        }

        System.loadLibrary("lintleaf");
        try {
            switch (args[0]) {
                case "full" -> full();
                case "broken" -> broken();
                case "absent" -> absent();
                default -> fail("unknown mode " + args[0]);
            }
        } catch (Throwable thrown) {
            // A Java exception left pending by the native side surfaces here.
            fail("a native entry threw " + thrown);
            thrown.printStackTrace();
        }
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed (" + args[0] + ")");
    }

    // Every Java class there: the calls arrive in the order the screens make them.
    static void full() throws Exception {
        beforeTheRenderer();

        int mark = CallRecord.count();
        SceneKitRenderer.nativeInit(WIDTH, HEIGHT);
        expectCalls("the splash's build", mark, "lintleaf.hideMore");
        frames(10);
        AndroidJNI.ScaleMyView("99");
        frames(5);
        expectLog("99 View Scale");
        expectDefault("OpenMainScreenPopup", "false");

        mark = CallRecord.count();
        check(SceneKitRenderer.nativeKeyDown(SceneKitRenderer.KEYCODE_BACK),
                "the back key goes to the game");
        check(!SceneKitRenderer.nativeKeyDown(29), "other keys stay with the activity");
        frames(2);
        expectCalls("the splash's back key", mark, "lintleaf.getInstance");
        expectLog("Open Web View......");

        mark = CallRecord.count();
        tapDesign(100, 700);
        tapDesign(538, 100);  // below the play picture
        expectCalls("taps beside the play picture", mark);
        // Begins beside the picture, ends on it: only the end counts.
        SceneKitRenderer.nativeTouchesBegin(0, surfaceX(100), surfaceY(700));
        frames(1);
        SceneKitRenderer.nativeTouchesMove(0, surfaceX(538), surfaceY(203));
        frames(1);
        int tapLog = logLines().size();
        SceneKitRenderer.nativeTouchesEnd(0, surfaceX(538), surfaceY(203));
        frames(5);
        expectLog("method called");
        expectLog("audio: music play BG.m4a loop=1");
        expectHomeScreenCalls(mark, tapLog, "lintleaf.mainScreenTrue", "lintleaf.showMore");

        // The GL surface came back: nothing is started again.
        mark = CallRecord.count();
        int logMark = logLines().size();
        SceneKitRenderer.nativeInit(WIDTH, HEIGHT);
        frames(5);
        expectCalls("a second renderer initialisation", mark);
        expectNoLogSince(logMark, "99 View Scale", "audio: music play BG.m4a loop=1");

        logMark = logLines().size();
        SceneKitRenderer.nativeOnPause();
        frames(2);  // stopped: no ticks
        SceneKitRenderer.nativeOnResume();
        frames(2);
        expectLogInOrder("pause and resume", logMark, "audio: music pause",
                "audio: effect pause-all", "audio: music resume", "audio: effect resume-all");

        AndroidJNI.isAdColonyAdAvailable();
        expectLog("message box: AdColony ad Available | AdColony ad Available");
        expectDefault("isAdColonyAdAvailable", "true");
        AndroidJNI.AdColonyVideoShown();
        expectLog("message box: AdColony Video Compelte | AdColony Video Compelte");
        expectDefault("isAdColonyAdAvailable", "false");

        // A finger the system takes away ends without a tap.
        mark = CallRecord.count();
        SceneKitRenderer.nativeTouchesBegin(3, surfaceX(512), surfaceY(384));
        SceneKitRenderer.nativeTouchesCancel(3, surfaceX(512), surfaceY(384));
        frames(2);
        expectCalls("a cancelled touch", mark);
    }

    // The activity class misbehaves: each failing call is skipped and the next one still works.
    static void broken() throws Exception {
        int mark = CallRecord.count();
        SceneKitRenderer.nativeInit(WIDTH, HEIGHT);
        expectCalls("the splash's build", mark, "broken.hideMore");
        expectLog("java: com/orlavo/lintleaf/lintleaf hideMore ()Lcom/orlavo/lintleaf/lintleaf; "
                + "threw java.lang.IllegalStateException: hideMore fails on purpose");
        frames(5);
        AndroidJNI.ScaleMyView("99");
        frames(5);

        mark = CallRecord.count();
        check(SceneKitRenderer.nativeKeyDown(SceneKitRenderer.KEYCODE_BACK),
                "the back key goes to the game");  // getInstance is missing
        frames(2);
        int tapLog = logLines().size();
        tapDesign(538, 203);
        frames(5);
        expectLog("method called");
        // mainScreenTrue has the wrong signature: skipped; showMore follows it.
        expectHomeScreenCalls(mark, tapLog, "broken.showMore");
    }

    // No activity class: every call to it is skipped, the rest of the game goes on.
    static void absent() throws Exception {
        beforeTheRenderer();
        AndroidJNI.ScaleMyView(null);  // no digits: a report of 1 %, kept for the first scene
        AndroidJNI.isAdColonyAdAvailable();
        expectDefault("isAdColonyAdAvailable", "true");
        expectLog("0 View Scale");

        SceneKitRenderer.nativeInit(WIDTH, HEIGHT);
        frames(5);
        AndroidJNI.ScaleMyView("99");
        paced(45);  // the splash grows back to full height over 0.5 s
        check(SceneKitRenderer.nativeKeyDown(SceneKitRenderer.KEYCODE_BACK),
                "the back key goes to the game");
        frames(2);
        expectLog("Open Web View......");
        tapDesign(538, 203);
        frames(5);
        expectLog("method called");
        expectCalls("a run without the activity", 0);
    }

    // The home screen's build stops all sound effects and makes these calls. Until the game has
    // the home screen (no effects stopped after the tap) it must make none.
    static void expectHomeScreenCalls(int mark, int tapLog, String... calls) throws Exception {
        List<String> after = logLines().subList(tapLog, logLines().size());
        if (after.contains("audio: effect stop-all")) {
            expectCalls("the home screen's build", mark, calls);
        } else {
            System.out.println("note: the game has no home screen yet; it made no calls");
            expectCalls("the tap on the play picture", mark);
        }
    }

    // Entries the activity may call before its GL surface exists: nothing happens, nothing breaks.
    static void beforeTheRenderer() {
        SceneKitRenderer.nativeRender();
        SceneKitRenderer.nativeTouchesBegin(0, surfaceX(538), surfaceY(203));
        SceneKitRenderer.nativeTouchesEnd(0, surfaceX(538), surfaceY(203));
        check(!SceneKitRenderer.nativeKeyDown(SceneKitRenderer.KEYCODE_BACK),
                "the back key before the renderer exists stays with the activity");
        SceneKitRenderer.nativeOnPause();
        SceneKitRenderer.nativeOnResume();
        expectCalls("before the renderer exists", 0);
    }

    // Design points (1024 x 768, y up) as surface pixels (y down).
    static float surfaceX(float x) {
        return x * WIDTH / 1024;
    }

    static float surfaceY(float y) {
        return (768 - y) * HEIGHT / 768;
    }

    static void tapDesign(float x, float y) {
        SceneKitRenderer.nativeTouchesBegin(0, surfaceX(x), surfaceY(y));
        frames(1);
        SceneKitRenderer.nativeTouchesEnd(0, surfaceX(x), surfaceY(y));
        frames(1);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) SceneKitRenderer.nativeRender();
    }

    // Frames at about 60 per second, for what takes real time.
    static void paced(int count) throws InterruptedException {
        for (int i = 0; i < count; ++i) {
            SceneKitRenderer.nativeRender();
            Thread.sleep(16);
        }
    }

    static void check(boolean ok, String what) {
        if (!ok) fail(what);
    }

    static void fail(String what) {
        ++failures;
        System.err.println("FAILED: " + what);
    }

    static void expectCalls(String when, int mark, String... expected) {
        List<String> got = CallRecord.since(mark);
        if (!got.equals(Arrays.asList(expected)))
            fail(when + ": Java got " + got + ", expected " + Arrays.asList(expected));
    }

    static List<String> logLines() throws Exception {
        return Files.exists(logFile) ? Files.readAllLines(logFile) : new ArrayList<>();
    }

    static void expectLog(String line) throws Exception {
        if (!logLines().contains(line)) fail("no log line '" + line + "'");
    }

    static void expectNoLogSince(int mark, String... lines) throws Exception {
        List<String> since = logLines().subList(mark, logLines().size());
        for (String line : lines)
            if (since.contains(line)) fail("log line '" + line + "' again");
    }

    // The lines appear after `mark` in this order (others may come between).
    static void expectLogInOrder(String when, int mark, String... lines) throws Exception {
        List<String> all = logLines();
        int at = mark;
        for (String line : lines) {
            while (at < all.size() && !all.get(at).equals(line)) ++at;
            if (at == all.size()) {
                fail(when + ": no log line '" + line + "' in order");
                return;
            }
            ++at;
        }
    }

    // The user-defaults file holds the boolean key with this value.
    static void expectDefault(String key, String value) throws Exception {
        String line = "b\t" + key + "\t" + value;
        List<String> lines =
                Files.exists(defaultsFile) ? Files.readAllLines(defaultsFile) : new ArrayList<>();
        if (!lines.contains(line))
            fail("user defaults lack '" + line.replace('\t', ' ') + "': " + lines);
    }
}
