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
        const MeshShape& shape = meshShape(renderer->mesh);
        if (!batch.fits(shape.vertices.size(), shape.indices.size())) continue;
        const glm::mat4 model = object->worldMatrix();
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
        const Vec3 scale = worldScale(model);
        const float emission = glowOf(*object) != nullptr ? kGlowEmission : 0.0f;
        // Meshes are opaque: the material's alpha does not show.
        const runtime::Colour c = renderer->colour;
        MeshVertex* out = batch.vertices();
        for (const ShapeVertex& v : shape.vertices) {
            const Vec3 p = Vec3(model * glm::vec4(v.position, 1.0f));
            const Vec3 n = glm::normalize(normalMatrix * v.normal);
            MeshVertex& m = *out++;
            m = MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, emission}, {}};
            if (v.faceAxisA >= 0) {
                const int a = v.faceAxisA, b = v.faceAxisB;
                m.local[0] = v.position[a] * scale[a];
                m.local[1] = v.position[b] * scale[b];
                m.local[2] = 0.5f * scale[a];
                m.local[3] = 0.5f * scale[b];
            }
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
