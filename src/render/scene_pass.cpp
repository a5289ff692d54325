#include "render/scene_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>

#include "render/mesh_shapes.hpp"
#include "render/particle_looks.hpp"
#include "runtime/picking.hpp"

namespace render {

namespace {

using runtime::GameObject;
using runtime::Vec2;
using runtime::Vec3;

constexpr float kGlowEmission = 0.55f;
constexpr float kLightScale = 0.62f;

bool shownInWorld(const GameObject& object) {
    return !object.destroyed() && object.activeInHierarchy() && !underCanvas(object);
}

const runtime::ParticleEffect* glowOf(const GameObject& object) {
    for (const GameObject* child : object.children()) {
        const auto* effect = child->get<runtime::ParticleEffect>();
        if (effect != nullptr && effect->look.id == kGlowLook) return effect;
    }
    return nullptr;
}

Vec3 worldScale(const glm::mat4& m) {
    return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

// Boxes look rounded: each face darkens towards its edges over kEdgeWidth (world units). The
// shade is carried by the vertices of a grid laid on the face where the shade bends (a ring of
// cells along the edges, one flat cell inside), so the pixel shader does no per-pixel math for
// it: a software rasteriser pays for every instruction on every pixel of the board.
constexpr float kEdgeWidth = 0.07f;
constexpr int kEdgeSteps = 3;  // cells across the band, so the eased ramp stays eased
constexpr int kMaxStops = 2 * (kEdgeSteps + 1);

float edgeShade(float reach) {
    const float t = std::clamp(reach, 0.0f, 1.0f);
    return 0.72f + 0.28f * t * t * (3.0f - 2.0f * t);
}

// Where the shade bends along one axis of a face `size` wide: ascending positions in the box's
// unit space, each with its reach into the band (0 at the edge, 1 past it). A face narrower than
// two bands has its two bands meet in the middle, short of full reach.
struct EdgeStops {
    float at[kMaxStops];
    float reach[kMaxStops];
    int count = 0;
};

EdgeStops edgeStops(float size) {
    EdgeStops s;
    if (!(size > 1e-6f)) {
        s.at[0] = -0.5f, s.at[1] = 0.5f, s.reach[0] = s.reach[1] = 0.0f;
        s.count = 2;
        return s;
    }
    const float half = 0.5f * size;
    float inward[kEdgeSteps + 2];
    int n = 0;
    for (int k = 0; k <= kEdgeSteps; ++k) {
        const float d = kEdgeWidth * static_cast<float>(k) / kEdgeSteps;
        if (d >= half) break;
        inward[n++] = d;
    }
    const bool meet = n <= kEdgeSteps;
    for (int i = 0; i < n; ++i) {
        s.at[s.count] = (-half + inward[i]) / size, s.reach[s.count++] = inward[i] / kEdgeWidth;
    }
    if (meet) s.at[s.count] = 0.0f, s.reach[s.count++] = half / kEdgeWidth;
    for (int i = n - 1; i >= 0; --i) {
        s.at[s.count] = (half - inward[i]) / size, s.reach[s.count++] = inward[i] / kEdgeWidth;
    }
    return s;
}

// One mesh as the batch holds it: its size first (whether it fits, or still fits the place it
// had), then its vertices and indices, written anywhere in the batch.
class MeshWriter {
public:
    MeshWriter(runtime::MeshKind mesh, const glm::mat4& model) : model_(model) {
        if (mesh != runtime::MeshKind::Cube) {
            shape_ = &meshShape(mesh);
            vertices_ = shape_->vertices.size(), indices_ = shape_->indices.size();
            return;
        }
        const Vec3 scale = worldScale(model);
        stops_[0] = edgeStops(scale.x), stops_[1] = edgeStops(scale.y);
        stops_[2] = edgeStops(scale.z);
        for (const Face& f : kFaces) {
            vertices_ += static_cast<std::size_t>(stops_[f.a].count * stops_[f.b].count);
            indices_ +=
                static_cast<std::size_t>(6 * (stops_[f.a].count - 1) * (stops_[f.b].count - 1));
        }
    }
    std::size_t vertices() const { return vertices_; }
    std::size_t indices() const { return indices_; }

    void write(const float colour[4], MeshVertex* out, std::uint16_t* index,
               std::uint16_t base) const {
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model_));
        if (shape_ != nullptr) {
            for (const ShapeVertex& v : shape_->vertices) {
                const Vec3 p = Vec3(model_ * glm::vec4(v.position, 1.0f));
                const Vec3 n = glm::normalize(normalMatrix * v.normal);
                *out++ = MeshVertex{{p.x, p.y, p.z},
                                    {n.x, n.y, n.z},
                                    {colour[0], colour[1], colour[2], colour[3]},
                                    1.0f};
            }
            for (std::uint16_t i : shape_->indices) *index++ = static_cast<std::uint16_t>(base + i);
            return;
        }
        writeBox(normalMatrix, colour, out, index, base);
    }

private:
    // Each face of a box: its normal's axis and sign, and the two axes spanning it.
    struct Face {
        int normal;
        float sign;
        int a, b;
    };
    static constexpr Face kFaces[6] = {{0, 1, 1, 2},  {0, -1, 1, 2}, {1, 1, 2, 0},
                                       {1, -1, 2, 0}, {2, 1, 0, 1},  {2, -1, 0, 1}};

    void writeBox(const glm::mat3& normalMatrix, const float colour[4], MeshVertex* out,
                  std::uint16_t* index, std::uint16_t next) const {
        for (const Face& f : kFaces) {
            Vec3 normal(0.0f);
            normal[f.normal] = f.sign;
            const Vec3 n = glm::normalize(normalMatrix * normal);
            const EdgeStops& sa = stops_[f.a];
            const EdgeStops& sb = stops_[f.b];
            for (int j = 0; j < sb.count; ++j) {
                for (int i = 0; i < sa.count; ++i) {
                    Vec3 local = normal * 0.5f;
                    local[f.a] = sa.at[i];
                    local[f.b] = sb.at[j];
                    const Vec3 p = Vec3(model_ * glm::vec4(local, 1.0f));
                    *out++ = MeshVertex{{p.x, p.y, p.z},
                                        {n.x, n.y, n.z},
                                        {colour[0], colour[1], colour[2], colour[3]},
                                        edgeShade(std::min(sa.reach[i], sb.reach[j]))};
                }
            }
            // Axes a, b turn counter-clockwise about the outward normal on the faces with sign +1.
            const bool counterClockwise = f.sign > 0.0f;
            for (int j = 0; j + 1 < sb.count; ++j) {
                for (int i = 0; i + 1 < sa.count; ++i) {
                    const auto at = [&](int di, int dj) {
                        return static_cast<std::uint16_t>(next + (j + dj) * sa.count + i + di);
                    };
                    // The diagonal along which the shade changes most: in a corner cell that is
                    // where the two edges' ramps cross, so each triangle follows one ramp exactly.
                    const float rise = std::abs(std::min(sa.reach[i + 1], sb.reach[j + 1]) -
                                                std::min(sa.reach[i], sb.reach[j]));
                    const float fall = std::abs(std::min(sa.reach[i + 1], sb.reach[j]) -
                                                std::min(sa.reach[i], sb.reach[j + 1]));
                    std::uint16_t tri[6];
                    if (rise >= fall) {
                        const std::uint16_t t[6] = {at(0, 0), at(1, 0), at(1, 1),
                                                    at(1, 1), at(0, 1), at(0, 0)};
                        std::copy(t, t + 6, tri);
                    } else {
                        const std::uint16_t t[6] = {at(0, 0), at(1, 0), at(0, 1),
                                                    at(1, 0), at(1, 1), at(0, 1)};
                        std::copy(t, t + 6, tri);
                    }
                    if (!counterClockwise) std::swap(tri[1], tri[2]), std::swap(tri[4], tri[5]);
                    index = std::copy(tri, tri + 6, index);
                }
            }
            next = static_cast<std::uint16_t>(next + sa.count * sb.count);
        }
    }

    glm::mat4 model_;
    const MeshShape* shape_ = nullptr;
    EdgeStops stops_[3];
    std::size_t vertices_ = 0, indices_ = 0;
};

// Every mesh the 3D pass draws, in the batch's order: fn(mesh, world matrix, colour).
template <class Fn>
void forEachShownMesh(const runtime::Scene& scene, const Fn& fn) {
    for (const GameObject* object : scene.objects()) {
        const runtime::Renderer* renderer = object->get<runtime::Renderer>();
        if (renderer == nullptr || !renderer->visible || !shownInWorld(*object)) continue;
        const float emission = glowOf(*object) != nullptr ? kGlowEmission : 0.0f;
        // Meshes are opaque: the material's alpha does not show.
        const runtime::Colour c = renderer->colour;
        const float colour[4] = {c.r, c.g, c.b, emission};
        fn(renderer->mesh, object->worldMatrix(), colour);
    }
}

// Appends the mesh when it fits (a full batch skips it); returns the vertices and indices taken.
std::pair<std::size_t, std::size_t> append(runtime::MeshKind mesh, const glm::mat4& model,
                                           const float colour[4], MeshBatch& batch) {
    const MeshWriter writer(mesh, model);
    if (!batch.fits(writer.vertices(), writer.indices())) return {0, 0};
    writer.write(colour, batch.vertices(), batch.indices(), batch.base());
    batch.commit(writer.vertices(), writer.indices());
    return {writer.vertices(), writer.indices()};
}

}  // namespace

bool underCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->get<runtime::Canvas>() != nullptr) return true;
    }
    return false;
}

void collectLights(const runtime::Scene& scene, SceneLights& out) {
    out = SceneLights{};
    for (const GameObject* object : scene.objects()) {
        const runtime::Light* light = object->get<runtime::Light>();
        if (light == nullptr || !light->enabled || !shownInWorld(*object)) continue;
        if (out.count == kMaxLights) break;
        const Vec3 p = object->worldPosition();
        float* pos = out.position + out.count * 4;
        float* col = out.colour + out.count * 4;
        pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = std::max(light->range, 0.001f);
        const float k = light->intensity * kLightScale;
        col[0] = light->colour.r * k, col[1] = light->colour.g * k, col[2] = light->colour.b * k;
        col[3] = 1.0f;
        ++out.count;
    }
}

void buildMeshes(const runtime::Scene& scene, MeshBatch& batch) {
    forEachShownMesh(scene, [&](runtime::MeshKind mesh, const glm::mat4& model,
                                const float colour[4]) { append(mesh, model, colour, batch); });
}

KeptMeshes::KeptMeshes(std::size_t maxVertices, std::size_t maxIndices, std::size_t maxObjects)
    : batch_(maxVertices, maxIndices), drawn_(maxObjects) {}

void KeptMeshes::update(const runtime::Scene& scene) {
    changeCount_ = 0;
    if (!keep(scene)) rebuild(scene);
}

// Writes again in place what changed; false when the batch must be built again.
bool KeptMeshes::keep(const runtime::Scene& scene) {
    if (overflowed_) return false;
    std::size_t n = 0;
    bool same = true;
    forEachShownMesh(
        scene, [&](runtime::MeshKind mesh, const glm::mat4& model, const float colour[4]) {
            if (!same) return;
            if (n == count_ || drawn_[n].mesh != mesh) {
                same = false;
                return;
            }
            Drawn& d = drawn_[n++];
            if (std::memcmp(&d.model, &model, sizeof model) == 0 &&
                std::memcmp(d.colour, colour, sizeof d.colour) == 0) {
                return;
            }
            const MeshWriter writer(mesh, model);
            if (writer.vertices() != d.vertexCount || writer.indices() != d.indexCount) {
                same = false;
                return;
            }
            d.model = model;
            std::copy(colour, colour + 4, d.colour);
            writer.write(colour, batch_.vertexAt(d.firstVertex), batch_.indexAt(d.firstIndex),
                         static_cast<std::uint16_t>(d.firstVertex));
            changed(d);
        });
    return same && n == count_;
}

void KeptMeshes::rebuild(const runtime::Scene& scene) {
    batch_.clear();
    count_ = 0;
    overflowed_ = false;
    forEachShownMesh(
        scene, [&](runtime::MeshKind mesh, const glm::mat4& model, const float colour[4]) {
            Drawn d;
            d.mesh = mesh;
            d.model = model;
            std::copy(colour, colour + 4, d.colour);
            d.firstVertex = batch_.vertexCount(), d.firstIndex = batch_.indexCount();
            std::tie(d.vertexCount, d.indexCount) = append(mesh, model, colour, batch_);
            if (count_ == drawn_.size()) {
                overflowed_ = true;
            } else {
                drawn_[count_++] = d;
            }
        });
    changeCount_ = 1;
    changes_[0] = Span{0, batch_.vertexCount(), 0, batch_.indexCount()};
}

// Spans follow the batch's order: one that starts where the last ended joins it, and past the
// last span kept the last one stretches over the gap.
void KeptMeshes::changed(const Drawn& drawn) {
    if (drawn.vertexCount == 0) return;
    if (changeCount_ > 0) {
        Span& last = changes_[changeCount_ - 1];
        if (last.firstVertex + last.vertexCount == drawn.firstVertex ||
            changeCount_ == kMaxChanges) {
            last.vertexCount = drawn.firstVertex + drawn.vertexCount - last.firstVertex;
            last.indexCount = drawn.firstIndex + drawn.indexCount - last.firstIndex;
            return;
        }
    }
    changes_[changeCount_++] =
        Span{drawn.firstVertex, drawn.vertexCount, drawn.firstIndex, drawn.indexCount};
}

void buildShadows(const runtime::Scene& scene, const EffectSprites& sprites, QuadBatch& batch) {
    // Blob shadows on whatever lies under a sphere, fading with height.
    for (const GameObject* object : scene.objects()) {
        const runtime::Renderer* renderer = object->get<runtime::Renderer>();
        if (renderer == nullptr || !renderer->visible ||
            renderer->mesh != runtime::MeshKind::Sphere || !shownInWorld(*object)) {
            continue;
        }
        const Vec3 centre = object->worldPosition();
        const auto hit = runtime::raycast(scene, {centre, Vec3(0.0f, -1.0f, 0.0f)});
        if (!hit) continue;
        const float radius = 0.5f * worldScale(object->worldMatrix()).x;
        const float height = hit->distance;
        if (height > 4.0f) continue;
        const Vec3 ground = centre - Vec3(0.0f, height - 0.004f, 0.0f);
        const float size = radius * (1.15f + 0.25f * height);
        const float alpha = 0.5f * std::clamp(1.0f - height / 4.0f, 0.15f, 1.0f);
        const art::SpriteRegion* shadow = sprites.shadow();
        if (shadow == nullptr) return;
        spriteQuad(batch, *shadow, ground, Vec3(size, 0.0f, 0.0f), Vec3(0.0f, 0.0f, size),
                   {0.0f, 0.0f, 0.0f, alpha});
    }
}

void buildGlows(const runtime::Scene& scene, const runtime::CameraProjection& camera, double now,
                bool still, const EffectSprites& sprites, QuadBatch& batch) {
    const Vec3 right = camera.rotation * Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 up = camera.rotation * Vec3(0.0f, 1.0f, 0.0f);
    // Halos of glowing spheres, a little towards the camera, so they lie over the sphere.
    for (const GameObject* object : scene.objects()) {
        const runtime::Renderer* renderer = object->get<runtime::Renderer>();
        if (renderer == nullptr || !renderer->visible || !shownInWorld(*object) ||
            glowOf(*object) == nullptr) {
            continue;
        }
        const Vec3 centre = object->worldPosition();
        const float radius = 0.5f * worldScale(object->worldMatrix()).x;
        const float halo = radius * 2.6f;
        const Vec3 toCamera = glm::normalize(camera.position - centre);
        const Vec3 c = centre + toCamera * radius;
        const float k = glm::length(camera.position - c) / glm::length(camera.position - centre);
        const runtime::Colour g = renderer->colour;
        const art::SpriteRegion* glow = sprites.glow();
        if (glow == nullptr) break;
        spriteQuad(batch, *glow, c, right * (halo * k), -up * (halo * k),
                   {g.r * 0.7f, g.g * 0.7f, g.b * 0.7f, 0.0f});
    }

    for (const GameObject* object : scene.objects()) {
        const runtime::ParticleEffect* effect = object->get<runtime::ParticleEffect>();
        if (effect == nullptr || !effect->playing || !shownInWorld(*object)) continue;
        const auto age = static_cast<float>(now - effect->startedAt);
        if (!effect->looping && age > effect->duration) continue;
        EffectSpace space;
        space.origin = object->worldPosition();
        space.billboardRight = right;
        space.billboardUp = up;
        space.unit = 1.0f;
        space.still = still;
        if (const GameObject* parent = object->parent()) {
            if (const auto* carrier = parent->get<runtime::Renderer>()) {
                space.tint = carrier->colour;
                space.unit = std::max(0.4f, worldScale(parent->worldMatrix()).x * 1.6f);
            }
        }
        // The ring lies on the board under its carrier.
        if (effect->look.id == kRingLook) {
            const auto hit = runtime::raycast(scene, {space.origin, Vec3(0.0f, -1.0f, 0.0f)});
            if (hit) space.origin.y -= hit->distance - 0.01f;
        }
        emitParticleLook(effect->look.id, age, effect->duration, effect->playCount, space, sprites,
                         batch);
    }
}

}  // namespace render
