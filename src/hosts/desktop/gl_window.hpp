// A window with an OpenGL ES 2.0 context, through SDL2 (video and events only). The window host
// plays in it; the rendering tests make a hidden one under SDL_VIDEODRIVER=offscreen.
#pragma once

#include <memory>
#include <string>

#include "runtime/math.hpp"

struct SDL_Window;

namespace hosts::desktop {

struct GlWindowOptions {
    int width = 540, height = 960;
    bool resizable = true;
    bool hidden = false;
    bool shrinkToScreen = true;  // keep the shape, fit the display's usable area
    // The smallest the player may drag the window to (0: any), scaled down in the same shape
    // where the display's usable area is smaller.
    int minimumWidth = 0, minimumHeight = 0;
    std::string title = "Mirrorstep";
};

class GlWindow {
public:
    // Starts SDL's video subsystem, opens the window and makes its context current. On failure
    // returns nothing and `error` says what was tried, in one line.
    static std::unique_ptr<GlWindow> open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // Size in framebuffer pixels, and in window coordinates (mouse positions).
    runtime::Vec2 drawableSize() const;
    runtime::Vec2 windowSize() const;
    // Whether the driver syncs swaps to the display (a request it granted).
    bool vsync() const { return vsync_; }
    const std::string& driver() const { return driver_; }
    void swap();
    // Waits until the GL has drawn everything asked of it (to time a frame's real cost).
    void finish() const;
    // RGBA rows from the top of the framebuffer just drawn (before swap()).
    bool readPixels(int width, int height, unsigned char* rgba) const;

    // GL entry points by name, for the renderer.
    static void* procAddress(const char* name);

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string driver_;
};

// True when SDL finds some video device (a display, or the offscreen driver when asked for).
bool videoAvailable(std::string& why);

}  // namespace hosts::desktop
