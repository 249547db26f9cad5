// SPDX-License-Identifier: MIT
// The Debian package as a family gets it: made once by cpack from this build tree, unpacked with
// dpkg -x into a scratch root (no container, no root rights), and the program in it started under
// Xvfb with a short script, playing from its installed pack. Also the fonts a plain
// `cmake --install` tree carries instead of depending on the font packages.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "scenekit/nodes/image_png.h"

namespace fs = std::filesystem;

namespace {

// The build tree's path is fixed when the test is compiled, so the test can only package the tree
// it was built from. kAssets below is the pack before packaging, the reference the unpacked copy
// is compared with.
const fs::path kBuild = LINTLEAF_BUILD_DIR;
const fs::path kAssets = LINTLEAF_BUILD_DIR "/assets";

// A file that cannot be opened gives an empty string and no error, because the iterator is then at
// its end from the start. Callers therefore check the content, or look for text that an empty
// string cannot hold.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The byte string has to outlive the decoder call, which only gets a pointer and a length. The
// result is optional, so each caller asserts on it before reading a size or a pixel.
std::optional<scenekit::DecodedImage> readPNG(const fs::path& file) {
    const std::string bytes = readFile(file);
    return scenekit::decodePNG({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Inside single quotes the shell leaves everything alone but the single quote itself. That one
// closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The status starts at -1, so a step that was never run reads as a failure. The unpack step of the
// fixture relies on this when no package was made.
struct Outcome {
    int status = -1;
    std::string out;  // standard output and error together
};

// Runs one command line through the shell and reads its output back from the log. The redirection
// is put after the command, so it covers a single command, not a list of them. Every call
// overwrites its log file. The status is -1 when the shell did not exit normally.
Outcome shell(const std::string& command, const fs::path& log) {
    const int raw = std::system((command + " >" + quoted(log.string()) + " 2>&1").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(log)};
}

// The tests share one package and one scratch folder through the static made_, and put their own
// files into that folder under different names. They only read the unpacked tree, since a change
// there would be seen by whichever test runs next.
class Package : public ::testing::Test {
protected:
    // What the suite setup did, kept with the logs so that each test can report a failure. An
    // empty deb path means that cpack left no package behind.
    struct Made {
        fs::path folder;
        Outcome cpack, unpack;
        fs::path deb;
    };

    // One package for every test of the run: making it is the slow part.
    static void SetUpTestSuite() {
        // mkdtemp writes the real name over the six X characters, so it needs a buffer it may
        // change and not a temporary string.
        std::string pattern = (fs::temp_directory_path() / "package-XXXXXX").string();
        // The optional is filled before the work starts, so the results of steps that fail are
        // still there for SetUp to read.
        Made& m = made_.emplace();
        m.folder = ::mkdtemp(pattern.data());
        // The -B option sends the package to the scratch folder, so the result cannot be confused
        // with a package left in the build tree by an earlier run.
        m.cpack = shell(std::string(LINTLEAF_CPACK) + " -G DEB --config " +
                            quoted((kBuild / "CPackConfig.cmake").string()) + " -B " +
                            quoted((m.folder / "out").string()),
                        m.folder / "cpack.log");
        // With an error code the iterator does not throw when cpack made no output folder. The
        // loop then runs zero times, the path stays empty, and SetUp reports it with the log of
        // cpack.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m.folder / "out", ec))
            if (entry.path().extension() == ".deb") m.deb = entry.path();
        // Without a package nothing is unpacked and the status keeps its -1.
        if (!m.deb.empty())
            m.unpack = shell("dpkg-deb -x " + quoted(m.deb.string()) + " " +
                                 quoted((m.folder / "root").string()),
                             m.folder / "unpack.log");
    }
    static void TearDownTestSuite() {
        // The folder's path lives inside made_, so the files go first and the record after them.
        fs::remove_all(made_->folder);
        made_.reset();
    }
    // Runs before each test and checks the shared steps in the order they happened, so the message
    // carries the log of the first step that failed. A fatal failure here keeps the test body from
    // running on a missing tree.
    void SetUp() override {
        ASSERT_EQ(made_->cpack.status, 0) << made_->cpack.out;
        ASSERT_FALSE(made_->deb.empty()) << "no .deb made: " << made_->cpack.out;
        ASSERT_EQ(made_->unpack.status, 0) << made_->unpack.out;
    }

    static const fs::path& folder() { return made_->folder; }
    static fs::path root() { return folder() / "root"; }
    // Asked for a single field, dpkg-deb prints just its value and a newline, which is why the
    // tests compare with "lintleaf\n". A failed call gives an empty string, so its error text
    // cannot be taken for a value.
    static std::string field(const std::string& name) {
        const Outcome r = shell("dpkg-deb -f " + quoted(made_->deb.string()) + " " + name,
                                folder() / "field.log");
        return r.status == 0 ? r.out : "";
    }

    // Filled in SetUpTestSuite and emptied in TearDownTestSuite. The accessors above read it
    // without a check, so they may only be called between the two.
    static inline std::optional<Made> made_;
};

TEST_F(Package, DeclaresTheLibrariesItLinksAndWhatItLoadsAtRunTime) {
    EXPECT_EQ(field("Package"), "lintleaf\n");
    EXPECT_EQ(field("Section"), "games\n");
    // The names are looked up as parts of the whole field, so version limits and suffixes do not
    // matter: "libavcodec" also matches a name with a number after it. The entry with a bar has to
    // appear exactly as an alternative of two packages.
    const std::string depends = field("Depends");
    // From the program's own links (dpkg-shlibdeps), then what is loaded without a link.
    for (const char* package :
         {"libsdl2-2.0-0", "libavcodec", "libswresample", "libegl1", "libgles2", "libcurl4",
          "libfreetype6", "libfontconfig1", "libpng16-16", "libstdc++6", "libc6",
          "libegl-mesa0 | libegl-vendor", "libgl1-mesa-dri", "fonts-liberation2",
          "fonts-comic-neue"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in: " << depends;
}

TEST_F(Package, InstallsTheProgramItsPackMenuEntryIconsAndManual) {
    struct stat st {};
    ASSERT_EQ(::stat((root() / "usr/games/lintleaf").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXOTH) << "anyone may run it";

    // The whole pack, byte for byte.
    std::size_t files = 0;
    // The walk goes over the pack in the build tree, so a file the package lacks is found. A file
    // that only the package has would not be noticed here.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // The path below kAssets is kept: kAssets/a/b.png is expected at
        // usr/share/lintleaf/assets/a/b.png. Its existence is asserted first because file_size
        // throws on a missing file.
        const fs::path installed =
            root() / "usr/share/lintleaf/assets" / fs::relative(entry, kAssets);
        ASSERT_TRUE(fs::exists(installed)) << installed;
        EXPECT_EQ(fs::file_size(installed), entry.file_size()) << installed;
    }
    // Without a lower bound, an empty asset folder would let the loop pass with nothing compared.
    EXPECT_GT(files, 100u);
    // The package leaves the fonts to their own packages.
    EXPECT_FALSE(fs::exists(root() / "usr/share/lintleaf/assets/helvetica.ttf"));

    std::istringstream entry(
        readFile(root() / "usr/share/applications/" LINTLEAF_APP_ID ".desktop"));
    // Whole lines are compared, so a longer line that merely contains "Name=Lintleaf" does not
    // count. The order of the lines is not checked.
    std::set<std::string> lines;
    for (std::string line; std::getline(entry, line);) lines.insert(line);
    for (const char* want :
         {"[Desktop Entry]", "Type=Application", "Name=Lintleaf", "Exec=lintleaf", "Icon=lintleaf",
          "Terminal=false", "Categories=Game;KidsGame;"})
        EXPECT_TRUE(lines.count(want)) << want;

    // The macro expands to the list of sizes between the braces, so the build decides which icons
    // are expected.
    for (int size : {LINTLEAF_ICON_SIZES}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const auto icon = readPNG(root() / ("usr/share/icons/hicolor/" + side + "x" + side) /
                                  "apps/lintleaf.png");
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        // The middle is drawn, the corners are not: a shape, not a square.
        EXPECT_EQ(icon->rgba[3], 0);
        // Four bytes a pixel, the last one alpha, hence the 3 in both checks. For a size of 48 the
        // middle is pixel 24 * 48 + 24 = 1176, and its alpha is byte 1176 * 4 + 3 = 4707.
        EXPECT_EQ(icon->rgba[(static_cast<std::size_t>(size / 2) * size + size / 2) * 4 + 3], 255);
    }

    const fs::path manualFile = root() / "usr/share/man/man6/lintleaf.6.gz";
    // gzip writes the text to standard output, which shell sends to its log file, so the log is
    // the unpacked manual itself.
    ASSERT_EQ(shell("gzip -dc " + quoted(manualFile.string()), folder() / "manual.txt").status, 0);
    const std::string manual = readFile(folder() / "manual.txt");
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(manual.rfind(".TH LINTLEAF 6", 0), 0u);
    EXPECT_NE(manual.find("F11"), std::string::npos);
}

// The art that shows above the play button of the splash screen.
double splashDifference(const scenekit::DecodedImage& shot, const scenekit::DecodedImage& art) {
    // Both pictures must be 1024 pixels wide with at least 381 rows, as the index below assumes
    // this and checks nothing. Every fourth pixel of every fourth row is read: 96 rows of 256, or
    // 24576 samples.
    long long difference = 0, samples = 0;
    for (int y = 0; y < 384; y += 4)
        for (int x = 0; x < 1024; x += 4, ++samples)
            for (int c = 0; c < 3; ++c) {
                // Rows lie one after another, four bytes a pixel. For y = 4, x = 8, c = 1 the byte
                // is (4 * 1024 + 8) * 4 + 1 = 16417. Alpha, at c = 3, is left out.
                const std::size_t at = (static_cast<std::size_t>(y) * 1024 + x) * 4 + c;
                difference += std::abs(shot.rgba[at] - art.rgba[at]);
            }
    // The sum covers three channels but is divided by the number of pixels, so the result runs
    // from 0 for equal pictures to 3 * 255 = 765 for black against white.
    return static_cast<double>(difference) / static_cast<double>(samples);
}

TEST_F(Package, TheInstalledProgramPlaysFromItsInstalledPackUnderXvfb) {
    const fs::path home = folder() / "home";
    // Only the home folder is made here. The config folder inside it is left for the program to
    // create, and the settings check further down depends on that.
    fs::create_directories(home);
    const fs::path script = folder() / "play.sim";
    const fs::path splash = folder() / "splash.png", home_screen = folder() / "home.png";
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before the program starts.
    std::ofstream(script) << "wait 0.5\nshot " << splash.string() << "\ntap 512 200\nwait 1.5\n";
    // Its own settings folder, and no asset folder named: it must find the installed pack.
    const Outcome r =
        shell("env HOME=" + quoted(home.string()) +
                  " XDG_CONFIG_HOME=" + quoted((home / "config").string()) +
                  " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
                  std::to_string(100 + getpid() % 5000) + " -s '-screen 0 1280x1024x24' " +
                  quoted((root() / "usr/games/lintleaf").string()) + " --mute --autoplay " +
                  quoted(script.string()) + " --screenshot " + quoted(home_screen.string()),
              folder() / "play.log");
    ASSERT_EQ(r.status, 0) << r.out;
    // The program's own log has to name the unpacked folder. Good pictures alone would not show
    // which pack they came from.
    EXPECT_NE(r.out.find("assets: " + (root() / "usr/share/lintleaf/assets").string()),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("no icon"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene HelloWorld"), std::string::npos) << "the tap reached the game";
    EXPECT_NE(readFile(home / "config/lintleaf/UserDefault.xml").find("DesktopWindowWidth"),
              std::string::npos)
        << "settings where XDG says";

    const auto art = readPNG(kAssets / "splash_orlavo_landscape.png");
    const auto first = readPNG(splash), last = readPNG(home_screen);
    ASSERT_TRUE(art && first && last);
    // The sizes are asserted before any pixel is compared, since splashDifference counts with a
    // fixed width of 1024.
    ASSERT_EQ(first->width, 1024);
    ASSERT_EQ(first->height, 768);
    ASSERT_EQ(last->width, 1024);
    // The limits are sums over three channels: 12 is about 4 levels a channel, room for small
    // drawing differences, while 40 is about 13. The gap between them keeps one screen from
    // passing as the other.
    EXPECT_LT(splashDifference(*first, *art), 12) << "the splash screen, drawn from the pack";
    EXPECT_GT(splashDifference(*last, *art), 40) << "the home screen took its place";
}

// What a software centre and Debian's tools read: the metainfo with its screenshots, the menu
// entry and the package itself pass their validators.
TEST_F(Package, PassesTheSoftwareCentreAndDebianValidators) {
    const fs::path share = root() / "usr/share";
    const fs::path metainfo = share / "metainfo" / LINTLEAF_APP_ID ".metainfo.xml";
    const fs::path entry = share / "applications" / LINTLEAF_APP_ID ".desktop";
    const struct {
        const char* what;
        std::string command;
    } checks[] = {
        {"appstreamcli", "appstreamcli validate --no-net --no-color " + quoted(metainfo.string())},
        {"desktop-file-validate", "desktop-file-validate " + quoted(entry.string())},
        {"lintian", "lintian --fail-on error " + quoted(made_->deb.string())},
    };
    // Each tool has to exit with 0 and also print no line marked "E: ", so an error that leaves
    // the status alone is still caught.
    for (const auto& check : checks) {
        const Outcome r = shell(check.command, folder() / "validate.log");
        EXPECT_EQ(r.status, 0) << check.what << ":\n" << r.out;
        EXPECT_EQ(r.out.find("E: "), std::string::npos) << check.what << ":\n" << r.out;
    }

    // The metainfo launches the entry it ships, and each screenshot it names is in the package.
    const std::string info = readFile(metainfo);
    // The "<" after the file name pins its end, so an id that merely begins the same way does not
    // match.
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" LINTLEAF_APP_ID ".desktop<"),
              std::string::npos);
    std::size_t shots = 0;
    // Each round cuts the text from one "<image" up to its closing tag, then searches on from the
    // next character. What follows the last slash of that piece is the file name: a piece ending
    // in shots/one.png gives one.png.
    for (std::size_t at = info.find("<image"); at != std::string::npos;
         at = info.find("<image", at + 1), ++shots) {
        const std::size_t end = info.find("</image>", at);
        const std::string url = info.substr(at, end - at);
        const std::string name = url.substr(url.rfind('/') + 1);
        SCOPED_TRACE(name);
        const auto picture = readPNG(share / "lintleaf/screenshots" / name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 1024);
        EXPECT_EQ(picture->height, 768);
    }
    // Also makes sure that the loop above ran, as a metainfo without images would pass it
    // untouched.
    EXPECT_GE(shots, 3u);

    const std::string copyright = readFile(share / "doc/lintleaf/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/", 0), 0u);
    for (const char* names :
         {"License: MIT", "License: OFL-1.1", "fonts-liberation2", "fonts-comic-neue"})
        EXPECT_NE(copyright.find(names), std::string::npos) << names;
}

// The validators above are the ones that refuse what is wrong: each turns down a broken copy.
TEST_F(Package, TheValidatorsRefuseAWrongFile) {
    const fs::path share = root() / "usr/share";
    const std::string info = readFile(share / "metainfo" / LINTLEAF_APP_ID ".metainfo.xml");
    const std::string entry = readFile(share / "applications" / LINTLEAF_APP_ID ".desktop");
    // Works on its own copy and changes the first match only. If the text to replace is gone, the
    // test fails at once, because an unchanged copy would prove nothing about the validator.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each case changes one spot in a shipped file. The first takes the scheme off an image
    // address. The second puts a new version line in and moves the old value to a key starting
    // with X-, so that the rest of the entry stays as it was.
    const struct {
        const char* name;
        std::string text;
        const char* validator;
    } cases[] = {
        {LINTLEAF_APP_ID ".metainfo.xml",
         replaced(info, "<image type=\"source\" width=\"1024\" height=\"768\">https://",
                  "<image type=\"source\" width=\"1024\" height=\"768\">"),
         "appstreamcli validate --no-net --no-color"},
        {LINTLEAF_APP_ID ".desktop", replaced(entry, "Version=", "Version=1.5\nX-Was="),
         "desktop-file-validate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy keeps the real file name in a folder of its own, so that a refusal is about the
        // content and not about the name.
        const fs::path wrong = folder() / "wrong" / c.name;
        fs::create_directories(wrong.parent_path());
        std::ofstream(wrong) << c.text;
        // The test before this one expects status 0 from the same tools for the real files. The
        // two results together show that the change is what was refused.
        EXPECT_NE(
            shell(std::string(c.validator) + " " + quoted(wrong.string()), folder() / "wrong.log")
                .status,
            0);
    }
}

// The font file fontconfig picks for a family name, with the pack's aliases loaded as the engine
// loads them.
std::string fontFor(const std::string& family) {
    // A configuration of its own, with the system's fonts in it, so the process-wide one is not
    // touched. The pack's aliases are added before the pattern is substituted, otherwise they
    // would have no effect on the match.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>((kAssets / "fonts.conf").c_str()),
                         FcTrue);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig expects both substitutions before a match: the first applies the rules and
    // aliases, the second fills in what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The match is the nearest font and not necessarily one of the asked name. An answer alone
    // therefore proves little, and the test below compares the files themselves.
    FcPattern* found = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the found pattern, so it is copied into the string before that pattern
    // is destroyed. Without a match the function returns an empty string.
    if (found && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

// The tree of a plain `cmake --install` carries the fonts under the names the game asks for: the
// very files the pack's font aliases lead to.
TEST_F(Package, APlainInstallCarriesTheFontsTheGameAsksFor) {
    const fs::path prefix = folder() / "prefix";
    // Only the fonts component is installed, into a prefix inside the scratch folder, so nothing
    // on the machine itself changes.
    const Outcome r = shell(std::string(LINTLEAF_CMAKE) + " --install " + quoted(kBuild.string()) +
                                " --prefix " + quoted(prefix.string()) + " --component fonts",
                            folder() / "install.log");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* asked : {"helvetica.ttf", "angrybirdsregular.otf"}) {
        SCOPED_TRACE(asked);
        const std::string copy = readFile(prefix / "share/lintleaf/assets" / asked);
        // The family is the file name without its ending: "helvetica.ttf" asks fontconfig for
        // "helvetica".
        const std::string family = fs::path(asked).stem().string();
        // Needed beside the comparison below: a missing copy and a font that was not found both
        // read as empty strings, and those would be equal.
        EXPECT_FALSE(copy.empty());
        // The comparison is done inside EXPECT_TRUE so that a failure prints the message and not
        // two whole font files.
        EXPECT_TRUE(copy == readFile(fontFor(family)))
            << "not the font fonts.conf gives \"" << family << "\": " << fontFor(family);
    }
}

}  // namespace
