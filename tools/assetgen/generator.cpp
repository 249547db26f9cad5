// SPDX-License-Identifier: MIT
#include "tools/assetgen/generator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/loudness.h"
#include "tools/assetgen/painters.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/process.h"
#include "tools/assetgen/speech.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Turns catalog entries into finished files in the output folder. checkCatalog only looks for
// problems; generatePack does the work: it locks the folder, then lets a few threads take entries
// by a shared counter. Each entry is built in a work folder and renamed into place, and sounds are
// levelled, encoded and measured in a loop on the way. Only a full run without errors goes on to
// delete stale files and write the manifest, the list of names that the next full run compares
// with its own catalog.
const char* const kManifest = ".assetgen-files";
// Sits inside the output folder, so the final rename is a move within one tree and not a copy.
const char* const kWorkDir = ".assetgen-work";

// The painter gets the whole catalog along with its entry. An unknown painter throws, which
// generatePack turns into an error line for that file.
std::vector<std::uint8_t> renderPng(const Entry& e, const Catalog& catalog) {
    Painter painter = findPainter(e.painter);
    if (!painter) throw std::runtime_error("unknown painter " + e.painter);
    Canvas canvas(e.width, e.height);
    painter(canvas, PaintJob{e, catalog});
    return canvas.pngBytes();
}

// A failed open leaves the stream in a failed state, so the check after the write reports that
// too.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An empty file gives an empty string: copying no characters sets a fail flag on s, but str()
// still works.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Cuts at the last dot only: "a.b.mp3" gives "a.b", and a name without a dot comes back whole.
std::string stem(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps the dot, so "pop.mp3" gives ".mp3"; without a dot the result is empty.
std::string extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

void run(const std::vector<std::string>& argv) {
    std::string output;
    const int status = runProgram(argv, &output);
    if (status != 0) {
        throw std::runtime_error(argv[0] + " failed (" + std::to_string(status) + "): " + output);
    }
}

// Encodes a WAV as the name says: MP3 with LAME, or AAC in MPEG-4, without anything that
// changes from run to run.
void encode(const fs::path& wav, const fs::path& target) {
    // -y matters because encodeLevelled may encode over the same target several times.
    std::vector<std::string> argv = {
        "ffmpeg",   "-nostdin",   "-hide_banner",  "-loglevel", "error",   "-y",
        "-i",       wav.string(), "-map_metadata", "-1",        "-fflags", "+bitexact",
        "-flags:a", "+bitexact",  "-ac",           "1",         "-ar",     "44100"};
    if (extension(target.string()) == ".mp3") {
        argv.insert(argv.end(), {"-c:a", "libmp3lame", "-b:a", "112k"});
    } else {
        // The container is named outright here, so it does not depend on the target's extension.
        argv.insert(argv.end(), {"-c:a", "aac", "-b:a", "96k", "-f", "ipod"});
    }
    argv.push_back(target.string());
    run(argv);
}

// Two generations into one folder at once (two builds of one tree) would share the work folder
// and encode each other's half-written files; the second waits for the first instead. The lock
// is on the folder itself, so nothing extra lands in the pack.
class FolderLock {
public:
    // The folder must already exist. O_CLOEXEC keeps the descriptor out of the programs a run
    // starts; a child that inherited it could hold the lock after this object is gone.
    explicit FolderLock(const fs::path& dir)
        : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0)
            throw std::runtime_error("cannot open " + dir.string() + ": " + std::strerror(errno));
        // Blocks until the other holder lets go; a signal can interrupt the wait, which then
        // starts again.
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // Saved first because close may overwrite errno. The close is needed here: a
                // constructor that throws never gets its destructor run.
                const int error = errno;
                close(fd_);
                throw std::runtime_error("cannot lock " + dir.string() + ": " +
                                         std::strerror(error));
            }
        }
    }
    ~FolderLock() { close(fd_); }  // closing releases the lock
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Holds references, so the catalog and options must outlive it. All worker threads share one,
// read-only.
struct Work {
    const Catalog& catalog;
    const GenerateOptions& options;
    fs::path work;
};

// Levels a sound to its group's loudness and encodes it, then measures the file as the game
// gets it: when the encoder's overshoot takes a peak past the ceiling, or its filtering moves the
// loudness, it goes round again with a lower limit or a corrected target.
void encodeLevelled(const Pcm& source, SoundGroup group, const fs::path& target,
                    const fs::path& scratch) {
    const double lufs = targetLufs(group);
    const fs::path wav = scratch.string() + ".wav";
    double limit = kTruePeakCeiling - 1;  // dBFS for the samples, under the true-peak ceiling
    // The aim moves from try to try, while lufs stays the goal that results are judged by.
    double aim = lufs;
    Loudness got;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Each try starts from the untouched source, so gain and limiting do not pile up.
        Pcm pcm = source;
        levelSound(pcm, aim, limit, scratch.string() + ".measure.wav");
        writeWav(wav, pcm);
        encode(wav, target);
        fs::remove(wav);
        got = measureSound(target);
        const bool peakFits = got.truePeak <= kTruePeakCeiling - 0.1;
        const bool levelFits = std::fabs(got.integrated - lufs) <= 0.35;
        if (peakFits && levelFits) return;
        // Lowers the limit by the overshoot and a little more: a peak 0.5 dB over the ceiling
        // takes it down 0.8, heading for 0.3 under, though 0.1 under is enough to pass.
        if (!peakFits) limit -= got.truePeak - (kTruePeakCeiling - 0.3);
        // Shifts the aim by the miss: with a goal of -16 and a reading of -17, the next try aims 1
        // dB higher than this one.
        if (!levelFits) aim += lufs - got.integrated;
    }
    throw std::runtime_error(
        std::string("cannot level this ") + groupName(group) + " to " + std::to_string(lufs) +
        " LUFS under " + std::to_string(kTruePeakCeiling) + " dBTP: it measures " +
        std::to_string(got.integrated) + " LUFS, " + std::to_string(got.truePeak) + " dBTP");
}

// Scratch names grow from the entry's own temp path, so sounds made at the same time do not
// collide. A voice entry without text speaks its file name: "apple.mp3" says "apple".
void makeSound(const Entry& e, const fs::path& temp) {
    const fs::path scratch = temp.string() + ".work";
    if (e.painter == "voice") {
        encodeLevelled(speak(e.params.text("text", stem(e.name)), scratch), SoundGroup::Voice, temp,
                       scratch);
    } else if (e.painter == "sfx") {
        encodeLevelled(makeEffect(e.params.text("recipe")), SoundGroup::Effect, temp, scratch);
    } else if (e.painter == "music") {
        encodeLevelled(makeTune(), SoundGroup::Music, temp, scratch);
    } else {
        throw std::runtime_error("unknown sound painter " + e.painter);
    }
}

void makeEntry(const Entry& e, const Work& w, std::size_t index) {
    // The index keeps names apart between threads, and the extension stays because encode picks
    // the codec by it: entry 12 may become "f12.mp3".
    const fs::path temp = w.work / ("f" + std::to_string(index) + extension(e.name));
    switch (e.kind) {
        case FileKind::Image: {
            const std::vector<std::uint8_t> png = renderPng(e, w.catalog);
            writeBytes(temp, std::string(png.begin(), png.end()));
            break;
        }
        case FileKind::Particle: {
            const std::string texture = e.params.text("texture");
            const Entry* tex = w.catalog.find(texture);
            std::vector<std::uint8_t> png;
            // The texture is painted afresh and not read from the output folder, where another
            // thread may not have put it yet. With embed set to anything but "yes", png stays
            // empty.
            if (tex && e.params.text("embed", "yes") == "yes") png = renderPng(*tex, w.catalog);
            writeBytes(temp, particleDescription(e.params.text("effect"), texture, png));
            break;
        }
        case FileKind::Sound:
            makeSound(e, temp);
            break;
        case FileKind::Plain:
            if (e.painter != "copy") throw std::runtime_error("unknown painter " + e.painter);
            writeBytes(temp, readText(w.options.catalogDir / e.params.text("source")));
            break;
    }
    // Reached only when everything above succeeded, so a failed entry leaves the file of an
    // earlier run as it was.
    fs::rename(temp, w.options.out / e.name);
}

}  // namespace

// Collects every problem instead of stopping at the first. Program checks wait until after the
// loop, so a missing ffmpeg gives one line however many sounds need it.
std::vector<std::string> checkCatalog(const Catalog& catalog) {
    std::vector<std::string> problems;
    bool needsSpeech = false;
    bool needsFfmpeg = false;
    auto problem = [&](const Entry& e, const std::string& what) {
        problems.push_back("line " + std::to_string(e.line) + ": " + e.name + ": " + what);
    };
    for (const Entry& e : catalog.entries) {
        switch (e.kind) {
            case FileKind::Image:
                if (!findPainter(e.painter)) problem(e, "no painter \"" + e.painter + "\"");
                break;
            case FileKind::Particle: {
                if (e.painter != "particle") problem(e, "particle files use the particle painter");
                if (!isParticlePreset(e.params.text("effect"))) {
                    problem(e, "no particle effect \"" + e.params.text("effect") + "\"");
                }
                // Required even when the entry turns embedding off.
                const Entry* tex = catalog.find(e.params.text("texture"));
                if (!tex || tex->kind != FileKind::Image) {
                    problem(e, "its texture \"" + e.params.text("texture") +
                                   "\" is not a catalogued image");
                }
                break;
            }
            case FileKind::Sound:
                needsFfmpeg = true;
                if (e.painter == "voice") {
                    needsSpeech = true;
                } else if (e.painter == "sfx") {
                    if (!isEffect(e.params.text("recipe"))) {
                        problem(e, "no sound recipe \"" + e.params.text("recipe") + "\"");
                    }
                } else if (e.painter != "music") {
                    problem(e, "sounds are made by voice, sfx or music, not \"" + e.painter + "\"");
                }
                break;
            case FileKind::Plain:
                if (e.painter != "copy" || !e.params.has("source")) {
                    problem(e, "other files are copied: painter copy with source=FILE");
                }
                break;
        }
    }
    if (needsSpeech && !findProgram(kSpeechProgram)) {
        // The voice folder is checked only once the program is found, so a missing festival gives
        // one message, not two.
        problems.push_back("festival is not installed (tools/ensure-packages.sh installs it)");
    } else if (needsSpeech && !fs::is_directory(kSpeechVoiceDir)) {
        problems.push_back(
            "festival's voice festvox-us-slt-hts is not installed (tools/ensure-packages.sh "
            "installs it)");
    }
    if (needsFfmpeg && !findProgram("ffmpeg")) {
        problems.push_back("ffmpeg is not installed (tools/ensure-packages.sh installs it)");
    }
    return problems;
}

GenerateReport generatePack(const Catalog& catalog, const GenerateOptions& options) {
    GenerateReport report;
    std::vector<const Entry*> todo;
    for (const Entry& e : catalog.entries) {
        if (options.only.empty() ||
            std::find(options.only.begin(), options.only.end(), e.name) != options.only.end()) {
            // Points into the catalog's own entries, which must stay put until the threads are
            // done.
            todo.push_back(&e);
        }
    }
    for (const std::string& name : options.only) {
        // An unknown name is reported, but the other requested files are still made.
        if (!catalog.find(name)) report.errors.push_back(name + ": not in the catalog");
    }
    fs::create_directories(options.out);
    // Optional so that it can be filled inside the try yet live until the function returns,
    // covering the clean-up and manifest too.
    std::optional<FolderLock> folderLock;
    try {
        folderLock.emplace(options.out);
    } catch (const std::exception& ex) {
        report.errors.push_back(ex.what());
        return report;
    }
    const Work w{catalog, options, options.out / kWorkDir};
    // Clears what an interrupted run left. It must come after the lock, or it could delete files
    // another run is still using.
    fs::remove_all(w.work);
    fs::create_directories(w.work);

    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        for (;;) {
            // Hands out each index once. With 3 entries and 4 threads, one thread draws an index
            // past the end and stops at once.
            const std::size_t i = next.fetch_add(1);
            if (i >= todo.size()) return;
            const Entry& e = *todo[i];
            try {
                makeEntry(e, w, i);
                // Taken only after the slow work, so threads wait for each other just to update
                // the report.
                std::lock_guard lock(mutex);
                switch (e.kind) {
                    case FileKind::Image:
                        ++report.images;
                        break;
                    case FileKind::Particle:
                        ++report.particles;
                        break;
                    case FileKind::Sound:
                        ++report.sounds;
                        break;
                    case FileKind::Plain:
                        ++report.others;
                        break;
                }
            } catch (const std::exception& ex) {
                // An exception leaving a thread would end the program; caught here, it costs one
                // entry and the thread goes on.
                std::lock_guard lock(mutex);
                report.errors.push_back(e.name + ": " + ex.what());
            }
        }
    };
    // The library may answer 0 when it cannot tell. By default 16 cores give 4 threads, 2 give 2,
    // and unknown gives 1.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::min(4u, hardware));
    {
        // Leaving this block joins the threads; only then may the work folder go and the report be
        // read without the mutex.
        std::vector<std::jthread> threads;
        for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
    }
    fs::remove_all(w.work);
    // Threads finish in varying order, so sorting keeps the report steady.
    std::sort(report.errors.begin(), report.errors.end());
    // Returning here keeps the old manifest, so a later full run still knows which stale files to
    // remove.
    if (!options.only.empty() || !report.errors.empty()) return report;

    // Remove what an earlier catalog made and this one no longer lists, then record this run.
    std::set<std::string> current;
    for (const Entry& e : catalog.entries) current.insert(e.name);
    const fs::path manifest = options.out / kManifest;
    if (fs::exists(manifest)) {
        std::istringstream old(readText(manifest));
        std::string name;
        while (std::getline(old, name)) {
            // Only names from the old manifest are candidates, so files put there by other means
            // stay. A name with a slash is skipped.
            if (!name.empty() && !current.count(name) && name.find('/') == std::string::npos) {
                fs::remove(options.out / name);
            }
        }
    }
    std::string list;
    for (const std::string& name : current) list += name + "\n";
    // Written after the removals: if one throws, the old list remains for the next run. The set
    // makes the order alphabetical, whatever the catalog's order.
    writeBytes(manifest, list);
    if (!options.stamp.empty()) {
        writeBytes(options.stamp, std::to_string(current.size()) + " files\n");
    }
    return report;
}

}  // namespace assetgen
