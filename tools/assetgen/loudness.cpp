// SPDX-License-Identifier: MIT
#include "tools/assetgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "tools/assetgen/process.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Integrated loudness needs one 400 ms block; shorter sounds are measured over that block.
constexpr int kShortestMeasured = kSampleRate * 4 / 10;

double dbToGain(double db) {
    return std::pow(10.0, db / 20);
}

// The number after `label` in ffmpeg's report, searching from `from`.
double numberAfter(const std::string& text, const std::string& label, std::size_t from,
                   const fs::path& file) {
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos) {
        throw std::runtime_error("ffmpeg measured no \"" + label + "\" in " + file.string());
    }
    const std::string rest = text.substr(at + label.size(), 32);
    if (rest.find("-inf") < rest.find_first_of("0123456789")) return -120;
    return std::stod(rest);
}

}  // namespace

double targetLufs(SoundGroup group) {
    switch (group) {
        case SoundGroup::Voice:
            return kVoiceLufs;
        case SoundGroup::Effect:
            return kEffectLufs;
        case SoundGroup::Music:
            break;
    }
    return kMusicLufs;
}

const char* groupName(SoundGroup group) {
    switch (group) {
        case SoundGroup::Voice:
            return "voice";
        case SoundGroup::Effect:
            return "effect";
        case SoundGroup::Music:
            break;
    }
    return "music";
}

Loudness measureSound(const fs::path& file) {
    std::string out;
    const int status = runProgram(
        {"ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-i", file.string(), "-af",
         "astats=measure_perchannel=none:measure_overall=Number_of_samples+Peak_level,"
         "aresample=" +
             std::to_string(kSampleRate) + ",apad=whole_len=" + std::to_string(kShortestMeasured) +
             ",ebur128=peak=true:framelog=verbose",
         "-f", "null", "-"},
        &out);
    if (status != 0)
        throw std::runtime_error("ffmpeg cannot measure " + file.string() + ": " + out);
    const std::size_t summary = out.find("Summary:");
    if (summary == std::string::npos) {
        throw std::runtime_error("ffmpeg gave no loudness summary for " + file.string());
    }
    Loudness m;
    m.samplePeak = numberAfter(out, "Peak level dB:", 0, file);
    m.seconds = numberAfter(out, "Number of samples:", 0, file) / kSampleRate;
    m.integrated = numberAfter(out, "I:", summary, file);
    m.truePeak = numberAfter(out, "Peak:", out.find("True peak:", summary), file);
    return m;
}

void limitPeaks(Pcm& pcm, double ceiling) {
    const std::size_t n = pcm.samples.size();
    if (n == 0) return;
    bool over = false;
    for (float s : pcm.samples) over = over || std::fabs(s) > ceiling;
    if (!over) return;
    // A loop is limited as three copies in a row and the middle one kept, so its gain runs on
    // round the seam.
    const std::size_t copies = pcm.loop ? 3 : 1;
    std::vector<float> x;
    x.reserve(n * copies);
    for (std::size_t c = 0; c < copies; ++c) {
        x.insert(x.end(), pcm.samples.begin(), pcm.samples.end());
    }
    const std::size_t m = x.size();
    const std::size_t reach = static_cast<std::size_t>(0.003 * kSampleRate);  // look-ahead
    const double release = 1 - std::exp(-1.0 / (0.08 * kSampleRate));

    // The gain each sample needs, then the least of it within `reach` either side.
    std::vector<double> need(m);
    for (std::size_t i = 0; i < m; ++i) {
        const double a = std::fabs(x[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    std::vector<double> held(m);
    std::deque<std::size_t> window;  // indices with rising needs: the front is the least
    std::size_t next = 0;
    for (std::size_t i = 0; i < m; ++i) {
        for (; next < m && next <= i + reach; ++next) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next);
        }
        while (window.front() + reach < i) window.pop_front();
        held[i] = need[window.front()];
    }
    // Recover slowly after a peak, never above what is held.
    double g = 1;
    for (std::size_t i = 0; i < m; ++i) {
        g = std::min(held[i], g + (1 - g) * release);
        held[i] = g;
    }
    // Smooth the fall over half the reach: every sample in it was held at most at the peak's
    // need, so the average is too.
    const std::size_t half = reach / 2;
    std::vector<double> sum(m + 1, 0.0);
    for (std::size_t i = 0; i < m; ++i) sum[i + 1] = sum[i] + held[i];
    const std::size_t first = pcm.loop ? n : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = first + i;
        const std::size_t lo = at >= half ? at - half : 0;
        const std::size_t hi = std::min(m, at + half + 1);
        const double gain = (sum[hi] - sum[lo]) / static_cast<double>(hi - lo);
        pcm.samples[i] = static_cast<float>(x[at] * gain);
    }
}

void levelSound(Pcm& pcm, double target, double ceiling, const fs::path& scratch) {
    writeWav(scratch, pcm);
    Loudness m = measureSound(scratch);
    if (m.integrated <= -69) throw std::runtime_error("the sound is silent");
    const Pcm source = pcm;
    double gain = target - m.integrated;
    for (int pass = 0; pass < 5; ++pass) {
        pcm = source;
        const float k = static_cast<float>(dbToGain(gain));
        for (float& s : pcm.samples) s *= k;
        limitPeaks(pcm, dbToGain(ceiling));
        writeWav(scratch, pcm);
        m = measureSound(scratch);
        const double miss = target - m.integrated;
        if (std::fabs(miss) < 0.15) break;
        gain += miss;
    }
    fs::remove(scratch);
}

}  // namespace assetgen
