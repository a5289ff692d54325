#include "hosts/desktop/gl_window.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace hosts::desktop {

namespace {

using ReadPixelsFn = void (*)(int, int, int, int, unsigned int, unsigned int, void*);
constexpr unsigned int kGlRgba = 0x1908;
constexpr unsigned int kGlUnsignedByte = 0x1401;

// Mesa's software rasteriser (llvmpipe, a machine without a GPU driver) spreads each frame over
// as many threads as the machine has cores; for this game's frames the hand-offs between them
// cost more than they save (at 540x960 an idle menu took 0.69 core spread over 15 threads
// against 0.44 drawn on the calling thread). Unless the player chose, ask for one thread per
// 540x960 of window beyond the first. Other GL drivers never read the variable.
void askSoftwareRasterThreads(int width, int height) {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    const long long pixels = static_cast<long long>(std::max(width, 1)) * std::max(height, 1);
    const long long perThread = 540LL * 960LL;
    const long long threads = std::clamp((pixels + perThread - 1) / perThread - 1, 0LL, 8LL);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

bool videoAvailable(std::string& why) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool askedFor = asked != nullptr && asked[0] != '\0';
    // Without a display server SDL falls back to drawing offscreen: that is no window to play in
    // unless it was asked for (tests and screenshots ask for it).
    if (!askedFor && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return false;
    }
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!askedFor && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        why = "SDL found no display";
        return false;
    }
    return true;
}

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowOptions& options, std::string& error) {
    if (!videoAvailable(error)) {
        error = "no video device (" + error + ")";
        return nullptr;
    }
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->driver_ = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "?";

    int width = options.width, height = options.height;
    int minimumWidth = options.minimumWidth, minimumHeight = options.minimumHeight;
    SDL_Rect usable;
    const bool knowsScreen =
        SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    // Leave room for the title bar; keep the shape.
    auto fitToScreen = [&](int& across, int& down) {
        if (!knowsScreen || across <= 0 || down <= 0) return;
        const float fit =
            std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(across),
                      static_cast<float>(usable.h) * 0.94f / static_cast<float>(down)});
        across = std::max(64, static_cast<int>(static_cast<float>(across) * fit));
        down = std::max(64, static_cast<int>(static_cast<float>(down) * fit));
    };
    if (options.shrinkToScreen) fitToScreen(width, height);
    fitToScreen(minimumWidth, minimumHeight);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    askSoftwareRasterThreads(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    const std::string tried =
        "an OpenGL ES 2.0 context with 24-bit depth on SDL's \"" + w->driver_ + "\" video driver";
    if (w->window_ == nullptr) {
        error = "cannot open a window for " + tried + ": " + SDL_GetError();
        return nullptr;
    }
    // Below this the words and buttons get too small to read or hit.
    if (minimumWidth > 0 && minimumHeight > 0) {
        SDL_SetWindowMinimumSize(w->window_, minimumWidth, minimumHeight);
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        error = "cannot make " + tried + ": " + SDL_GetError();
        return nullptr;
    }
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

GlWindow::~GlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

runtime::Vec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

runtime::Vec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::finish() const {
    using FinishFn = void (*)();
    static const auto glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (glFinish != nullptr) glFinish();
}

bool GlWindow::readPixels(int width, int height, unsigned char* rgba) const {
    auto read = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
    if (read == nullptr || width <= 0 || height <= 0) return false;
    read(0, 0, width, height, kGlRgba, kGlUnsignedByte, rgba);
    // GL's rows run from the bottom.
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> swapRow(row);
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = rgba + static_cast<std::size_t>(y) * row;
        unsigned char* b = rgba + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy(a, a + row, swapRow.data());
        std::copy(b, b + row, a);
        std::copy(swapRow.data(), swapRow.data() + row, b);
    }
    return true;
}

void* GlWindow::procAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace hosts::desktop
