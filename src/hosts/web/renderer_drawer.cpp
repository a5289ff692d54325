/*
 * Wraps the renderer as a FrameDrawer that carries on after a lost GL context: the factory makes
 * the first renderer, and a restored context replaces it in place.
 */
#include "hosts/web/frame_drawer.hpp"
#include "hosts/web/webgl_loader.hpp"
#include "render/renderer.hpp"

namespace hosts::web {

namespace {

class RendererDrawer final : public FrameDrawer {
public:
    explicit RendererDrawer(std::unique_ptr<render::Renderer> renderer)
        : renderer_(std::move(renderer)) {}

    void draw(platform::Runtime& runtime, int width, int height, float pixelRatio) override {
        // renderer_ is null when contextRestored could not make a new one; frames are then skipped
        // until a later restore succeeds.
        if (!renderer_) return;
        renderer_->draw(runtime,
                        {{static_cast<float>(width), static_cast<float>(height)}, pixelRatio});
    }

    void contextRestored() override {
        // Every GL object went with the old context: make the renderer anew.
        std::string error;
        renderer_ = render::Renderer::create(&webGlProcAddress, error);
    }

private:
    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace

std::unique_ptr<FrameDrawer> makeRendererDrawer(std::string& error) {
    auto renderer = render::Renderer::create(&webGlProcAddress, error);
    if (!renderer) return nullptr;
    return std::make_unique<RendererDrawer>(std::move(renderer));
}

}  // namespace hosts::web
