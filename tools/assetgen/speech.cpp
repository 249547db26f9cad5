// SPDX-License-Identifier: MIT
#include "tools/assetgen/speech.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/assetgen/process.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Slower than the voice reads by itself, so a young child follows it.
constexpr const char* kRate = "0.68";

// argv[0] is both the program and the name in the error, so argv must hold at least one element.
// What the program printed goes into the exception, since a failure leaves the caller nothing else
// to go by.
void run(const std::vector<std::string>& argv) {
    std::string output;
    if (const int status = runProgram(argv, &output); status != 0) {
        throw std::runtime_error(argv[0] + " failed (" + std::to_string(status) + "): " + output);
    }
}

// Cuts the silence festival leaves round the words, keeping a breath before and after.
void trimSilence(Pcm& pcm) {
    const float quiet = 0.003f;  // about -50 dBFS
    std::size_t first = 0;
    std::size_t last = pcm.samples.size();
    while (first < last && std::fabs(pcm.samples[first]) < quiet) ++first;
    while (last > first && std::fabs(pcm.samples[last - 1]) < quiet) --last;
    if (first == last) throw std::runtime_error("festival spoke nothing");
    // At 44100 Hz the lead is about 1323 samples and the tail about 3528. Both are cut short at
    // the ends of the recording, so speech that starts at sample 500 keeps those 500 and no more.
    const auto lead = static_cast<std::size_t>(0.03 * kSampleRate);
    const auto tail = static_cast<std::size_t>(0.08 * kSampleRate);
    first = first > lead ? first - lead : 0;
    last = std::min(pcm.samples.size(), last + tail);
    pcm.samples = std::vector<float>(pcm.samples.begin() + static_cast<std::ptrdiff_t>(first),
                                     pcm.samples.begin() + static_cast<std::ptrdiff_t>(last));
}

}  // namespace

Pcm speak(const std::string& text, const fs::path& scratch) {
    const fs::path words = scratch.string() + ".txt";
    const fs::path spoken = scratch.string() + ".spoken.wav";
    const fs::path resampled = scratch.string() + ".44k.wav";
    {
        // The inner block closes the stream, so the whole text is on disk before festival opens
        // the file.
        std::ofstream out(words, std::ios::binary);
        out << text << "\n";
        if (!out) throw std::runtime_error("cannot write " + words.string());
    }
    // The voice is chosen first, because the second expression appends the rate to
    // hts_engine_params and needs the list to be there already.
    run({kSpeechProgram, "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval",
         std::string("(set! hts_engine_params (append hts_engine_params '((\"-r\" ") + kRate +
             "))))",
         "-o", spoken.string(), words.string()});
    // Mono, kSampleRate and pcm_s16le are exactly what readWav accepts; any other choice here
    // makes it throw. The bitexact flags and the dropped metadata keep encoder tags out of the
    // file.
    run({"ffmpeg",
         "-nostdin",
         "-hide_banner",
         "-loglevel",
         "error",
         "-y",
         "-i",
         spoken.string(),
         "-fflags",
         "+bitexact",
         "-flags:a",
         "+bitexact",
         "-map_metadata",
         "-1",
         "-ac",
         "1",
         "-ar",
         std::to_string(kSampleRate),
         "-c:a",
         "pcm_s16le",
         resampled.string()});
    Pcm pcm = readWav(resampled);
    fs::remove(words);
    fs::remove(spoken);
    fs::remove(resampled);
    std::size_t fullScale = 0;
    // Full scale reads back as 32767 / 32768 = 0.99997 or as -1.0, and both pass 0.9999. The count
    // is taken before the trim and the fades, which could remove or scale down the samples that
    // show clipping.
    for (float s : pcm.samples) fullScale += std::fabs(s) >= 0.9999f;
    if (fullScale > 0) {
        throw std::runtime_error("festival clipped \"" + text + "\" (" + std::to_string(fullScale) +
                                 " samples at full scale)");
    }
    trimSilence(pcm);
    fadeEdges(pcm, 0.005);
    return pcm;
}

}  // namespace assetgen
