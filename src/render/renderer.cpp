#include "render/renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "render/art/font_atlas.hpp"
#include "render/art/sprite_atlas.hpp"
#include "render/gl_api.hpp"
#include "render/layer_pass.hpp"
#include "render/particle_looks.hpp"
#include "render/scene_pass.hpp"
#include "render/shaders.hpp"
#include "render/sprite_lookup.hpp"
#include "render/ui_pass.hpp"
#include "render/vertex_batch.hpp"
#include "runtime/picking.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace render {

namespace {

// Quads per batch: the busiest frame seen (a menu or a game over) draws under 200 in a batch, and
// every quad held costs twice (here and the GL's copy of the vertex buffer).
constexpr std::size_t kMaxQuads = 2048;
constexpr std::size_t kMaxMeshVertices = 16384;
constexpr std::size_t kMaxMeshIndices = 49152;
constexpr std::size_t kMaxMeshObjects = 256;  // kept from frame to frame; more are built each frame
constexpr float kClear[3] = {0.055f, 0.075f, 0.11f};
constexpr float kAmbientSky[3] = {0.50f, 0.52f, 0.58f};
constexpr float kAmbientGround[3] = {0.26f, 0.25f, 0.30f};

// Screen pixels (y down) to clip space.
glm::mat4 screenTransform(runtime::Vec2 size) {
    glm::mat4 screen(1.0f);
    screen[0][0] = 2.0f / size.x;
    screen[1][1] = -2.0f / size.y;
    screen[3][0] = -1.0f;
    screen[3][1] = 1.0f;
    return screen;
}

// The same, with every point on the far plane (depth 1, which the depth clear writes): drawn
// with the depth test, a backdrop there shows only where no mesh lies in front of it.
glm::mat4 farPlane(glm::mat4 screen) {
    screen[2][2] = 0.0f;
    screen[3][2] = 1.0f;
    return screen;
}

// The same on the near plane (depth 0): the opaque cores of the user interface, written into
// depth before the scene, so nothing of the scene is shaded where one of them is drawn over it.
glm::mat4 nearPlane(glm::mat4 screen) {
    screen[2][2] = 0.0f;
    screen[3][2] = -1.0f;
    return screen;
}

class GlRenderer final : public Renderer {
public:
    bool init(GlProcAddress getProcAddress, std::string& error, void (*meanwhile)(void*),
              void* context);
    ~GlRenderer() override;
    void draw(const runtime::Runtime& runtime, const Viewport& viewport) override;
    void drawLayer(const ScreenLayer& layer, const Viewport& viewport) override;
    const FrameStats& lastFrame() const override { return stats_; }
    void adoptSpriteAtlas(art::SpriteAtlas atlas, float pixelScale) override;
    const BackdropEdges& backdropEdges() const override { return edges_; }
    bool spritesComplete() const override {
        return drawing_ ? drawing_->complete() : spriteScale_ > 0.0f;
    }

private:
    void useSpriteScale(float pixelScale);
    void place(const art::SpriteAtlas& atlas, float pixelScale);
    void drawSprite(std::size_t id);
    void uploadSprite(std::size_t id);
    void drawAhead();
    // `onScreen`: screen pixels, which lets the quads be reordered into fewer runs (QuadRuns).
    // `opaqueFirst`: the batch's first quad covers the screen with opaque texels, drawn without
    // blending over a colour buffer left uncleared.
    void drawQuads(const glm::mat4& transform, bool onScreen, bool opaqueFirst = false) {
        drawQuads(quads_, transform, onScreen, opaqueFirst);
    }
    void drawQuads(QuadBatch& batch, const glm::mat4& transform, bool onScreen, bool opaqueFirst);
    bool addOpaqueCores(runtime::Vec2 size);
    void drawRun(const QuadRuns::Run& run, const glm::mat4& transform, GLuint& bound);
    bool coversScreenOpaquely(runtime::Vec2 size) const;
    void checkErrors();
    void drawMeshes(const runtime::CameraProjection& camera, const SceneLights& lights);
    void beginQuads(runtime::Vec2 size);
    void bindQuadAttributes();
    void bindMeshAttributes();
    // What a frame's GL state already holds, so it is not set again: every call is a trip
    // through the page's WebGL binding, and a frame draws several quad batches.
    void forgetBoundState() {
        quadAttributesBound_ = false;
        spriteTransform_ = textTransform_ = glm::mat4(0.0f);
    }

    GlApi gl_;
    MeshProgram meshProgram_;
    QuadProgram spriteProgram_, textProgram_;
    // quadIndices_: the plain quad list, made once; runIndices_: a reordered batch's (QuadRuns).
    GLuint quadVertices_ = 0, quadIndices_ = 0, runIndices_ = 0, meshVertices_ = 0,
           meshIndices_ = 0;
    GLuint atlasTexture_ = 0;
    float spriteScale_ = 0.0f;
    // The sprites being drawn as they are needed (none when an atlas drawn whole was adopted).
    std::unique_ptr<art::SpriteAtlasDrawing> drawing_;
    BackdropEdges edges_;
    SpriteLookup sprites_;
    EffectSprites effects_;
    runtime::Vec2 fontUvScale_{1.0f}, fontUvOffset_{0.0f};
    const art::FontAtlas* font_ = nullptr;
    QuadBatch quads_{kMaxQuads};
    QuadBatch coreQuads_{kMaxQuads / 4};  // the user interface's opaque cores (addOpaqueCores)
    QuadRuns runs_{kMaxQuads};
    KeptMeshes meshes_{kMaxMeshVertices, kMaxMeshIndices, kMaxMeshObjects};
    UiPass ui_;
    FrameStats stats_;
    bool quadAttributesBound_ = false;
    glm::mat4 spriteTransform_{0.0f}, textTransform_{0.0f};  // last set in each program
};

GLuint makeTexture(const GlApi& gl) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

bool GlRenderer::init(GlProcAddress getProcAddress, std::string& error, void (*meanwhile)(void*),
                      void* context) {
    if (!gl_.load(getProcAddress, error)) return false;

    GLuint buffers[5] = {};
    gl_.GenBuffers(5, buffers);
    quadVertices_ = buffers[0], quadIndices_ = buffers[1];
    meshVertices_ = buffers[2], meshIndices_ = buffers[3], runIndices_ = buffers[4];
    gl_.BindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(QuadVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    {
        std::vector<std::uint16_t> indices(kMaxQuads * 6);
        for (std::size_t q = 0; q < kMaxQuads; ++q) {
            const auto b = static_cast<std::uint16_t>(q * 4);
            const std::uint16_t six[6] = {b,
                                          static_cast<std::uint16_t>(b + 1),
                                          static_cast<std::uint16_t>(b + 2),
                                          static_cast<std::uint16_t>(b + 2),
                                          static_cast<std::uint16_t>(b + 3),
                                          b};
            std::copy(six, six + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                       indices.data(), GL_STATIC_DRAW);
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, runIndices_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(kMaxQuads * 6 * sizeof(std::uint16_t)), nullptr,
                   GL_DYNAMIC_DRAW);
    gl_.BindBuffer(GL_ARRAY_BUFFER, meshVertices_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxMeshVertices * sizeof(MeshVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(kMaxMeshIndices * sizeof(std::uint16_t)), nullptr,
                   GL_DYNAMIC_DRAW);

    font_ = &art::fontAtlas();
    atlasTexture_ = makeTexture(gl_);  // filled at the first frame, for that screen's scale

    // Last, so the buffers go over with the shaders and the one wait below covers them all.
    if (!buildPrograms(gl_, meshProgram_, spriteProgram_, textProgram_, error, meanwhile,
                       context)) {
        return false;
    }
    const GLenum status = gl_.GetError();
    if (status != GL_NO_ERROR) {
        error = "GL error " + std::to_string(status) + " while making the renderer's objects";
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    if (gl_.DeleteBuffers == nullptr) return;
    const GLuint buffers[5] = {quadVertices_, quadIndices_, runIndices_, meshVertices_,
                               meshIndices_};
    gl_.DeleteBuffers(5, buffers);
    gl_.DeleteTextures(1, &atlasTexture_);
    if (meshProgram_.program != 0) gl_.DeleteProgram(meshProgram_.program);
    if (spriteProgram_.program != 0) gl_.DeleteProgram(spriteProgram_.program);
    if (textProgram_.program != 0) gl_.DeleteProgram(textProgram_.program);
}

// Sprites are drawn for the screen's scale; a scale far from the one drawn redraws the atlas.
// Sprites and the font's distances share one texture (the font's distance in every channel),
// so every quad is one texture fetch and the whole user interface one draw call. Only the
// layout is made here: a sprite is drawn when a frame first asks for it, and the rest a few
// milliseconds at a time after each frame (drawAhead), so a start does not wait for pictures it
// does not show.
void GlRenderer::useSpriteScale(float pixelScale) {
    if (spriteScale_ > 0.0f && pixelScale > spriteScale_ * 0.85f &&
        pixelScale < spriteScale_ * 1.18f) {
        return;
    }
    drawing_ = std::make_unique<art::SpriteAtlasDrawing>(pixelScale);
    place(drawing_->atlas(), pixelScale);
}

void GlRenderer::adoptSpriteAtlas(art::SpriteAtlas atlas, float pixelScale) {
    drawing_.reset();
    // Kept only while it is read: its pixels are in the texture after this, and the lookup
    // keeps its own copy of the regions.
    place(atlas, pixelScale);
    if (atlas.width > 0 && atlas.height > 0) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RGBA,
                          GL_UNSIGNED_BYTE, atlas.rgba.data());
    }
    for (std::size_t id = 0; id < art::spriteNames().size(); ++id) {
        if (const art::SpriteRegion* region = atlas.find(art::spriteNames()[id]))
            sprites_.markDrawn(id, atlas.pixelsOf(*region));
    }
    edges_.take(atlas);
}

void GlRenderer::place(const art::SpriteAtlas& atlas, float pixelScale) {
    const int fw = font_->distance != nullptr ? font_->width : 0;
    const int fh = font_->distance != nullptr ? font_->height : 0;
    // The font below the sprites or beside them, whichever keeps the texture squarer.
    const int belowW = std::max(atlas.width, fw), belowH = atlas.height + fh;
    const int besideW = atlas.width + fw, besideH = std::max(atlas.height, fh);
    const bool below = std::max(belowW, belowH) <= std::max(besideW, besideH);
    const int width = std::max(1, below ? belowW : besideW);
    const int height = std::max(1, below ? belowH : besideH);
    const int fx = below ? 0 : atlas.width, fy = below ? atlas.height : 0;

    // The texture at its full size, then the font's rows into their place; the sprites follow
    // as they are drawn.
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // In one call: a call per row was a few hundred trips through the page's WebGL glue.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh) *
                                     4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh); ++i)
        std::fill_n(texels.data() + i * 4, 4, font_->distance[i]);
    if (fw > 0 && fh > 0) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, fx, fy, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE,
                          texels.data());
    }
    sprites_.assign(atlas, width, height);
    sprites_.onWanted(
        [](void* self, std::size_t id) { static_cast<GlRenderer*>(self)->drawSprite(id); }, this);
    edges_.prepare(atlas);
    fontUvScale_ = {static_cast<float>(fw) / static_cast<float>(width),
                    static_cast<float>(fh) / static_cast<float>(height)};
    fontUvOffset_ = {static_cast<float>(fx) / static_cast<float>(width),
                     static_cast<float>(fy) / static_cast<float>(height)};
    effects_ = EffectSprites::of(sprites_);
    spriteScale_ = pixelScale;
}

void GlRenderer::drawSprite(std::size_t id) {
    if (!drawing_ || drawing_->drawn(id)) return;
    drawing_->draw(id);
    uploadSprite(id);
}

// A sprite just drawn, with its gutter, into the texture, and what the lookup and the backdrop
// edges read from its texels.
void GlRenderer::uploadSprite(std::size_t id) {
    const art::SpriteAtlasDrawing::Rect r = drawing_->rectWithGutter(id);
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      drawing_->finishedTexels());
    const art::SpritePixels pixels = drawing_->finishedPixels(id);
    sprites_.markDrawn(id, pixels);
    if (drawing_->region(id).fit == art::SpriteFit::Cover)
        edges_.add(art::spriteNames()[id], pixels);
    // The last one: the texture holds every sprite, and a lost context makes a new renderer,
    // which draws them again, so the canvas is not needed any more.
    if (drawing_->complete()) drawing_->releasePixels();
}

// After a frame, the sprites not drawn yet, a band of rows at a time for about two milliseconds:
// the atlas is whole within a second or so of a start, without a long frame on the way.
void GlRenderer::drawAhead() {
    if (!drawing_ || drawing_->complete()) return;
    constexpr int kRowsPerBand = 8;
    const auto start = std::chrono::steady_clock::now();
    do {
        const int finished = drawing_->drawRows(kRowsPerBand);
        if (finished >= 0) uploadSprite(static_cast<std::size_t>(finished));
    } while (!drawing_->complete() &&
             std::chrono::steady_clock::now() - start < std::chrono::microseconds(2000));
}

void GlRenderer::bindQuadAttributes() {
    if (quadAttributesBound_) return;
    quadAttributesBound_ = true;
    gl_.BindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    gl_.VertexAttribPointer(kQuadPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    gl_.VertexAttribPointer(kQuadUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    gl_.VertexAttribPointer(kQuadColour, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, colour)));
    gl_.VertexAttribPointer(kQuadParams, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, params)));
}

void GlRenderer::bindMeshAttributes() {
    quadAttributesBound_ = false;
    gl_.BindBuffer(GL_ARRAY_BUFFER, meshVertices_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.VertexAttribPointer(kMeshPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.VertexAttribPointer(kMeshNormal, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.VertexAttribPointer(kMeshColour, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
    gl_.VertexAttribPointer(kMeshShade, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, shade)));
}

void GlRenderer::drawRun(const QuadRuns::Run& run, const glm::mat4& transform, GLuint& bound) {
    const bool text = run.shape == static_cast<float>(QuadShape::Text);
    const QuadProgram& program = text ? textProgram_ : spriteProgram_;
    if (bound != program.program) {
        gl_.UseProgram(program.program);
        bound = program.program;
    }
    glm::mat4& set = text ? textTransform_ : spriteTransform_;
    if (set != transform) {
        gl_.UniformMatrix4fv(program.transform, 1, GL_FALSE, &transform[0][0]);
        set = transform;
    }
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(run.first * 6 * sizeof(std::uint16_t)));
    ++stats_.drawCalls;
}

void GlRenderer::drawQuads(QuadBatch& batch, const glm::mat4& transform, bool onScreen,
                           bool opaqueFirst) {
    if (batch.quads() == 0) return;
    const std::uint16_t* reordered = runs_.build(batch, onScreen);
    const QuadVertex* vertices = batch.data();
    bindQuadAttributes();
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(batch.quads() * 4 * sizeof(QuadVertex)), vertices);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, reordered != nullptr ? runIndices_ : quadIndices_);
    if (reordered != nullptr) {
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                          static_cast<GLsizeiptr>(batch.quads() * 6 * sizeof(std::uint16_t)),
                          reordered);
    }
    GLuint bound = 0;
    if (runs_.runCount() == 0) {
        // Too many changes of shape to reorder: quad by quad, in the batch's order.
        for (std::size_t q = 0; q < batch.quads(); ++q) {
            drawRun({vertices[q * 4].params[0], q, 1}, transform, bound);
        }
    } else {
        for (std::size_t r = 0; r < runs_.runCount(); ++r) {
            QuadRuns::Run run = runs_.runs()[r];
            if (r == 0 && opaqueFirst) {
                // The backdrop writes every pixel: blending it would only read the clear colour.
                gl_.Disable(GL_BLEND);
                drawRun({run.shape, run.first, 1}, transform, bound);
                gl_.Enable(GL_BLEND);
                ++run.first;
                if (--run.count == 0) continue;
            }
            drawRun(run, transform, bound);
        }
    }
    stats_.vertices += static_cast<int>(batch.quads() * 4);
    batch.clear();
}

// From the user interface in quads_, into coreQuads_: the part of each upright, fully opaque
// sprite quad that only opaque texels are fetched in (a button face's middle, a 9-slice's inner
// pieces). Whatever the scene draws there is painted over, so it need not be shaded.
bool GlRenderer::addOpaqueCores(runtime::Vec2 size) {
    const QuadVertex* v = quads_.data();
    for (std::size_t q = 0; q < quads_.quads(); ++q, v += 4) {
        if (v[0].params[0] != static_cast<float>(QuadShape::Sprite) || v[0].colour[3] < 1.0f) {
            continue;
        }
        // Upright, its u along x and its v along y (corners 0 and 2 carry the uv rectangle).
        bool upright = true;
        for (int i = 1; i < 4 && upright; ++i) {
            upright =
                v[i].colour[3] >= 1.0f &&
                (v[i].position[0] == v[0].position[0] || v[i].position[0] == v[2].position[0]) &&
                (v[i].position[1] == v[0].position[1] || v[i].position[1] == v[2].position[1]) &&
                (v[i].position[0] == v[0].position[0]) == (v[i].uv[0] == v[0].uv[0]) &&
                (v[i].position[1] == v[0].position[1]) == (v[i].uv[1] == v[0].uv[1]);
        }
        const runtime::Vec2 p0(v[0].position[0], v[0].position[1]);
        const runtime::Vec2 p2(v[2].position[0], v[2].position[1]);
        const runtime::Vec2 t0(v[0].uv[0], v[0].uv[1]), t2(v[2].uv[0], v[2].uv[1]);
        if (!upright || p0.x == p2.x || p0.y == p2.y || t0.x == t2.x || t0.y == t2.y) continue;
        runtime::Vec2 min = glm::min(t0, t2), max = glm::max(t0, t2);
        if (!sprites_.opaqueCore(min, max)) continue;
        // Back to the screen through the quad's own uv-to-position map.
        const auto at = [&](runtime::Vec2 t) { return p0 + (t - t0) / (t2 - t0) * (p2 - p0); };
        const runtime::Vec2 a = at(min), b = at(max);
        const runtime::Vec2 lo = glm::max(glm::min(a, b), runtime::Vec2(0.0f));
        const runtime::Vec2 hi = glm::min(glm::max(a, b), size);
        if (lo.x >= hi.x || lo.y >= hi.y) continue;
        coreQuads_.addRect(lo, hi, min, max, Premultiplied{1.0f, 1.0f, 1.0f, 1.0f},
                           static_cast<float>(QuadShape::Sprite));
    }
    return coreQuads_.quads() > 0;
}

// The batch's first quad is an upright opaque sprite over the whole screen (a backdrop picture),
// so nothing under it shows.
bool GlRenderer::coversScreenOpaquely(runtime::Vec2 size) const {
    if (quads_.quads() == 0) return false;
    const QuadVertex* v = quads_.data();
    if (v[0].params[0] != static_cast<float>(QuadShape::Sprite) || v[0].colour[3] < 1.0f) {
        return false;
    }
    float x0 = v[0].position[0], x1 = x0, y0 = v[0].position[1], y1 = y0;
    float u0 = v[0].uv[0], u1 = u0, t0 = v[0].uv[1], t1 = t0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position[0]), x1 = std::max(x1, v[i].position[0]);
        y0 = std::min(y0, v[i].position[1]), y1 = std::max(y1, v[i].position[1]);
        u0 = std::min(u0, v[i].uv[0]), u1 = std::max(u1, v[i].uv[0]);
        t0 = std::min(t0, v[i].uv[1]), t1 = std::max(t1, v[i].uv[1]);
    }
    for (int i = 0; i < 4; ++i) {
        const float x = v[i].position[0], y = v[i].position[1];
        if ((x != x0 && x != x1) || (y != y0 && y != y1)) return false;  // turned
    }
    if (x0 > 0.0f || y0 > 0.0f || x1 < size.x || y1 < size.y) return false;
    return sprites_.opaqueWithin(runtime::Vec2(u0, t0), runtime::Vec2(u1, t1));
}

// glGetError waits for the GL to catch up (in a browser, a round trip to the GPU process), so
// only the builds that check for faults (debug and test builds) ask it.
void GlRenderer::checkErrors() {
#if MIRRORSTEP_GL_CHECKS
    stats_.glError = gl_.GetError();
#endif
}

void GlRenderer::drawMeshes(const runtime::CameraProjection& camera, const SceneLights& lights) {
    const MeshBatch& batch = meshes_.batch();
    if (batch.indexCount() == 0) return;
    gl_.UseProgram(meshProgram_.program);
    gl_.UniformMatrix4fv(meshProgram_.viewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
    gl_.Uniform3fv(meshProgram_.cameraPosition, 1, &camera.position[0]);
    gl_.Uniform4fv(meshProgram_.lightPosition, kMaxLights, lights.position);
    gl_.Uniform4fv(meshProgram_.lightColour, kMaxLights, lights.colour);
    gl_.Uniform3fv(meshProgram_.ambientSky, 1, kAmbientSky);
    gl_.Uniform3fv(meshProgram_.ambientGround, 1, kAmbientGround);
    bindMeshAttributes();
    // The GL's buffers keep the last frame's meshes: only what changed since goes over.
    const MeshVertex* vertices = batch.vertexData();
    const std::uint16_t* indices = batch.indexData();
    for (std::size_t c = 0; c < meshes_.changeCount(); ++c) {
        const KeptMeshes::Span& span = meshes_.changes()[c];
        gl_.BufferSubData(GL_ARRAY_BUFFER,
                          static_cast<GLintptr>(span.firstVertex * sizeof(MeshVertex)),
                          static_cast<GLsizeiptr>(span.vertexCount * sizeof(MeshVertex)),
                          vertices + span.firstVertex);
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLintptr>(span.firstIndex * sizeof(std::uint16_t)),
                          static_cast<GLsizeiptr>(span.indexCount * sizeof(std::uint16_t)),
                          indices + span.firstIndex);
    }
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount()), GL_UNSIGNED_SHORT,
                     nullptr);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(batch.vertexCount());
}

// Textures, blending and vertex arrays for the quad passes.
void GlRenderer::beginQuads(runtime::Vec2 size) {
    gl_.Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    for (GLuint a = 0; a < 4; ++a) gl_.EnableVertexAttribArray(a);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl_.Enable(GL_BLEND);
    // Premultiplied colour; the framebuffer's alpha stays 1.
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void GlRenderer::drawLayer(const ScreenLayer& layer, const Viewport& viewport) {
    if (layer.empty()) return;
    const runtime::Vec2 size = glm::max(viewport.size, runtime::Vec2(1.0f));
    forgetBoundState();
    beginQuads(size);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    buildLayerQuads(layer, {size, &sprites_, font_, fontUvScale_, fontUvOffset_}, quads_);
    drawQuads(screenTransform(size), true);
    for (GLuint a = 0; a < 4; ++a) gl_.DisableVertexAttribArray(a);
    checkErrors();
}

void GlRenderer::draw(const runtime::Runtime& runtime, const Viewport& viewport) {
    stats_ = FrameStats{};
    forgetBoundState();
    const runtime::Vec2 size = glm::max(viewport.size, runtime::Vec2(1.0f));
    useSpriteScale(runtime::canvasScale(size));
    const runtime::Scene& scene = runtime.scene();
    const double now = runtime.clock().preciseTime();

    const glm::mat4 screen = screenTransform(size);
    const UiFrame ui{&runtime, size, now, &sprites_, font_, fontUvScale_, fontUvOffset_, &effects_};
    // The user interface is laid out twice: here for its opaque cores (a second batch for it
    // would hold 0.4 MB for a few hundred quads), and after the scene to be drawn.
    ui_.draw(ui, false, quads_);
    addOpaqueCores(size);
    quads_.clear();
    ui_.draw(ui, true, quads_);
    // A backdrop picture over the whole screen is the clear colour's place.
    const bool covered = coversScreenOpaquely(size);

    gl_.Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    gl_.ClearColor(kClear[0], kClear[1], kClear[2], 1.0f);
    gl_.Clear(covered ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginQuads(size);
    gl_.Disable(GL_CULL_FACE);

    // The user interface's opaque cores into depth only, in front of everything the scene draws
    // (the sprite shader, its colour masked off).
    const bool cores = coreQuads_.quads() > 0;
    if (cores) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_ALWAYS);
        gl_.DepthMask(GL_TRUE);
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawQuads(coreQuads_, nearPlane(screen), true, false);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    const runtime::GameObject* cameraObject = runtime::mainCamera(scene);
    if (cameraObject == nullptr) {
        if (cores) {
            gl_.DepthFunc(GL_LEQUAL);
            gl_.DepthMask(GL_FALSE);
            drawQuads(farPlane(screen), true, covered);
            gl_.DepthMask(GL_TRUE);
            gl_.Disable(GL_DEPTH_TEST);
        } else {
            gl_.Disable(GL_DEPTH_TEST);
            drawQuads(screen, true, covered);
        }
    } else {
        const runtime::CameraProjection camera = runtime::cameraProjection(*cameraObject, size);
        SceneLights lights;
        collectLights(scene, lights);
        meshes_.update(scene);
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.DepthMask(GL_TRUE);
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(GL_BACK);
        gl_.FrontFace(GL_CCW);
        gl_.Disable(GL_BLEND);
        drawMeshes(camera, lights);
        gl_.Enable(GL_BLEND);
        gl_.Disable(GL_CULL_FACE);
        gl_.DepthMask(GL_FALSE);
        // The opaque meshes went first, so the backdrops, laid on the far plane behind them, are
        // shaded only where they show: the board alone hides a third of the screen.
        drawQuads(farPlane(screen), true, covered);
        buildShadows(scene, effects_, quads_);
        drawQuads(camera.viewProjection, false);
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_DEPTH_TEST);
        buildGlows(scene, camera, now, runtime.reducedMotion(), effects_, quads_);
        drawQuads(camera.viewProjection, false);
    }

    ui_.draw(ui, false, quads_);
    drawQuads(screen, true);
    for (GLuint a = 0; a < 4; ++a) gl_.DisableVertexAttribArray(a);
    drawAhead();
    checkErrors();
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(GlProcAddress getProcAddress, std::string& error,
                                           void (*meanwhile)(void*), void* context) {
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->init(getProcAddress, error, meanwhile, context)) return nullptr;
    return renderer;
}

runtime::ArtNames Renderer::artNames() {
    runtime::ArtNames names;
    names.sprites = art::spriteNames();
    for (const ParticleLookDrawing& look : kParticleLooks)
        names.particleLooks.emplace_back(look.name);
    return names;
}

}  // namespace render
