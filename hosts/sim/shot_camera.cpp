// SPDX-License-Identifier: MIT
#include "hosts/sim/shot_camera.h"

#include <string>
#include <system_error>

#include "scenekit/render/png_writer.h"

namespace sim {

ShotCamera::ShotCamera(int surfaceWidth, int surfaceHeight)
    : width_(surfaceWidth), height_(surfaceHeight) {}

ShotCamera::~ShotCamera() {
    if (context_) context_->makeCurrent();
    renderer_.reset();  // its GL objects go while their context is current
    context_.reset();
}

void ShotCamera::take(scenekit::Scene* scene, const std::filesystem::path& file) {
    // A bad place to write is the script's fault, whatever the GPU: say so before asking for it.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (file.filename().empty() || !std::filesystem::is_directory(folder, ec))
        throw ShotError("cannot write it: '" + folder.string() + "' is not a folder");
    if (!context_) {
        std::string error;
        context_ = scenekit::OffscreenContext::create(width_, height_, error);
        if (!context_) throw ShotError("no GL context can be made: " + error);
    }
    if (!context_->makeCurrent()) throw ShotError("the GL context cannot be made current");
    if (!renderer_) renderer_ = std::make_unique<scenekit::Renderer>();
    renderer_->setSurface(context_->surface());
    renderer_->render(scene);
    std::string error;
    if (!scenekit::writePNG(file, context_->readPixels(), error))
        throw ShotError("cannot write it: " + error);
}

void ShotCamera::surfaceRecreated() {
    if (!context_) return;
    if (renderer_) renderer_->invalidate();
    context_.reset();  // the next picture makes a new context
}

}  // namespace sim
