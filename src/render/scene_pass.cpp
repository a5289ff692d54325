#include "render/scene_pass.hpp"

#include <algorithm>
#include <cmath>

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

void addBox(const glm::mat4& model, const float colour[4], MeshBatch& batch) {
    const Vec3 scale = worldScale(model);
    const EdgeStops stops[3] = {edgeStops(scale.x), edgeStops(scale.y), edgeStops(scale.z)};
    // Each face: its normal's axis and sign, and the two axes spanning it.
    struct Face {
        int normal;
        float sign;
        int a, b;
    };
    static constexpr Face kFaces[6] = {{0, 1, 1, 2},  {0, -1, 1, 2}, {1, 1, 2, 0},
                                       {1, -1, 2, 0}, {2, 1, 0, 1},  {2, -1, 0, 1}};
    std::size_t vertices = 0, indices = 0;
    for (const Face& f : kFaces) {
        vertices += static_cast<std::size_t>(stops[f.a].count * stops[f.b].count);
        indices += static_cast<std::size_t>(6 * (stops[f.a].count - 1) * (stops[f.b].count - 1));
    }
    if (!batch.fits(vertices, indices)) return;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    MeshVertex* out = batch.vertices();
    std::uint16_t* index = batch.indices();
    auto next = static_cast<std::uint16_t>(batch.base());
    for (const Face& f : kFaces) {
        Vec3 normal(0.0f);
        normal[f.normal] = f.sign;
        const Vec3 n = glm::normalize(normalMatrix * normal);
        const EdgeStops& sa = stops[f.a];
        const EdgeStops& sb = stops[f.b];
        for (int j = 0; j < sb.count; ++j) {
            for (int i = 0; i < sa.count; ++i) {
                Vec3 local = normal * 0.5f;
                local[f.a] = sa.at[i];
                local[f.b] = sb.at[j];
                const Vec3 p = Vec3(model * glm::vec4(local, 1.0f));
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
    batch.commit(vertices, indices);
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
    for (const GameObject* object : scene.objects()) {
        const runtime::Renderer* renderer = object->get<runtime::Renderer>();
        if (renderer == nullptr || !renderer->visible || !shownInWorld(*object)) continue;
        const glm::mat4 model = object->worldMatrix();
        const float emission = glowOf(*object) != nullptr ? kGlowEmission : 0.0f;
        // Meshes are opaque: the material's alpha does not show.
        const runtime::Colour c = renderer->colour;
        const float colour[4] = {c.r, c.g, c.b, emission};
        if (renderer->mesh == runtime::MeshKind::Cube) {
            addBox(model, colour, batch);
            continue;
        }
        const MeshShape& shape = meshShape(renderer->mesh);
        if (!batch.fits(shape.vertices.size(), shape.indices.size())) continue;
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
        MeshVertex* out = batch.vertices();
        for (const ShapeVertex& v : shape.vertices) {
            const Vec3 p = Vec3(model * glm::vec4(v.position, 1.0f));
            const Vec3 n = glm::normalize(normalMatrix * v.normal);
            *out++ = MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, emission}, 1.0f};
        }
        std::uint16_t* indices = batch.indices();
        const std::uint16_t base = batch.base();
        for (std::uint16_t i : shape.indices) *indices++ = static_cast<std::uint16_t>(base + i);
        batch.commit(shape.vertices.size(), shape.indices.size());
    }
}

void buildShadows(const runtime::Scene& scene, const EffectSprites& sprites, QuadBatch& batch) {
    if (!sprites.complete()) return;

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
        spriteQuad(batch, *sprites.shadow, ground, Vec3(size, 0.0f, 0.0f), Vec3(0.0f, 0.0f, size),
                   {0.0f, 0.0f, 0.0f, alpha});
    }
}

void buildGlows(const runtime::Scene& scene, const runtime::CameraProjection& camera, double now,
                bool still, const EffectSprites& sprites, QuadBatch& batch) {
    if (!sprites.complete()) return;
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
        spriteQuad(batch, sprites.glow(), c, right * (halo * k), -up * (halo * k),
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
