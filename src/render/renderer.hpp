// The renderer: draws the scene on show with OpenGL ES 2 / WebGL 1 (GLSL ES 1.00 only), after
// Runtime::frame, reading scene state and changing nothing.
//
// Use:
//   auto renderer = render::Renderer::create(getProcAddress, error);  // GL context current
//   runtime.setArtNames(render::Renderer::artNames());  // before any scene loads
//   each frame:  runtime.frame(dt);  renderer->draw(runtime, {width, height, pixelRatio});
//
// It owns only GL objects (shaders, buffers, the sprite and font textures) and the sprites' pixels,
// made at create() and when the screen's scale changes; a frame only fills its preallocated
// vertex arrays and draws, and allocates nothing once every sprite is drawn (spritesComplete: the
// frames just after a start draw the sprites not shown yet, and a label's drawing allocates). GL
// entry points come through the loader the host hands in, so the desktop (SDL) and web (Emscripten)
// hosts share this code as it is.
//
// Passes: backdrop canvases (sort order below zero); the 3D scene through the camera projection
// picking uses (runtime/camera_projection.hpp), lit by the scene's lights, with blob shadows,
// the guide's glow and particle effects as billboards; then the other canvases in layout order;
// then, when the host has one, a screen layer over everything (drawLayer).
// Quads are batched: a frame takes a handful of draw calls whatever the scene.
#pragma once

#include <memory>
#include <string>

#include "render/art/sprite_atlas.hpp"
#include "render/scene_cover.hpp"
#include "render/screen_layer.hpp"
#include "runtime/art_names.hpp"
#include "runtime/math.hpp"

namespace runtime {
class Runtime;
}

namespace render {

struct Viewport {
    // Framebuffer pixels; the same size the runtime lays out and picks with (setScreenSize).
    runtime::Vec2 size{1080.0f, 1920.0f};
    // Framebuffer pixels per window or CSS pixel (1 on the desktop).
    float pixelRatio = 1.0f;
};

struct FrameStats {
    int drawCalls = 0;
    int vertices = 0;
    // glGetError() after the frame; 0 is GL_NO_ERROR. Asked only in builds that check for faults
    // (debug and test builds); always 0 in release builds.
    unsigned glError = 0;
};

class Renderer {
public:
    // Loads the entry points through the host's loader (the address of a GL ES 2 entry point by
    // name: SDL_GL_GetProcAddress, eglGetProcAddress), compiles the shaders and uploads the
    // atlases; on failure returns nothing and says why in `error`. The GL context must be current.
    // `meanwhile` (a host's scene load, say), given `context`, runs while the driver builds the
    // shaders, before the renderer waits for them: in a browser that wait is a round trip to the
    // GPU process.
    static std::unique_ptr<Renderer> create(void* (*getProcAddress)(const char* name),
                                            std::string& error, void (*meanwhile)(void*) = nullptr,
                                            void* context = nullptr);
    virtual ~Renderer() = default;

    // Draws the runtime's scene into the bound framebuffer.
    virtual void draw(const runtime::Runtime& runtime, const Viewport& viewport) = 0;
    // Draws a host's layer over what draw() left in the framebuffer (call after it, before the
    // swap); an empty layer draws nothing.
    virtual void drawLayer(const ScreenLayer& layer, const Viewport& viewport) = 0;
    virtual const FrameStats& lastFrame() const = 0;
    // Sprites drawn ahead for a screen scale (art::buildSpriteAtlas on another thread while the
    // window opens, say): uploaded now, used while the screen's scale stays near it. Without
    // one, the renderer draws each sprite when a frame first shows it and the rest a little
    // after each frame.
    virtual void adoptSpriteAtlas(art::SpriteAtlas atlas, float pixelScale) = 0;
    // Whether every sprite is drawn. Until then a frame may draw some ahead, and the drawing of
    // a label allocates as it lays out its text.
    virtual bool spritesComplete() const = 0;
    // The full-screen pictures' edge colours, from the sprites drawn so far.
    virtual const BackdropEdges& backdropEdges() const = 0;

    // The sprites and particle looks that have art, in the order of the renderer's tables. The
    // host gives them to the runtime (Runtime::setArtNames) before it loads a scene: a load then
    // gives every name its id in them, which is all the renderer draws by, and refuses a scene
    // naming something without art.
    static runtime::ArtNames artNames();
};

}  // namespace render
