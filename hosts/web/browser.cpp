// SPDX-License-Identifier: MIT
#include "hosts/web/browser.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// clang-format off
EM_JS(void, js_voice_start, (unsigned voice, const char* file, int length, int loop, float volume), {
    Module.lintleafAudio.start(voice >>> 0, UTF8ToString(file, length), !!loop, volume);
});
// `what` is an index into the array: 0 pause, 1 resume, 2 stop. PageVoices passes these numbers,
// so both must change together. call() keeps the player as `this`, and >>> 0 makes the voice
// unsigned again, as a large one arrives in JavaScript negative.
EM_JS(void, js_voice_call, (int what, unsigned voice), {
    const audio = Module.lintleafAudio;
    [audio.pause, audio.resume, audio.stop][what].call(audio, voice >>> 0);
});
EM_JS(void, js_voice_volume, (unsigned voice, float volume), {
    Module.lintleafAudio.setVolume(voice >>> 0, volume);
});
// Zero preloads the file, anything else unloads it.
EM_JS(void, js_sound_file, (int what, const char* file, int length), {
    const audio = Module.lintleafAudio;
    (what ? audio.unload : audio.preload).call(audio, UTF8ToString(file, length));
});
// 0: nothing kept, 1: kept (the text is in *out, to be freed), -1: storage refused.
EM_JS(int, js_storage_read, (char** out), {
    let text;
    try {
        // getItem gives null for a key that was never written, but a browser that refuses storage
        // throws, even on reaching localStorage. The two cases stay apart so that a first visit is
        // not taken for a refusal.
        text = window.localStorage.getItem(Module.lintleafStorageKey);
    } catch (e) {
        return -1;
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    HEAPU32[out >> 2] = buffer;
    return 1;
});
// setItem throws when the storage is full or refused; both come back as 0.
EM_JS(int, js_storage_write, (const char* text, int length), {
    try {
        window.localStorage.setItem(Module.lintleafStorageKey, UTF8ToString(text, length));
        return 1;
    } catch (e) {
        return 0;
    }
});
// The id crosses as a double, which holds whole numbers exactly up to 2^53. The address and
// headers end at their zero byte, while the body comes with its length.
EM_JS(void, js_fetch, (double id, int post, const char* url, const char* body, int bodyLength,
                       const char* headers), {
    Module.lintleafPage.fetch(id, post ? "POST" : "GET", UTF8ToString(url),
                              UTF8ToString(body, bodyLength), UTF8ToString(headers));
});
EM_JS(void, js_message_box, (const char* title, int titleLength, const char* text, int textLength), {
    Module.lintleafPage.showMessage(UTF8ToString(title, titleLength), UTF8ToString(text, textLength));
});
EM_JS(void, js_console_log, (const char* line, int length), {
    console.log(UTF8ToString(line, length));
});
EM_JS(void, js_no_webgl, (const char* why, int length), {
    Module.lintleafPage.noWebGL(UTF8ToString(why, length));
});
EM_JS(void, js_fault, (const char* why, int length), {
    Module.lintleafPage.fault(UTF8ToString(why, length));
});
EM_JS(void, js_leave_page, (), {
    Module.lintleafPage.leave();
});
EM_JS(void, js_first_frame, (), {
    Module.lintleafPage.firstFrame();
});
// The pointers are byte addresses and HEAPF64 counts in 8-byte steps, hence the shift by 3:
// address 64 is element 8.
EM_JS(void, js_canvas_css_size, (double* width, double* height), {
    const box = Module.canvas.getBoundingClientRect();
    HEAPF64[width >> 3] = box.width;
    HEAPF64[height >> 3] = box.height;
});
// clang-format on

namespace web {
namespace {

// The length goes along with each view's pointer, because a string_view need not end in a zero
// byte.
int size(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

// The name is turned into a JavaScript string during the call, so the view need not outlive it.
void PageVoices::start(unsigned voice, std::string_view file, bool loop, float volume) {
    js_voice_start(voice, file.data(), size(file), loop, volume);
}
void PageVoices::pause(unsigned voice) {
    js_voice_call(0, voice);
}
void PageVoices::resume(unsigned voice) {
    js_voice_call(1, voice);
}
void PageVoices::stop(unsigned voice) {
    js_voice_call(2, voice);
}
void PageVoices::setVolume(unsigned voice, float volume) {
    js_voice_volume(voice, volume);
}
void PageVoices::preload(std::string_view file) {
    js_sound_file(0, file.data(), size(file));
}
void PageVoices::unload(std::string_view file) {
    js_sound_file(1, file.data(), size(file));
}

// Turns the three results of js_storage_read into a status. An empty text that was stored counts
// as Kept, not as Empty.
TextStore::Read LocalStorageText::read() {
    char* text = nullptr;
    switch (js_storage_read(&text)) {
        case -1:
            return {Status::Refused, {}};
        case 1: {
            Read kept{Status::Kept, text};
            // The page side allocated the buffer with _malloc and this side owns it; `kept`
            // already has its own copy of the text.
            std::free(text);
            return kept;
        }
        default:
            return {Status::Empty, {}};
    }
}

bool LocalStorageText::write(std::string_view text) {
    return js_storage_write(text.data(), size(text)) != 0;
}

// Starts the request and returns without an answer; the id is what ties a later answer to it.
void PageFetcher::fetch(std::uint64_t id, const scenekit::HttpRequest& request) {
    std::string headers;
    // Each header ends with a newline, the last one too, so two headers give "A: 1\nB: 2\n" and
    // none gives an empty string.
    for (const std::string& header : request.headers()) headers += header + "\n";
    // Any type other than Post goes out as GET.
    js_fetch(static_cast<double>(id), request.requestType() == scenekit::HttpRequest::Type::Post,
             request.url().c_str(), request.requestData().data(), size(request.requestData()),
             headers.c_str());
}

void PageMessageBox::showMessageBox(std::string_view title, std::string_view text) {
    js_message_box(title.data(), size(title), text.data(), size(text));
}

void consoleLog(std::string_view line) {
    js_console_log(line.data(), size(line));
}

void reportNoWebGL(std::string_view why) {
    js_no_webgl(why.data(), size(why));
}

void reportFault(std::string_view why) {
    js_fault(why.data(), size(why));
}

void leavePage() {
    js_leave_page();
}

void markFirstFrame() {
    js_first_frame();
}

// Fills both values before it returns. They are doubles because a layout box can have a fractional
// size.
void canvasCssSize(double& width, double& height) {
    js_canvas_css_size(&width, &height);
}

}  // namespace web
