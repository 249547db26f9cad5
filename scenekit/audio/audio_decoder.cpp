// SPDX-License-Identifier: MIT
#include "scenekit/audio/audio_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace scenekit {
namespace {

// The demuxers of the pack's formats: MP3, MPEG-4 (FFmpeg's "mov") and WAV.
constexpr const char* kFormats = "mp3,mov,wav";
constexpr int kIoBufferBytes = 32768;

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string tooLong(double limit) {
    return "longer than the " + seconds(limit) + " s a sound may last";
}

void quietFFmpeg() {
    // FFmpeg would print its own complaints to stderr; the caller reports the reason instead.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time the calling thread spent since start(), against a limit.
class Budget {
public:
    explicit Budget(double limit) : limit_(limit) {}
    void start() { start_ = threadSeconds(); }
    bool spent() const { return limit_ > 0 && threadSeconds() - start_ > limit_; }
    double limit() const { return limit_; }

private:
    double limit_;
    double start_ = 0;
};

// The sound file as we opened it. FFmpeg reads it through our calls and opens nothing by name.
class SoundFile {
public:
    explicit SoundFile(const Budget& budget) : budget_(budget) {}
    ~SoundFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    bool open(const std::filesystem::path& file, std::string& error) {
        // Not blocking: a FIFO named like a sound must not wait for a writer.
        fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return fail(error, std::string("cannot open: ") + std::strerror(errno));
        struct stat status {};
        if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))
            return fail(error, "cannot open: not a file");
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        size_ = status.st_size;
        return true;
    }

    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<SoundFile*>(opaque);
        if (self->budget_.spent()) return AVERROR_EXIT;
        ssize_t got;
        do {
            got = ::read(self->fd_, buffer, static_cast<std::size_t>(size));
        } while (got < 0 && errno == EINTR);
        if (got < 0) return AVERROR(errno);
        return got == 0 ? AVERROR_EOF : static_cast<int>(got);
    }

    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<SoundFile*>(opaque);
        if (whence & AVSEEK_SIZE) return self->size_;
        const off_t at = ::lseek(self->fd_, offset, whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : at;
    }

private:
    const Budget& budget_;
    int fd_ = -1;
    std::int64_t size_ = 0;
};

struct IoFreer {
    void operator()(AVIOContext* io) const {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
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
struct LayoutFreer {
    void operator()(AVChannelLayout* layout) const {
        av_channel_layout_uninit(layout);
        delete layout;
    }
};

// What a file names from inside it (a playlist's parts, a list's files) is never opened.
int refuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

}  // namespace

namespace audio_detail {

// One file's decoding: our reading of the file, demuxer, decoder and resampler.
class SoundReader {
public:
    SoundReader(PcmFormat device, const DecodeLimits& limits)
        : device_(device), budget_(limits.workSeconds) {}
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    Budget& budget() { return budget_; }
    PcmFormat format() const { return format_; }
    // What the file says of its length; negative when it does not say.
    double declaredSeconds() const {
        return input_->duration == AV_NOPTS_VALUE || input_->duration < 0
                   ? -1
                   : static_cast<double>(input_->duration) / AV_TIME_BASE;
    }

    bool open(const std::filesystem::path& file, std::string& error) {
        path_ = file;
        budget_.start();
        file_ = std::make_unique<SoundFile>(budget_);
        if (!file_->open(file, error)) return false;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
        if (!buffer) return fail(error, "out of memory");
        io_.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, file_.get(), &SoundFile::read,
                                     nullptr, &SoundFile::seek));
        if (!io_) {
            av_free(buffer);
            return fail(error, "out of memory");
        }
        const AVInputFormat* format = nullptr;
        if (int rc = av_probe_input_buffer2(io_.get(), &format, file.c_str(), nullptr, 0, 0);
            rc < 0 || !format)
            return fail(error, budgetSpent() ? tookTooLong() : "cannot open: " + errorText(rc));
        if (av_match_list(format->name, kFormats, ',') <= 0)
            return fail(error, std::string("not a sound file: ") +
                                   (format->long_name ? format->long_name : format->name));

        AVFormatContext* raw = avformat_alloc_context();
        if (!raw) return fail(error, "out of memory");
        raw->pb = io_.get();
        raw->interrupt_callback = {&SoundReader::interrupted, this};
        raw->io_open = &refuseToOpen;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "format_whitelist", kFormats, 0);
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&raw, file.c_str(), format, &options);
        av_dict_free(&options);
        if (opened < 0) return fail(error, "cannot open: " + errorText(opened));
        input_.reset(raw);
        if (int rc = avformat_find_stream_info(input_.get(), nullptr); rc < 0)
            return fail(error, budgetSpent() ? tookTooLong() : "cannot read: " + errorText(rc));
        const AVCodec* codec = nullptr;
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
        // Mono stays mono: the device plays it on each of its channels.
        const int channels = decoder_->ch_layout.nb_channels;
        format_ = {device_.sampleRate, channels == 1 ? 1 : device_.channels};
        return true;
    }

    // Appends the next decoded samples to `out`. False when there are no more: at the end of
    // the file (`error` left empty) or on a failure (`error` says why).
    bool decodeMore(std::vector<std::int16_t>& out, std::string& error) {
        const std::size_t before = out.size();
        while (!ended_ && input_) {
            if (budgetSpent()) return fail(error, tookTooLong());
            const int rc = avcodec_receive_frame(decoder_.get(), frame_.get());
            if (rc == 0) {
                const bool ok = take(out, error);
                av_frame_unref(frame_.get());
                if (!ok) return false;
                if (out.size() > before) return true;
                continue;
            }
            if (rc == AVERROR_EOF || flushed_) {
                ended_ = true;
                if (resampler_ && !convert(out, nullptr, 0, error)) return false;
                break;
            }
            // EAGAIN, or a frame that does not decode (skipped like a damaged packet): read on.
            if (av_read_frame(input_.get(), packet_.get()) < 0) {
                if (budgetSpent()) return fail(error, tookTooLong());
                avcodec_send_packet(decoder_.get(), nullptr);  // the end: let the decoder drain
                flushed_ = true;
                continue;
            }
            // A packet the decoder refuses is damage in the file: skip it, keep the rest.
            if (packet_->stream_index == stream_)
                avcodec_send_packet(decoder_.get(), packet_.get());
            av_packet_unref(packet_.get());
        }
        return out.size() > before;
    }

    // Opened afresh rather than sought: after a seek MPEG-4 audio would lose the decoder's
    // priming, and the loop would not start as the first play did.
    bool rewind(std::string& error) {
        const PcmFormat was = format_;
        close();
        ended_ = flushed_ = false;
        if (open(path_, error) && format_ == was) return true;
        close();
        ended_ = true;
        return error.empty() ? fail(error, "the file changed") : false;
    }

private:
    static int interrupted(void* self) { return static_cast<SoundReader*>(self)->budgetSpent(); }
    bool budgetSpent() const { return budget_.spent(); }
    std::string tookTooLong() const {
        return "took more than " + seconds(budget_.limit()) + " s to decode";
    }

    void close() {
        frame_.reset();
        packet_.reset();
        resampler_.reset();
        decoder_.reset();
        input_.reset();
        io_.reset();
        file_.reset();
    }

    // The decoded frame converted and appended; the converter is made again whenever the
    // frame's layout, rate or sample format differs from the one it was made for.
    bool take(std::vector<std::int16_t>& out, std::string& error) {
        if (frame_->nb_samples <= 0 || frame_->ch_layout.nb_channels <= 0) return true;
        const bool fits = resampler_ && frame_->sample_rate == inRate_ &&
                          frame_->format == inFormat_ &&
                          av_channel_layout_compare(&frame_->ch_layout, inLayout_.get()) == 0;
        if (!fits && !startResampler(out, error)) return false;
        return convert(out, frame_->extended_data, frame_->nb_samples, error);
    }

    bool startResampler(std::vector<std::int16_t>& out, std::string& error) {
        // What the last converter still holds belongs before this frame.
        if (resampler_ && !convert(out, nullptr, 0, error)) return false;
        resampler_.reset();
        // A header can claim any rate, and the resampler's filter grows with the ratio: a wild
        // rate would cost gigabytes before a sample came out.
        constexpr int kLowestRate = 1000;
        constexpr int kHighestRate = 384000;
        if (frame_->sample_rate < kLowestRate || frame_->sample_rate > kHighestRate)
            return fail(error, "unsupported sample rate " + std::to_string(frame_->sample_rate));
        inLayout_.reset(new AVChannelLayout{});
        if (frame_->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_copy(inLayout_.get(), &frame_->ch_layout);
        else
            av_channel_layout_default(inLayout_.get(), frame_->ch_layout.nb_channels);
        inRate_ = frame_->sample_rate;
        inFormat_ = frame_->format;
        AVChannelLayout target{};
        av_channel_layout_default(&target, format_.channels);
        SwrContext* raw = nullptr;
        const int rc = swr_alloc_set_opts2(
            &raw, &target, AV_SAMPLE_FMT_S16, format_.sampleRate, inLayout_.get(),
            static_cast<AVSampleFormat>(frame_->format), frame_->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&target);
        resampler_.reset(raw);
        // Compared as given, so that an unordered layout is not taken for a new one each frame.
        if (frame_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_copy(inLayout_.get(), &frame_->ch_layout);
        if (rc < 0 || !resampler_) return fail(error, "cannot convert: " + errorText(rc));
        if (int init = swr_init(resampler_.get()); init < 0) {
            resampler_.reset();
            return fail(error, "cannot convert: " + errorText(init));
        }
        return true;
    }

    // Appends what the resampler gives for these input samples (none: its remainder).
    bool convert(std::vector<std::int16_t>& out, std::uint8_t** data, int samples,
                 std::string& error) {
        const int room = swr_get_out_samples(resampler_.get(), samples);
        if (room < 0) return fail(error, "cannot convert: " + errorText(room));
        if (room == 0) return true;
        const std::size_t channels = static_cast<std::size_t>(format_.channels);
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(room) * channels);
        auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
        const int made = swr_convert(resampler_.get(), &target, room,
                                     const_cast<const std::uint8_t**>(data), samples);
        if (made < 0) {
            out.resize(start);
            return fail(error, "cannot convert: " + errorText(made));
        }
        out.resize(start + static_cast<std::size_t>(made) * channels);
        return true;
    }

    const PcmFormat device_;
    PcmFormat format_;
    Budget budget_;
    std::filesystem::path path_;
    // In the order they are let go: what reads the file goes before the file.
    std::unique_ptr<SoundFile> file_;
    std::unique_ptr<AVIOContext, IoFreer> io_;
    std::unique_ptr<AVFormatContext, FormatCloser> input_;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder_;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
    std::unique_ptr<AVPacket, PacketFreer> packet_;
    std::unique_ptr<AVFrame, FrameFreer> frame_;
    std::unique_ptr<AVChannelLayout, LayoutFreer> inLayout_;  // what the resampler was made for
    int inRate_ = 0;
    int inFormat_ = -1;
    int stream_ = -1;
    bool flushed_ = false;  // the decoder was told the file ended
    bool ended_ = false;
};

}  // namespace audio_detail

using audio_detail::SoundReader;

std::optional<PcmSound> decodeAudioFile(const std::filesystem::path& file, PcmFormat device,
                                        std::string& error, const DecodeLimits& limits) {
    quietFFmpeg();
    if (device.sampleRate <= 0 || device.channels <= 0) {
        error = "bad output layout";
        return std::nullopt;
    }
    SoundReader reader(device, limits);
    if (!reader.open(file, error)) return std::nullopt;
    const double longest = limits.longestSeconds;
    const double declared = reader.declaredSeconds();
    if (longest > 0 && declared > longest) {
        error = tooLong(longest);
        return std::nullopt;
    }
    PcmSound sound;
    sound.format = reader.format();
    const auto mostFrames = static_cast<std::size_t>(longest * sound.format.sampleRate);
    // Room for what the file says it holds, so that a long sound is not copied as it grows.
    if (declared > 0)
        sound.samples.reserve(
            static_cast<std::size_t>(std::ceil(declared * sound.format.sampleRate + 4096)) *
            static_cast<std::size_t>(sound.format.channels));
    error.clear();
    while (reader.decodeMore(sound.samples, error))
        if (longest > 0 && sound.frames() > mostFrames) {
            error = tooLong(longest);
            return std::nullopt;
        }
    if (!error.empty()) return std::nullopt;
    if (sound.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    sound.samples.shrink_to_fit();
    return sound;
}

bool isTooLong(const std::string& error, const DecodeLimits& limits) {
    return limits.longestSeconds > 0 && error == tooLong(limits.longestSeconds);
}

// Streams

AudioStream::AudioStream(std::unique_ptr<SoundReader> reader) : reader_(std::move(reader)) {}
AudioStream::~AudioStream() = default;

std::unique_ptr<AudioStream> AudioStream::open(const std::filesystem::path& file, PcmFormat device,
                                               std::string& error, const DecodeLimits& limits) {
    quietFFmpeg();
    if (device.sampleRate <= 0 || device.channels <= 0) {
        error = "bad output layout";
        return nullptr;
    }
    auto reader = std::make_unique<SoundReader>(device, limits);
    if (!reader->open(file, error)) return nullptr;
    std::unique_ptr<AudioStream> stream(new AudioStream(std::move(reader)));
    // The first samples now: a file that opens but gives no sound is refused here, not heard
    // as silence.
    error.clear();
    if (!stream->reader_->decodeMore(stream->pending_, error)) {
        if (error.empty()) error = "no samples";
        return nullptr;
    }
    return stream;
}

PcmFormat AudioStream::format() const {
    return reader_->format();
}

std::size_t AudioStream::read(std::int16_t* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(format().channels);
    reader_->budget().start();
    std::size_t done = 0;
    while (done < frames) {
        if (next_ == pending_.size()) {
            pending_.clear();
            next_ = 0;
            if (ended_) break;
            std::string error;
            if (!reader_->decodeMore(pending_, error)) {
                ended_ = true;
                if (!error.empty()) error_ = error;
            }
            continue;
        }
        const std::size_t take = std::min(frames - done, (pending_.size() - next_) / channels);
        if (take == 0) {  // a partial frame cannot come from the converter; drop it all the same
            next_ = pending_.size();
            continue;
        }
        std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(next_), take * channels,
                    samples + done * channels);
        next_ += take * channels;
        done += take;
    }
    return done;
}

bool AudioStream::rewind() {
    pending_.clear();
    next_ = 0;
    ended_ = false;
    error_.clear();
    if (reader_->rewind(error_)) return true;
    ended_ = true;
    return false;
}

}  // namespace scenekit
