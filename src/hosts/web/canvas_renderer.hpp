// The game's renderer on the page's WebGL 1 context: made at start, and made anew when a lost
// context comes back (every GL object went with the old one). It draws its sprites as frames
// first show them, and keeps the full-screen pictures' edge colours from them
// (render::BackdropEdges).
#pragma once

#include <memory>
#include <string>

#include "render/renderer.hpp"
#include "render/scene_cover.hpp"

namespace hosts::web {

class CanvasRenderer {
public:
    // The context must be current; nothing, with the reason in `error`, when WebGL cannot run
    // the renderer. `meanwhile` runs while WebGL builds the shaders (render::Renderer::create).
    static std::unique_ptr<CanvasRenderer> create(runtime::Vec2 framebuffer, std::string& error,
                                                  void (*meanwhile)(void*) = nullptr,
                                                  void* context = nullptr);

    // Nothing after a lost context that could not be made again.
    render::Renderer* renderer() { return renderer_.get(); }
    // The context is lost: every GL object went with it, so the renderer goes without deleting
    // them (deletes on the context that comes back would name objects it never made).
    void contextLost() { renderer_.reset(); }
    // After a lost context was restored; false with `error` set when it cannot draw any more.
    bool contextRestored(runtime::Vec2 framebuffer, std::string& error);
    // The full-screen pictures' edge colours, kept from the sprites as they were drawn.
    const render::BackdropEdges& backdropEdges() const {
        static const render::BackdropEdges none;
        return renderer_ ? renderer_->backdropEdges() : none;
    }

private:
    CanvasRenderer() = default;

    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace hosts::web
