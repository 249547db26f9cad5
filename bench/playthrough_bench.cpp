// SPDX-License-Identifier: MIT
// Every frame of a real play: the game's scripts run through the director and the real GL
// renderer (offscreen, llvmpipe), each from a fresh start, timing each frame's CPU work on the
// main thread (input, tick, scene build, draw-list build and GL submission, the driver's vertex
// work included); the wait for the rasteriser's threads is reported apart. Times are the main
// thread's CPU clock, so a loaded machine stretches them far less than the wall clock.
//
//   playthrough_bench [--top N] [--repeat N] [--unpaced] [--skip-unchanged] [SCRIPT...]
//
// Without scripts it plays the whole game from a fresh start: tests/e2e's machine path then hand
// path (front screens, sorting, the machine room, the clothesline, the ironing board, then
// soaking and scrubbing and both again). A script's "# args: --seed N" header line is obeyed. It
// prints p50, p99 and the worst frames with what they did (which scene was built, images decoded
// and uploaded, labels rasterised, particle descriptions parsed, sounds decoded), the time from
// start to the first drawn frame, peak resident memory and the texture bytes at the busiest scene.
// The memory is sampled each frame (/proc/self/status, mallinfo2): at the most resident frame it
// is split into anonymous pages (heap, stacks, the driver's buffers) and file-backed ones (the
// program's and shared libraries' code, the GL driver's among them), with the heap in use and
// free then, and the files mapped that are most resident are named once a run.
// With --repeat N every figure is the median of N whole runs.
//
// Frames come at most 60 a second, as the desktop game paces them, so the time a frame leaves is
// there for the workers that decode ahead, as in the game; --unpaced draws them back to back.
// --skip-unchanged draws as the desktop game does, leaving out a frame the same as the last one
// drawn, and says how many frames of each scene were left out.
//
// Pinned to one CPU it gives llvmpipe a rasteriser thread of its own (bench/one_cpu_rasteriser.h).
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/one_cpu_rasteriser.h"
#include "bench/process_memory.h"
#include "bench/temp_folder.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "scenekit/audio/mixer_audio_engine.h"
#include "scenekit/base/allocator.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/base/random.h"
#include "scenekit/base/service.h"
#include "scenekit/director/transition_scene.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/render/gl.h"
#include "scenekit/render/offscreen_context.h"
#include "scenekit/render/renderer.h"

#ifndef LINTLEAF_SOURCE_DIR
#define LINTLEAF_SOURCE_DIR "."
#endif

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main thread's minor page faults so far: memory the allocator gave back and takes again.
long mainThreadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct WorkCounts {
    std::uint64_t images = 0, labels = 0, particles = 0, sounds = 0;

    static WorkCounts now() {
        const scenekit::FrameWork& w = scenekit::frameWork();
        return {w.imagesDecoded.load(), w.labelsRasterised.load(), w.particleFilesParsed.load(),
                w.soundsDecoded.load()};
    }
    WorkCounts operator-(const WorkCounts& o) const {
        return {images - o.images, labels - o.labels, particles - o.particles, sounds - o.sounds};
    }
};

// The process's memory at its most resident frame, and the most heap and threads at any frame.
struct MemoryPeak {
    MemorySample atPeak;
    std::string scene, script;
    std::size_t mostHeap = 0;
    int mostThreads = 0;
    // The largest files mapped, resident at the end of the run whose file-backed pages were most.
    std::vector<MappedFile> files;
    std::size_t filesTotal = 0, filesWritten = 0;

    void add(const MemorySample& s, const std::string& sceneNow, const std::string& scriptNow) {
        if (s.resident > atPeak.resident) {
            atPeak = s;
            scene = sceneNow;
            script = scriptNow;
        }
        mostHeap = std::max(mostHeap, s.heap);
        mostThreads = std::max(mostThreads, s.threads);
    }
    void add(const MemoryPeak& o) {
        if (o.atPeak.resident > atPeak.resident) {
            atPeak = o.atPeak;
            scene = o.scene;
            script = o.script;
        }
        mostHeap = std::max(mostHeap, o.mostHeap);
        mostThreads = std::max(mostThreads, o.mostThreads);
        if (o.filesTotal > filesTotal) {
            files = o.files;
            filesTotal = o.filesTotal;
            filesWritten = o.filesWritten;
        }
    }
};

// What one scene's frames draw and what is held for pictures meanwhile, at most.
struct TextureUse {
    std::size_t need = 0, held = 0, cpu = 0, ahead = 0, gpu = 0;
};

struct Frame {
    const std::string* script = nullptr;  // names are kept once (interned), not in every frame
    std::uint64_t index = 0;
    double cpu = 0;         // the whole frame's main-thread work
    double draw = 0;        // of which drawing (draw list, GL submission, driver vertex work)
    double rasterWait = 0;  // wall time waiting for the rasteriser, not in cpu
    long faults = 0;        // the main thread's minor page faults
    const std::string* built = nullptr;  // the scene that became current, if any
    WorkCounts work;
    unsigned uploads = 0;
};

// An output stream that drops what is written to it, as written.
class DiscardedTrace : public std::ostream {
public:
    DiscardedTrace() : std::ostream(&sink_) {}

private:
    struct Sink : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } sink_;
};

// One copy of each name for all frames: the bench's own records stay small beside the game's.
const std::string* interned(const std::string& name) {
    static std::set<std::string> names;
    return &*names.insert(name).first;
}

std::string sceneName(const scenekit::Scene* scene) {
    if (!scene) return "-";
    if (const auto* t = dynamic_cast<const scenekit::TransitionScene*>(scene))
        return sceneName(t->inScene()) + " (in a transition)";
    for (const scenekit::Node* child : scene->children())
        if (dynamic_cast<const scenekit::Layer*>(child)) return child->className();
    return scene->className();
}

// Stands between the director and the renderer: each call is one frame's end. The CPU clock
// between two ends is that frame's work. Paced, a frame that ends early waits for its time.
class FrameTimer : public scenekit::SceneRenderer {
public:
    FrameTimer(scenekit::Renderer& renderer, std::string script, bool paced)
        : renderer_(renderer), script_(std::move(script)), paced_(paced) {
        lastCpu_ = cpuMs();
        lastWork_ = WorkCounts::now();
        lastFaults_ = mainThreadFaults();
    }

    void render(scenekit::Scene* scene) override {
        const double drawStart = cpuMs();
        renderer_.render(scene);
        ++frameCounts_[sceneName(scene)].first;
        if (renderer_.frameUnchanged()) ++frameCounts_[sceneName(scene)].second;
        const double beforeWaitWall = wallMs(), beforeWaitCpu = cpuMs();
        glFinish();  // the driver's vertex work runs here too: counted as CPU
        const double endCpu = cpuMs();
        const double waitWall = wallMs() - beforeWaitWall;
        Frame f;
        f.script = interned(script_);
        f.index = frames_.size();
        f.cpu = endCpu - lastCpu_;
        f.draw = endCpu - drawStart;
        f.rasterWait = std::max(0.0, waitWall - (endCpu - beforeWaitCpu));
        const long faults = mainThreadFaults();
        f.faults = faults - lastFaults_;
        if (scene != lastScene_) {
            f.built = interned(sceneName(scene));
            lastScene_ = scene;
        }
        const WorkCounts work = WorkCounts::now();
        f.work = work - lastWork_;
        f.uploads = renderer_.stats().textureUploads;
        lastWork_ = work;
        frames_.push_back(std::move(f));
        if (scenekit::TextureCache* cache = scenekit::TextureCache::get()) {
            const std::size_t bytes = cache->totalBytes();
            if (bytes > peakTextureBytes_) {
                peakTextureBytes_ = bytes;
                busiestScene_ = sceneName(scene);
                busiestPages_ = renderer_.atlasPageCount();
            }
            // Each scene's own need (the pictures one of its frames draws) against all that
            // is held for pictures meanwhile: in the cache, decoded ahead and on the GPU.
            TextureUse& use = uses_[sceneName(scene)];
            const std::size_t held =
                bytes + cache->decodedAheadBytes() + renderer_.textureBytesOnGpu();
            use.need = std::max(use.need, renderer_.stats().imageBytes);
            if (held > use.held) {
                use.held = held;
                use.cpu = bytes;
                use.ahead = cache->decodedAheadBytes();
                use.gpu = renderer_.textureBytesOnGpu();
            }
        }
        memory_.add(MemorySample::now(), sceneName(scene), script_);
        if (frames_.size() == 1) firstFrameWall_ = wallMs();
        if (paced_) waitForNextFrame();
        lastCpu_ = cpuMs();  // what the timer itself costs stays out of the frames
        lastFaults_ = mainThreadFaults();
    }

    std::deque<Frame>& frames() { return frames_; }
    double firstFrameWall() const { return firstFrameWall_; }
    std::size_t peakTextureBytes() const { return peakTextureBytes_; }
    const std::string& busiestScene() const { return busiestScene_; }
    std::size_t busiestPages() const { return busiestPages_; }
    const std::map<std::string, TextureUse>& uses() const { return uses_; }
    MemoryPeak& memory() { return memory_; }
    // Frames by scene: all, and those left out as unchanged.
    const std::map<std::string, std::pair<long, long>>& frameCounts() const { return frameCounts_; }

private:
    void waitForNextFrame() {
        using Clock = std::chrono::steady_clock;
        constexpr auto kPeriod = std::chrono::microseconds(16667);
        const Clock::time_point now = Clock::now();
        nextFrame_ = frames_.size() == 1 ? now + kPeriod : nextFrame_ + kPeriod;
        if (nextFrame_ > now)
            std::this_thread::sleep_until(nextFrame_);
        else
            nextFrame_ = now;  // late: the next one starts from here
    }

    scenekit::Renderer& renderer_;
    std::string script_;
    bool paced_ = true;
    std::chrono::steady_clock::time_point nextFrame_;
    std::deque<Frame> frames_;  // grows without copying what it holds
    double lastCpu_ = 0;
    long lastFaults_ = 0;
    WorkCounts lastWork_;
    const scenekit::Scene* lastScene_ = nullptr;
    double firstFrameWall_ = 0;
    std::size_t peakTextureBytes_ = 0;
    std::string busiestScene_;
    std::size_t busiestPages_ = 0;
    std::map<std::string, TextureUse> uses_;
    std::map<std::string, std::pair<long, long>> frameCounts_;
    MemoryPeak memory_;
};

struct RunResult {
    std::deque<Frame> frames;
    double startupWall = 0, startupCpu = 0;
    std::size_t peakTextureBytes = 0;
    std::string busiestScene;
    std::size_t busiestPages = 0;
    std::map<std::string, TextureUse> uses;
    std::map<std::string, std::pair<long, long>> frameCounts;
    MemoryPeak memory;
};

// One script from a fresh start, as lintleaf-sim plays it, with sound decoded as the desktop
// game decodes it (ahead on a worker, into a silent output).
RunResult play(const std::filesystem::path& file, bool paced, bool skipUnchanged) {
    const std::string name = file.stem().string();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<sim::Command> script = sim::parseScript(text.str());
    std::uint32_t seed = 1;
    if (const auto at = text.str().find("# args: --seed "); at != std::string::npos)
        seed = static_cast<std::uint32_t>(std::strtoul(text.str().c_str() + at + 15, nullptr, 10));

    TempFolder folder("playthrough_bench");
    const double startWall = wallMs(), startCpu = cpuMs();
    std::string error;
    auto context = scenekit::OffscreenContext::create(1024, 768, error);
    if (!context) throw std::runtime_error("no offscreen GL context: " + error);
    context->makeCurrent();
    scenekit::seedRandom(seed);
    scenekit::Assets::setRoot(sim::builtAssetFolder());
    sim::SimOptions options;
    options.defaults = folder.path() / "UserDefault.xml";
    DiscardedTrace trace;  // the trace is the e2e tests' business: kept, it would grow all run
    auto renderer = std::make_unique<scenekit::Renderer>();
    renderer->setSurface(context->surface());
    renderer->setSkipUnchangedFrames(skipUnchanged);
    RunResult result;
    {
        sim::Runner runner(gamehost::makeGameApp(""), trace, options);
        gamehost::registerJavaSide(runner.platform().bridge());
        scenekit::AudioEngine* traced = scenekit::Service<scenekit::AudioEngine>::get();
        scenekit::MixerAudioEngine audio(std::make_unique<scenekit::SilentAudioOutput>());
        audio.decodeAheadFromAssetFolder();  // as the desktop game does
        scenekit::Service<scenekit::AudioEngine>::provide(&audio);
        FrameTimer timer(*renderer, name, paced);
        runner.director().setRenderer(&timer);
        runner.start();
        result.startupWall = timer.firstFrameWall() - startWall;
        result.startupCpu = timer.frames().empty() ? 0 : cpuMs() - startCpu;
        runner.run(script);
        // The files mapped by now (the GL driver's code among them), all of the run touched.
        result.memory = timer.memory();
        result.memory.files = residentFiles();
        for (const MappedFile& mapped : result.memory.files) {
            result.memory.filesTotal += mapped.resident;
            result.memory.filesWritten += mapped.written;
        }
        runner.director().setRenderer(nullptr);
        scenekit::Service<scenekit::AudioEngine>::provide(traced);
        result.frames = std::move(timer.frames());
        result.peakTextureBytes = timer.peakTextureBytes();
        result.busiestScene = timer.busiestScene();
        result.busiestPages = timer.busiestPages();
        result.uses = timer.uses();
        result.frameCounts = timer.frameCounts();
    }
    renderer.reset();  // with its context current
    return result;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

std::string describe(const Frame& f) {
    std::ostringstream out;
    char head[160];
    std::snprintf(head, sizeof head, "%8.2f ms  (draw %6.2f, raster wait %6.2f)  %s frame %llu",
                  f.cpu, f.draw, f.rasterWait, f.script->c_str(),
                  static_cast<unsigned long long>(f.index));
    out << head;
    if (f.built) out << "  scene " << *f.built;
    if (f.work.images) out << "  images decoded " << f.work.images;
    if (f.uploads) out << "  uploads " << f.uploads;
    if (f.work.labels) out << "  labels " << f.work.labels;
    if (f.work.particles) out << "  particle files " << f.work.particles;
    if (f.work.sounds) out << "  sounds decoded " << f.work.sounds;
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    scenekit::tuneAllocatorForFrames();  // as the desktop game does
    std::vector<std::filesystem::path> scripts;
    int top = 12, repeat = 1;
    bool paced = true, skipUnchanged = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--top" || arg == "--repeat") && i + 1 < argc) {
            (arg == "--top" ? top : repeat) = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--unpaced") {
            paced = false;
        } else if (arg == "--skip-unchanged") {
            skipUnchanged = true;
        } else if (arg.starts_with("--benchmark")) {
            // Google Benchmark's own flags (the README's bench command may pass them): ignored.
        } else if (arg.starts_with("-")) {
            std::cerr << "usage: playthrough_bench [--top N] [--repeat N] [--unpaced] "
                         "[--skip-unchanged] [SCRIPT...]\n";
            return 2;
        } else {
            scripts.emplace_back(arg);
        }
    }
    if (scripts.empty())
        scripts.push_back(std::filesystem::path(LINTLEAF_SOURCE_DIR) /
                          "tests/e2e/whole_machine_then_hand_pair1.sim");
    if (!std::filesystem::exists(sim::builtAssetFolder() / "BG.m4a")) {
        std::cerr << "playthrough_bench: the asset pack is not built ("
                  << sim::builtAssetFolder().string() << ")\n";
        return 1;
    }

    const bool setRasteriser = rasteriseApartOnOneCpu();
    std::vector<double> p50s, p99s, worsts, over4s, over16s, startupWalls, startupCpus, drawP50s,
        faultMeans, faultP99s;
    std::deque<Frame> lastFrames;
    RunResult busiest;
    try {
        for (int r = 0; r < repeat; ++r) {
            std::deque<Frame> frames;
            double startupWall = 0, startupCpu = 0;
            for (const auto& file : scripts) {
                RunResult run = play(file, paced, skipUnchanged);
                busiest.memory.add(run.memory);
                if (r == repeat - 1)
                    for (const auto& [scene, counts] : run.frameCounts) {
                        busiest.frameCounts[scene].first += counts.first;
                        busiest.frameCounts[scene].second += counts.second;
                    }
                if (file == scripts.front()) {
                    startupWall = run.startupWall;
                    startupCpu = run.startupCpu;
                }
                if (run.peakTextureBytes > busiest.peakTextureBytes) {
                    busiest.peakTextureBytes = run.peakTextureBytes;
                    busiest.busiestScene = run.busiestScene;
                    busiest.busiestPages = run.busiestPages;
                }
                for (const auto& [scene, use] : run.uses) {
                    TextureUse& all = busiest.uses[scene];
                    all.need = std::max(all.need, use.need);
                    if (use.held > all.held) {
                        const std::size_t need = all.need;
                        all = use;
                        all.need = need;
                    }
                }
                frames.insert(frames.end(), std::make_move_iterator(run.frames.begin()),
                              std::make_move_iterator(run.frames.end()));
            }
            std::vector<double> cpu, draw, faults;
            for (const Frame& f : frames) {
                cpu.push_back(f.cpu);
                draw.push_back(f.draw);
                faults.push_back(static_cast<double>(f.faults));
            }
            double faultSum = 0;
            for (double n : faults) faultSum += n;
            faultMeans.push_back(frames.empty() ? 0
                                                : faultSum / static_cast<double>(frames.size()));
            faultP99s.push_back(percentile(faults, 0.99));
            p50s.push_back(percentile(cpu, 0.5));
            p99s.push_back(percentile(cpu, 0.99));
            worsts.push_back(*std::max_element(cpu.begin(), cpu.end()));
            auto over = [&cpu](double ms) {
                return static_cast<double>(
                    std::count_if(cpu.begin(), cpu.end(), [ms](double c) { return c > ms; }));
            };
            over4s.push_back(over(4));
            over16s.push_back(over(16));
            drawP50s.push_back(percentile(draw, 0.5));
            startupWalls.push_back(startupWall);
            startupCpus.push_back(startupCpu);
            lastFrames = std::move(frames);
        }
    } catch (const std::exception& e) {
        std::cerr << "playthrough_bench: " << e.what() << '\n';
        return 1;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "play-through: %zu scripts, %zu frames a run, %d run(s)%s; main-thread CPU per frame"
        "%s\n",
        scripts.size(), lastFrames.size(), repeat, paced ? ", 60 frames a second" : ", unpaced",
        repeat > 1 ? " (medians of the runs)" : "");
    for (const auto& s : scripts) std::printf("  %s\n", s.string().c_str());
    if (setRasteriser)
        std::printf("one CPU: llvmpipe given a rasteriser thread of its own (LP_NUM_THREADS=1)\n");
    std::printf("frame CPU p50          %8.3f ms\n", median(p50s));
    std::printf("frame CPU p99          %8.3f ms\n", median(p99s));
    std::printf("frame CPU worst        %8.3f ms\n", median(worsts));
    std::printf("frames over 4 ms       %8.0f\n", median(over4s));
    std::printf("frames over 16 ms      %8.0f\n", median(over16s));
    std::printf("draw CPU p50           %8.3f ms\n", median(drawP50s));
    std::printf("page faults a frame    %8.1f on the main thread (p99 %.0f)\n", median(faultMeans),
                median(faultP99s));
    std::printf("start to first frame   %8.1f ms wall, %.1f ms CPU\n", median(startupWalls),
                median(startupCpus));
    std::printf("peak resident memory   %8.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    {
        auto mib = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
        const MemoryPeak& m = busiest.memory;
        const MemorySample& p = m.atPeak;
        std::printf(
            "  at the peak frame    %8.1f MiB resident: %.1f anonymous, %.1f file-backed (program "
            "and shared libraries), %.1f shared; heap in use %.1f MiB (%.1f of it mapped apart), "
            "%.1f free in the allocator's arenas; %d threads (%s, %s; sampled a frame, kernel's "
            "peak %.1f)\n",
            mib(p.resident), mib(p.anon), mib(p.file), mib(p.shmem), mib(p.heap), mib(p.heapMapped),
            mib(p.heapFree), p.threads, m.script.c_str(), m.scene.c_str(), mib(p.peak));
        std::printf("  heap in use, most    %8.1f MiB (mallinfo2 at any frame); threads, most %d\n",
                    mib(m.mostHeap), m.mostThreads);
        std::printf(
            "  files mapped         %8.1f MiB resident at a run's end (%.1f of it written: "
            "relocations and data, counted as anonymous); the largest:",
            mib(m.filesTotal), mib(m.filesWritten));
        std::size_t shown = 0;
        for (const MappedFile& file : m.files) {
            if (shown == 6 || file.resident < 512 * 1024) break;
            std::printf("%s %s %.1f", shown++ ? "," : "",
                        std::filesystem::path(file.path).filename().c_str(), mib(file.resident));
            if (file.written >= 512 * 1024) std::printf(" (%.1f written)", mib(file.written));
        }
        std::printf("; %zu files\n", m.files.size());
    }
    std::printf("texture bytes, busiest %8.1f MiB decoded in the cache (%s), %zu atlas pages\n",
                static_cast<double>(busiest.peakTextureBytes) / (1024.0 * 1024.0),
                busiest.busiestScene.c_str(), busiest.busiestPages);
    {
        // The scene whose frames draw the most pictures, and what was held for pictures then.
        auto mib = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
        std::string name;
        TextureUse most;
        for (const auto& [scene, use] : busiest.uses)
            if (use.need > most.need && scene.find("transition") == std::string::npos) {
                name = scene;
                most = use;
            }
        std::printf(
            "busiest scene's need   %8.1f MiB of pictures a frame (%s); held for pictures then "
            "%.1f MiB: %.1f in the cache, %.1f decoded ahead, %.1f on the GPU\n",
            mib(most.need), name.c_str(), mib(most.held), mib(most.cpu), mib(most.ahead),
            mib(most.gpu));
    }
    if (skipUnchanged) {
        std::printf("frames left out as unchanged, by scene (last run):\n");
        for (const auto& [scene, counts] : busiest.frameCounts)
            std::printf("  %-40s %6ld of %6ld\n", scene.c_str(), counts.second, counts.first);
    }
    std::sort(lastFrames.begin(), lastFrames.end(),
              [](const Frame& a, const Frame& b) { return a.cpu > b.cpu; });
    std::printf(
        "images decoded         %8llu on the main thread, %llu ahead on workers (all runs)\n",
        static_cast<unsigned long long>(scenekit::frameWork().imagesDecoded.load()),
        static_cast<unsigned long long>(scenekit::frameWork().imagesDecodedAhead.load()));
    std::printf("sounds decoded         %8llu on the main thread, %llu ahead on a worker\n",
                static_cast<unsigned long long>(scenekit::frameWork().soundsDecoded.load()),
                static_cast<unsigned long long>(scenekit::frameWork().soundsDecodedAhead.load()));
    std::printf("worst frames (last run):\n");
    for (std::size_t i = 0; i < lastFrames.size() && i < static_cast<std::size_t>(top); ++i)
        std::printf("  %s\n", describe(lastFrames[i]).c_str());
    return 0;
}
