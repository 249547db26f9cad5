// SPDX-License-Identifier: MIT
// The lintleaf program itself, in a real window under Xvfb (a virtual X display): what it draws,
// how it copes with odd window sizes, and what it says when there is no display or it goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <thread>

#include "scenekit/nodes/image_png.h"

extern char** environ;

namespace {

const std::filesystem::path kLintleaf = LINTLEAF_DESKTOP_BINARY;
const std::filesystem::path kAssets = LINTLEAF_ASSETS;
constexpr const char* kSplashArt = "splash_orlavo_landscape.png";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::optional<scenekit::DecodedImage> readPNG(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    return scenekit::decodePNG({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "window-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    struct Run {
        int status = -1;
        std::string out, err;
    };

    // Runs lintleaf with `args` through the shell; `prefix` goes before it (the display).
    Run run(const std::string& prefix, const std::vector<std::string>& args,
            const std::string& script = "") {
        std::string command = prefix + " " + quoted(kLintleaf.string());
        if (!script.empty()) {
            std::ofstream(folder / "play.sim") << script;
            command += " --autoplay " + quoted((folder / "play.sim").string());
        }
        command += " --mute --assets " + quoted(assets.string());
        if (ownDefaults) command += " --defaults " + quoted((folder / "UserDefault.xml").string());
        for (const std::string& a : args) command += " " + quoted(a);
        command +=
            " >" + quoted((folder / "out").string()) + " 2>" + quoted((folder / "err").string());
        // Leaks of the display and GPU libraries at exit are not the game's.
        const int raw = std::system(("ASAN_OPTIONS=detect_leaks=0 " + command).c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(folder / "out"),
                readFile(folder / "err")};
    }
    Run runInXvfb(const std::vector<std::string>& args, const std::string& script) {
        // Tests run side by side: each starts looking for a free display number at its own.
        const std::string first = std::to_string(100 + getpid() % 5000);
        return run("xvfb-run -a -n " + first + " -s '-screen 0 1920x1200x24'", args, script);
    }

    std::filesystem::path folder;
    std::filesystem::path assets = kAssets;
    bool ownDefaults = true;  // false: the settings file where XDG says, from the environment
};

// The pixel of `image` at (x, y), as 0..255 channels.
std::array<int, 3> pixel(const scenekit::DecodedImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

int distance(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(WindowTest, AutoplayShowsTheSplashArtInTheWindow) {
    const Run r = runInXvfb({"--screenshot", (folder / "shot.png").string()}, "wait 1\nsnapshot\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("sprite ") + kSplashArt), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("scene SplashActivity"), std::string::npos) << r.err;

    const auto shot = readPNG(folder / "shot.png");
    const auto art = readPNG(kAssets / kSplashArt);
    ASSERT_TRUE(shot && art);
    ASSERT_EQ(shot->width, 1024);
    ASSERT_EQ(shot->height, 768);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < shot->rgba.size(); i += 4)
        colours.insert(shot->rgba[i] << 16 | shot->rgba[i + 1] << 8 | shot->rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a picture, not a blank window";

    // Above the play button the window shows the art itself, the right way up.
    long long difference = 0, samples = 0;
    for (int y = 0; y < 384; y += 3)
        for (int x = 0; x < 1024; x += 3, ++samples)
            difference += distance(pixel(*shot, x, y), pixel(*art, x, y));
    EXPECT_LT(difference / samples, 12);
}

// Exact fit: the art stretched over whatever the window is, a 1 x 1 window included, and still
// there after the GL context was lost and made again.
TEST_F(WindowTest, StretchesTheGameOverAnyWindowAndSurvivesAContextLoss) {
    const auto art = readPNG(kAssets / kSplashArt);
    ASSERT_TRUE(art);
    for (auto [w, h] : {std::pair{1600, 500}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto file = folder / "shot.png";
        const Run r = runInXvfb(
            {"--size", std::to_string(w) + "x" + std::to_string(h), "--screenshot", file.string()},
            "wait 0.3\nsurface-recreated\nwait 0.2\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto shot = readPNG(file);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, w);
        EXPECT_EQ(shot->height, h);
        if (w < 100) continue;
        for (auto [x, y] :
             {std::pair{40, 40}, std::pair{980, 60}, std::pair{512, 700}, std::pair{100, 740}}) {
            const int sx = x * w / 1024, sy = y * h / 768;
            EXPECT_LT(distance(pixel(*shot, sx, sy), pixel(*art, x, y)), 40)
                << "art (" << x << "," << y << ") at window (" << sx << "," << sy << ")";
        }
    }
}

// A script over before the first frame still gets its picture: the frame is drawn first.
TEST_F(WindowTest, AShotBeforeTheFirstFrameDrawsThatFrame) {
    const Run r = runInXvfb({"--screenshot", (folder / "shot.png").string()}, "# over at once\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto shot = readPNG(folder / "shot.png");
    ASSERT_TRUE(shot);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < shot->rgba.size(); i += 4)
        colours.insert(shot->rgba[i] << 16 | shot->rgba[i + 1] << 8 | shot->rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the splash, not a black picture";
}

// A window no screen here holds would take seconds and gigabytes a frame: it opens at the screen.
TEST_F(WindowTest, ASizeLargerThanTheScreenIsCutToIt) {
    const Run r = runInXvfb(
        {"--size", "16384x16384", "--screenshot", (folder / "shot.png").string()}, "wait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("window: 16384x16384 is larger than the screen allows (1920x1200)"),
              std::string::npos)
        << r.err;
    const auto shot = readPNG(folder / "shot.png");
    ASSERT_TRUE(shot);
    EXPECT_LE(shot->width, 1920);
    EXPECT_LE(shot->height, 1200);
}

// The Java side's roles: the back key of the splash asks for the activity and the window closes
// long before the script would end; a message box is a dialog that does not hold the game up.
TEST_F(WindowTest, TheSplashsBackKeyQuitsAndDialogsDoNotWait) {
    const auto start = std::chrono::steady_clock::now();
    const Run r = runInXvfb({}, "wait 0.2\nad-available\nwait 0.5\nback\nwait 60\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("message box: AdColony ad Available | AdColony ad Available"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("java: com/orlavo/lintleaf/lintleaf getInstance"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("display went away"), std::string::npos) << r.err;
}

std::optional<std::pair<int, int>> shotSize(const std::filesystem::path& file) {
    const auto shot = readPNG(file);
    if (!shot) return std::nullopt;
    return std::pair{shot->width, shot->height};
}

// The window's size and full screen outlive the game, in the settings file: a size asked for
// once is the next launch's, full screen (1920 x 1200, the virtual screen) comes back, and the
// size in a window is still known after a game played in full screen.
TEST_F(WindowTest, TheWindowOpensAsTheGameLastLeftIt) {
    const auto shot = (folder / "shot.png").string();
    const struct {
        std::vector<std::string> args;
        std::pair<int, int> size;
    } runs[] = {
        {{"--size", "700x500"}, {700, 500}}, {{}, {700, 500}},
        {{"--fullscreen"}, {1920, 1200}},    {{}, {1920, 1200}},
        {{"--windowed"}, {700, 500}},
    };
    for (const auto& r : runs) {
        std::vector<std::string> args = r.args;
        args.insert(args.end(), {"--screenshot", shot});
        SCOPED_TRACE(args[0]);
        const Run run = runInXvfb(args, "wait 0.2\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(shotSize(shot), r.size);
    }
}

// A settings file that is not one, or a settings folder that is a file: the game plays, and says
// so in one line.
TEST_F(WindowTest, UnusableSettingsCostOneLineAndTheGamePlays) {
    const auto shot = (folder / "shot.png").string();
    const auto countOf = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
            ++n;
        return n;
    };
    std::ofstream(folder / "UserDefault.xml") << "\x01 not the settings format";
    Run r = runInXvfb({"--screenshot", shot}, "wait 0.3\ntap 512 200\nwait 0.3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countOf(r.err, "user defaults:"), 1u) << r.err;
    EXPECT_NE(r.err.find("scene HelloWorld"), std::string::npos) << r.err;
    EXPECT_EQ(shotSize(shot), (std::pair{1024, 768}));

    ownDefaults = false;
    std::ofstream(folder / "lintleaf") << "a file where the settings folder goes";
    const std::string xdg = "XDG_CONFIG_HOME=" + quoted(folder.string());
    r = run(xdg + " xvfb-run -a -n " + std::to_string(100 + getpid() % 5000),
            {"--screenshot", shot}, "wait 0.3\ntap 512 200\nwait 0.3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countOf(r.err, "settings:") + countOf(r.err, "user defaults:"), 1u) << r.err;
    EXPECT_NE(r.err.find("scene HelloWorld"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(folder / "lintleaf"), "a file where the settings folder goes");
}

TEST_F(WindowTest, WithoutADisplayItSaysHowToRunIt) {
    for (const char* prefix :
         {"env -u DISPLAY -u WAYLAND_DISPLAY", "env -u WAYLAND_DISPLAY DISPLAY=:8765"}) {
        SCOPED_TRACE(prefix);
        const Run r = run(prefix, {});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("lintleaf: no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
    }
}

TEST_F(WindowTest, ABadScriptStopsBeforeAnyWindowOpens) {
    const Run r = run("env -u DISPLAY -u WAYLAND_DISPLAY", {}, "wait 1\ntap here\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

// Spawns a program with its output in files; the pid, or -1.
constexpr const char* kNoSessionBus =
    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/lintleaf-test-bus";

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& out, const std::filesystem::path& err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args, envs;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The game talks to no session bus of the machine's: with none named, libdbus would fork to
    // start one, and a fork while the game's workers allocate can deadlock under AddressSanitizer.
    std::vector<std::string> all(env);
    all.emplace_back(kNoSessionBus);
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("DISPLAY=") &&
            !std::string_view(*e).starts_with("DBUS_SESSION_BUS_ADDRESS="))
            all.emplace_back(*e);
    for (std::string& e : all) envs.push_back(e.data());
    envs.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envs.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits for a child; its exit status, or -1 when it did not end in time (it is then killed).
// The process's wait status once it ended; nullopt (and the process killed) after the limit.
std::optional<int> waitForStatus(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

int waitFor(pid_t pid, std::chrono::seconds limit) {
    const std::optional<int> status = waitForStatus(pid, limit);
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

// A display of our own that can be taken away: Xvfb picks a free number and writes it. Its pid
// and number; pid -1 when it did not start.
std::pair<pid_t, std::string> startXvfb(const std::filesystem::path& folder) {
    const auto numberFile = folder / "display";
    const pid_t xvfb = spawn({"sh", "-c",
                              "exec Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>" +
                                  quoted(numberFile.string())},
                             {}, folder / "xvfb.out", folder / "xvfb.err");
    std::string number;
    for (int i = 0; xvfb > 0 && i < 200 && number.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        number = readFile(numberFile);
        if (!number.empty() && number.back() != '\n') number.clear();  // not written whole yet
    }
    if (number.empty()) return {-1, ""};
    number.pop_back();
    return {xvfb, number};
}

// Starts the game on the display; once it has written its launch defaults it is running in its
// window.
pid_t startGame(const std::filesystem::path& folder, const std::filesystem::path& assets,
                const std::string& display, bool waitForWindow = true) {
    const pid_t game = spawn({kLintleaf.string(), "--mute", "--assets", assets.string(),
                              "--defaults", (folder / "UserDefault.xml").string()},
                             {"DISPLAY=:" + display, "ASAN_OPTIONS=detect_leaks=0"}, folder / "out",
                             folder / "err");
    for (int i = 0; waitForWindow && game > 0 && i < 400 &&
                    !std::filesystem::exists(folder / "UserDefault.xml");
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return game;
}

TEST_F(WindowTest, TheDisplayGoingAwayEndsTheGameInOneLine) {
    const auto [xvfb, number] = startXvfb(folder);
    ASSERT_GT(xvfb, 0) << readFile(folder / "xvfb.err");
    const pid_t game = startGame(folder, kAssets, number);
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(xvfb, SIGTERM);
    waitFor(xvfb, std::chrono::seconds(10));

    EXPECT_EQ(waitFor(game, std::chrono::seconds(20)), 3);
    const std::string err = readFile(folder / "err");
    EXPECT_NE(err.find("lintleaf: the display went away; the game ends"), std::string::npos) << err;
    EXPECT_NE(readFile(folder / "UserDefault.xml").find("OpenMainScreenPopup"), std::string::npos);
}

// The pack's sounds replaced by what once crashed or hung the game: a click whose frames go from
// stereo to mono, an HLS playlist as the tune (FFmpeg read it for ever) and a list naming the
// click 20,000 times (1.3 GB). The game plays on to the home screen with those sounds silent, one
// line each.
TEST_F(WindowTest, SoundsThatCrashedOrHungTheGameLeaveItPlaying) {
    assets = folder / "pack";
    std::filesystem::copy(kAssets, assets, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(
        std::filesystem::path(LINTLEAF_AUDIO_CORPUS) / "stereo-then-mono.mp3",
        assets / "Button.mp3", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(assets / "BG.m4a")
        << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1.0,\nBG.m4a\n";
    std::ofstream list(assets / "Shower.mp3");
    list << "ffconcat version 1.0\n";
    for (int i = 0; i < 20000; ++i) list << "file Button.mp3\n";
    list.close();

    const Run r = runInXvfb({}, "wait 0.5\ntap 538 203\nwait 1\nsnapshot\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("scene HelloWorld"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sound: cannot play 'BG.m4a': not a sound file"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("'Button.mp3'"), std::string::npos) << "the click plays: " << r.err;
}

// Ctrl+C and SIGTERM end the game, starting or playing, as closing the window does.
TEST_F(WindowTest, CtrlCAndSigtermEndTheGame) {
    const auto [xvfb, number] = startXvfb(folder);
    ASSERT_GT(xvfb, 0) << readFile(folder / "xvfb.err");
    for (const int signal : {SIGINT, SIGTERM})
        for (const bool started : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (started ? ", playing" : ", starting"));
            std::filesystem::remove(folder / "UserDefault.xml");
            const pid_t game = startGame(folder, kAssets, number, started);
            ASSERT_GT(game, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(started ? 500 : 100));
            kill(game, signal);
            // A signal that comes before the game has set its handlers (a slow start) ends it by
            // the signal's own default; after that the game ends itself. Either way it ends.
            const std::optional<int> status = waitForStatus(game, std::chrono::seconds(20));
            ASSERT_TRUE(status) << "still running: " << readFile(folder / "err");
            EXPECT_TRUE((WIFEXITED(*status) && WEXITSTATUS(*status) == 0) ||
                        (WIFSIGNALED(*status) && WTERMSIG(*status) == signal))
                << "status " << *status << ": " << readFile(folder / "err");
        }
    kill(xvfb, SIGTERM);
    waitFor(xvfb, std::chrono::seconds(10));
}

}  // namespace
