// Fuzz entry point: scene JSON text through the scene loader, with every game class registered.
// A file the loader refuses must come with at least one message; a file it takes holds finite
// numbers only, and is built into a headless runtime and played for a few frames with a tap, so
// that scene data the loader lets through cannot crash the game either.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "runtime/scene_loader.hpp"

namespace {

bool finite(std::initializer_list<float> values) {
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool componentsFinite(const runtime::ComponentSet& c) {
    if (const auto& l = c.slot<runtime::Light>(); l && !finite({l->intensity, l->range}))
        return false;
    if (const auto& k = c.slot<runtime::Camera>();
        k && !finite({k->fieldOfView, k->nearPlane, k->farPlane}))
        return false;
    if (const auto& e = c.slot<runtime::ParticleEffect>(); e && !finite({e->duration}))
        return false;
    if (const auto& a = c.slot<runtime::AudioSource>(); a && !finite({a->volume})) return false;
    if (const auto& t = c.slot<runtime::Text>(); t && !finite({t->fontSize})) return false;
    if (const auto& b = c.slot<runtime::BoxCollider>();
        b && !finite({b->centre.x, b->centre.y, b->centre.z, b->size.x, b->size.y, b->size.z}))
        return false;
    if (const auto& r = c.slot<runtime::RectLayout>();
        r && !finite({r->anchorMin.x, r->anchorMin.y, r->anchorMax.x, r->anchorMax.y, r->pivot.x,
                      r->pivot.y, r->position.x, r->position.y, r->size.x, r->size.y}))
        return false;
    return true;
}

// Every number the loader hands on is a finite one: positions, turns, scales, and the numbers
// of the components.
bool allFinite(const runtime::SceneDescription& scene) {
    for (const runtime::ObjectData& o : scene.objects) {
        const auto& p = o.position;
        const auto& q = o.rotation;
        const auto& s = o.scale;
        if (!finite({p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z})) return false;
        if (!componentsFinite(o.components)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const runtime::SceneLoadResult result =
        runtime::parseScene(text, "fuzz.json", game::gameRegistry());
    if (result.scene.has_value() != result.errors.empty()) std::abort();
    if (!result.scene) return 0;
    if (!allFinite(*result.scene)) std::abort();

    game::resetClassWideValues();
    hosts::HeadlessOptions options;
    options.sceneFolder = "/nonexistent-scene-folder";  // a load the scene asks for fails, logged
    hosts::HeadlessHost host(game::gameRegistry(), options);
    host.runtime().log().capture();
    host.runtime().loadDescription(*result.scene);
    host.step(2);
    host.tap(host.runtime().screenSize() * 0.5f);
    host.step(3);
    return 0;
}
