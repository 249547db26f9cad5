/*
 * Turns a sound file into 16-bit PCM in memory, using FFmpeg. decodeAudioFile() checks the wanted
 * layout and then drives one Decoding object through open(), run() and take(), in that order.
 * Inside run(), packets go from the demuxer to the decoder, drain() collects the decoded frames,
 * and convert() resamples them onto the end of sound_. Failures travel back as false with the
 * reason in the caller's error string, and the FFmpeg objects are freed when the Decoding goes out
 * of scope.
 */
#include "scenekit/audio/audio_decoder.h"

#include <memory>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace scenekit {
namespace {

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's free functions take the address of a pointer and null it. Here, as in the deleters
// below, that is the by-value parameter, so only this copy is cleared. This one also closes the
// file.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// One file's decoding: demuxer, decoder and resampler, and the PCM gathered so far.
class Decoding {
public:
    explicit Decoding(PcmFormat format) { sound_.format = format; }

    // Must succeed before run(), which relies on the input, decoder, packet and frame made here.
    // The resampler is not made yet.
    bool open(const std::filesystem::path& file, std::string& error) {
        AVFormatContext* raw = nullptr;
        if (int rc = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); rc < 0)
            return fail(error, "cannot open: " + errorText(rc));
        // Ownership is taken only after success: on failure avformat_open_input() has already
        // freed the context.
        input_.reset(raw);
        if (int rc = avformat_find_stream_info(input_.get(), nullptr); rc < 0)
            return fail(error, "cannot read: " + errorText(rc));
        const AVCodec* codec = nullptr;
        // Picks the audio stream FFmpeg ranks best and finds its decoder in the same call. The
        // result is a stream index, or a negative code when there is none.
        stream_ = av_find_best_stream(input_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream_ < 0 || !codec) return fail(error, "no audio stream");
        decoder_.reset(avcodec_alloc_context3(codec));
        if (!decoder_) return fail(error, "out of memory");
        if (int rc =
                avcodec_parameters_to_context(decoder_.get(), input_->streams[stream_]->codecpar);
            rc < 0)
            return fail(error, "bad stream parameters: " + errorText(rc));
        if (int rc = avcodec_open2(decoder_.get(), codec, nullptr); rc < 0)
            return fail(error, "cannot start the decoder: " + errorText(rc));
        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!packet_ || !frame_) return fail(error, "out of memory");
        return true;
    }

    // The loop ends at the first negative result, so a read error counts as the end of the file
    // and what was decoded before it is kept.
    bool run(std::string& error) {
        while (av_read_frame(input_.get(), packet_.get()) >= 0) {
            if (packet_->stream_index == stream_) {
                // A packet the decoder refuses is damage in the file: skip it, keep the rest.
                if (avcodec_send_packet(decoder_.get(), packet_.get()) >= 0 && !drain(error))
                    return false;
            }
            // The packet object is reused, so its data has to be released before the next read,
            // also for packets of other streams.
            av_packet_unref(packet_.get());
        }
        // A null packet tells the decoder that no more input comes, so it hands out the frames it
        // still holds. This goes before flushing the resampler, because those frames pass through
        // it too.
        avcodec_send_packet(decoder_.get(), nullptr);
        if (!drain(error)) return false;
        // No resampler means no frame with samples ever arrived; the check below then reports
        // that.
        if (resampler_ && !convert(nullptr, 0, error)) return false;
        if (sound_.samples.empty()) return fail(error, "no samples");
        return true;
    }

    // Moves the samples out, so it is meant to be called once, after run() has succeeded.
    PcmSound take() { return std::move(sound_); }

private:
    static bool fail(std::string& error, std::string reason) {
        error = std::move(reason);
        return false;
    }

    // Empties the decoder after each packet, since one packet may yield no frame or several. It
    // returns false only when resampling fails, which ends the whole decoding.
    bool drain(std::string& error) {
        for (;;) {
            const int rc = avcodec_receive_frame(decoder_.get(), frame_.get());
            // EAGAIN means the decoder wants another packet; EOF means it is fully flushed.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return true;  // a frame that does not decode is skipped like a packet
            // Frames without samples are passed over. The first one with samples creates the
            // resampler, and later ones go straight to convert().
            const bool ok = frame_->nb_samples <= 0 ||
                            ((resampler_ || startResampler(error)) &&
                             convert(frame_->extended_data, frame_->nb_samples, error));
            av_frame_unref(frame_.get());
            if (!ok) return false;
        }
    }

    // Made from the first decoded frame, whose layout is the one that counts (streams do not
    // always declare it up front).
    bool startResampler(std::string& error) {
        // A header can claim any rate, and the resampler's filter grows with the ratio: a wild
        // rate would cost gigabytes before a sample came out.
        constexpr int kLowestRate = 1000;
        constexpr int kHighestRate = 384000;
        if (frame_->sample_rate < kLowestRate || frame_->sample_rate > kHighestRate)
            return fail(error, "unsupported sample rate " + std::to_string(frame_->sample_rate));
        AVChannelLayout in{};
        // A layout that gives only a channel count cannot be used for remixing, so the default
        // layout for that count stands in, with the decoder's count as a fallback when the frame
        // has none.
        if (frame_->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && frame_->ch_layout.nb_channels > 0)
            av_channel_layout_copy(&in, &frame_->ch_layout);
        else
            av_channel_layout_default(&in, frame_->ch_layout.nb_channels > 0
                                               ? frame_->ch_layout.nb_channels
                                               : decoder_->ch_layout.nb_channels);
        AVChannelLayout out{};
        av_channel_layout_default(&out, sound_.format.channels);
        SwrContext* raw = nullptr;
        const int rc = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, sound_.format.sampleRate,
                                           &in, static_cast<AVSampleFormat>(frame_->format),
                                           frame_->sample_rate, 0, nullptr);
        // The resampler holds its own copies of the layouts, so these can be released whether or
        // not the call succeeded.
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        resampler_.reset(raw);
        if (rc < 0 || !resampler_) return fail(error, "cannot convert: " + errorText(rc));
        if (int init = swr_init(resampler_.get()); init < 0)
            return fail(error, "cannot convert: " + errorText(init));
        return true;
    }

    // Appends what the resampler gives for these input samples (none: its remainder).
    bool convert(std::uint8_t** data, int samples, std::string& error) {
        // This is an upper bound, not the exact number, and it counts samples per channel. The
        // buffer grows by that much and is then cut to what was made: with 10000 stereo values
        // stored, room for 1200 grows it to 12400, and 1100 made leaves 12200.
        const int room = swr_get_out_samples(resampler_.get(), samples);
        if (room < 0) return fail(error, "cannot convert: " + errorText(room));
        if (room == 0) return true;
        const std::size_t channels = static_cast<std::size_t>(sound_.format.channels);
        const std::size_t start = sound_.samples.size();
        sound_.samples.resize(start + static_cast<std::size_t>(room) * channels);
        // Taken after the resize, which may move the buffer. One pointer is enough because the
        // output format is interleaved, with all channels in a single plane.
        auto* target = reinterpret_cast<std::uint8_t*>(sound_.samples.data() + start);
        const int made = swr_convert(resampler_.get(), &target, room,
                                     const_cast<const std::uint8_t**>(data), samples);
        if (made < 0) return fail(error, "cannot convert: " + errorText(made));
        sound_.samples.resize(start + static_cast<std::size_t>(made) * channels);
        return true;
    }

    PcmSound sound_;
    std::unique_ptr<AVFormatContext, FormatCloser> input_;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder_;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
    std::unique_ptr<AVPacket, PacketFreer> packet_;
    std::unique_ptr<AVFrame, FrameFreer> frame_;
    int stream_ = -1;
};

}  // namespace

std::optional<PcmSound> decodeAudioFile(const std::filesystem::path& file, PcmFormat format,
                                        std::string& error) {
    // FFmpeg would print its own complaints to stderr; the caller reports the reason instead.
    static std::once_flag quiet;
    // The log level is global to the process, so it is set once, even if several threads decode at
    // the same time.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    if (format.sampleRate <= 0 || format.channels <= 0) {
        error = "bad output layout";
        return std::nullopt;
    }
    Decoding decoding(format);
    if (!decoding.open(file, error) || !decoding.run(error)) return std::nullopt;
    return decoding.take();
}

}  // namespace scenekit
