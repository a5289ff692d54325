// What puts a frame on the canvas. The host makes the WebGL 1 context current and calls draw()
// once per animation frame, after Runtime::frame. makeRendererDrawer() gives the game's renderer
// (renderer_drawer.cpp, built when the renderer is); PlainFrameDrawer only clears the canvas.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime.hpp"

namespace hosts::web {

class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // `width` and `height` are the framebuffer's pixels (the runtime's screen size);
    // `pixelRatio` is framebuffer pixels per CSS pixel.
    virtual void draw(platform::Runtime& runtime, int width, int height, float pixelRatio) = 0;
    // The WebGL context was lost and made again: everything on the GPU must be made anew.
    virtual void contextRestored() {}
};

class PlainFrameDrawer final : public FrameDrawer {
public:
    void draw(platform::Runtime& runtime, int width, int height, float pixelRatio) override;
};

// The game's renderer on the current WebGL context; nothing, with the reason in `error`, when
// WebGL cannot run it.
std::unique_ptr<FrameDrawer> makeRendererDrawer(std::string& error);

}  // namespace hosts::web
