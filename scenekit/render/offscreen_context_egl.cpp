// SPDX-License-Identifier: MIT
// The offscreen context on EGL: Mesa's surfaceless platform (no display server), an OpenGL ES 2
// context without a window surface, and a framebuffer object as the colour buffer.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <string>

#include "scenekit/render/gl.h"
#include "scenekit/render/offscreen_context.h"

namespace scenekit {
namespace {

// Makes an OpenGL ES 2 context without a window and the framebuffer it draws into.
// OffscreenContext::create runs Backend::open, which gets the display, the context and, where
// needed, a tiny surface and makes them current, then makeColourBuffer, whose GL calls rely on
// that. The Backend owns all the handles, and its destructor frees whichever were made, so a step
// that fails only has to fill in the error and return false.
std::string eglErrorText(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return std::string(step) + " failed (EGL error " + code + ")";
}

// Spaces around both the list and the name make this a match of whole names: "EGL_KHR_surfaceless"
// is not found inside "EGL_KHR_surfaceless_context".
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

}  // namespace

// Each handle starts at its "none" value, which is how the destructor knows how far the setup
// came.
struct OffscreenContext::Backend {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1 x 1 pbuffer where surfaceless contexts are not
    GLuint framebuffer = 0, colour = 0;
    int width = 0, height = 0;

    ~Backend() {
        if (display == EGL_NO_DISPLAY) return;
        // Another context that is current stays current afterwards.
        const EGLContext previous = eglGetCurrentContext();
        const EGLDisplay previousDisplay = eglGetCurrentDisplay();
        const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
        const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
        // GL deletes act on the current context, so this one has to be current first; otherwise
        // the same numbers could name another context's objects.
        if (context != EGL_NO_CONTEXT &&
            eglMakeCurrent(display, surface, surface, context) == EGL_TRUE) {
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (colour) glDeleteRenderbuffers(1, &colour);
        }
        // When this context was the current one, or none was, nothing is left current. EGL puts
        // off destroying a context for as long as it is current, so it is let go before the
        // destroy calls below.
        if (previous != EGL_NO_CONTEXT && previous != context)
            eglMakeCurrent(previousDisplay, previousDraw, previousRead, previous);
        else
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        // The display is shared by every context of the process (EGL hands out one per
        // platform), so it is not terminated here: another context may still use it.
    }

    // Leaves the new context current on success.
    bool open(std::string& error) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // This query needs no display, but gives null where EGL cannot list extensions without
        // one; hasExtension takes that as "not there".
        if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS),
                          "EGL_MESA_platform_surfaceless") ||
            !getPlatformDisplay) {
            error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
            return false;
        }
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) {
            error = eglErrorText("eglGetPlatformDisplayEXT");
            return false;
        }
        EGLint major = 0, minor = 0;
        if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
            error = eglErrorText("eglInitialize");
            // Keeps the destructor from using a display that was never initialized.
            display = EGL_NO_DISPLAY;
            return false;
        }
        if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
            error = eglErrorText("eglBindAPI");
            return false;
        }
        const bool surfaceless =
            hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
        // A surface type of 0 asks for no kind of surface. Leaving the attribute out would not do
        // the same: EGL's default asks for window support.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                           surfaceless ? 0 : EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_ES2_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_ALPHA_SIZE,
                                           8,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE ||
            count < 1) {
            error = "no EGL configuration for OpenGL ES 2 with 8-bit RGBA";
            return false;
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT) {
            error = eglErrorText("eglCreateContext");
            return false;
        }
        // Without the extension a context needs some surface to become current. Its size does not
        // matter, as drawing goes to the framebuffer object.
        if (!surfaceless) {
            const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
            if (surface == EGL_NO_SURFACE) {
                error = eglErrorText("eglCreatePbufferSurface");
                return false;
            }
        }
        // The surface is still EGL_NO_SURFACE when the context can do without one.
        if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
            error = eglErrorText("eglMakeCurrent");
            return false;
        }
        return true;
    }

    // Expects the context to be current, and width and height to be set and positive.
    bool makeColourBuffer(std::string& error) {
        GLint maxSide = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
        // Checked first so that the error can name the limit; a storage call beyond it would only
        // raise a GL error.
        if (width > maxSide || height > maxSide) {
            error = "a " + std::to_string(width) + " x " + std::to_string(height) +
                    " surface is larger than the GPU draws (" + std::to_string(maxSide) +
                    " pixels a side)";
            return false;
        }
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
        // Storage can also fail within the limit, for example when memory runs out.
        if (glGetError() != GL_NO_ERROR) {
            error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                    " colour buffer";
            return false;
        }
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the offscreen framebuffer is incomplete";
            return false;
        }
        // A context's first viewport comes from the surface it is made current with, here 1 x 1 or
        // none, so it is set to the whole buffer.
        glViewport(0, 0, width, height);
        // New storage has undefined contents; this way a read before the first frame gives opaque
        // black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height,
                                                           std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the surface is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; it needs at least 1 x 1";
        return nullptr;
    }
    auto backend = std::make_unique<Backend>();
    backend->width = width;
    backend->height = height;
    // The order matters: the buffer needs the context that open() makes current. On failure the
    // Backend goes out of scope and frees what it had made.
    if (!backend->open(error) || !backend->makeColourBuffer(error)) return nullptr;
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which a std::string must not be built from.
    context->rendererName_ = name ? name : "unknown";
    context->backend_ = std::move(backend);
    return context;
}

// Defined here, where Backend is a complete type, as the unique_ptr needs that to delete it.
OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::makeCurrent() {
    const Backend& b = *backend_;
    if (eglMakeCurrent(b.display, b.surface, b.surface, b.context) != EGL_TRUE) return false;
    // The framebuffer binding is part of the context's state and may have changed since the last
    // use.
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    return true;
}

RenderSurface OffscreenContext::surface() const {
    return {backend_->framebuffer, backend_->width, backend_->height};
}

RgbaImage OffscreenContext::readPixels() const {
    // The qualified name is needed: a plain readPixels would find this member, which takes no
    // arguments. The context must be current, as GL reads from the current one.
    return scenekit::readPixels(surface());
}

}  // namespace scenekit
