#include "hosts/web/canvas_renderer.hpp"

#include "hosts/web/webgl_loader.hpp"

namespace hosts::web {

namespace {

std::unique_ptr<render::Renderer> makeRenderer(std::string& error,
                                               void (*meanwhile)(void*) = nullptr,
                                               void* context = nullptr) {
    // The renderer draws each sprite when the first frame that shows it asks for it, and the
    // rest a little after each frame: the start does not wait for pictures it does not show.
    return render::Renderer::create(&webGlProcAddress, error, meanwhile, context);
}

}  // namespace

std::unique_ptr<CanvasRenderer> CanvasRenderer::create(runtime::Vec2 /*framebuffer*/,
                                                       std::string& error, void (*meanwhile)(void*),
                                                       void* context) {
    std::unique_ptr<CanvasRenderer> made(new CanvasRenderer());
    made->renderer_ = makeRenderer(error, meanwhile, context);
    if (!made->renderer_) return nullptr;
    return made;
}

bool CanvasRenderer::contextRestored(runtime::Vec2 /*framebuffer*/, std::string& error) {
    renderer_ = makeRenderer(error);
    return renderer_ != nullptr;
}

}  // namespace hosts::web
