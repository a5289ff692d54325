#include "hosts/web/canvas_renderer.hpp"

#include "hosts/web/webgl_loader.hpp"
#include "render/art/sprite_atlas.hpp"
#include "runtime/ui_layout.hpp"

namespace hosts::web {

namespace {

std::unique_ptr<render::Renderer> makeRenderer(runtime::Vec2 framebuffer,
                                               render::BackdropEdges& edges, std::string& error) {
    auto renderer = render::Renderer::create(&webGlProcAddress, error);
    if (!renderer) return nullptr;
    // The renderer would draw the sprites at its first frame anyway, for this same scale; drawn
    // here, the start's work is in one place and the first frame is an ordinary one.
    const float scale = runtime::canvasScale(framebuffer);
    const render::art::SpriteAtlas atlas = render::art::buildSpriteAtlas(scale);
    edges.take(atlas);
    renderer->adoptSpriteAtlas(atlas, scale);
    return renderer;
}

}  // namespace

std::unique_ptr<CanvasRenderer> CanvasRenderer::create(runtime::Vec2 framebuffer,
                                                       std::string& error) {
    std::unique_ptr<CanvasRenderer> made(new CanvasRenderer());
    made->renderer_ = makeRenderer(framebuffer, made->edges_, error);
    if (!made->renderer_) return nullptr;
    return made;
}

bool CanvasRenderer::contextRestored(runtime::Vec2 framebuffer, std::string& error) {
    renderer_ = makeRenderer(framebuffer, edges_, error);
    return renderer_ != nullptr;
}

}  // namespace hosts::web
