/*
 * Searches a running scene for NaN or infinity and describes the first hit in one line of text.
 * The search starts with the listener volume and the clock, then goes through the scene's objects
 * in list order, taking transform numbers before component numbers. One helper does the testing,
 * and its result is passed straight up, so the first bad value ends the search. An empty optional
 * means that no checked value was bad. Nothing is stored between calls.
 */
#include "scenarios/finite_scene.hpp"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace scenarios {

namespace {

using Named = std::pair<const char*, float>;

// Tests the values in the order listed, so that order decides which of several bad ones is named.
// With owner `object "Sphere"` and localPosition.x infinite, the result is `object "Sphere":
// localPosition.x = inf`.
std::optional<std::string> check(const std::string& owner, std::initializer_list<Named> values) {
    for (const auto& [name, value] : values) {
        if (!std::isfinite(value)) return owner + ": " + name + " = " + std::to_string(value);
    }
    return std::nullopt;
}

// Folds the colour's role into the owner text, so a bad green channel of a light reads `object
// "Lamp": light colour: g = nan`.
std::optional<std::string> checkColour(const std::string& owner, const char* what,
                                       const runtime::Colour& c) {
    return check(owner + ": " + what, {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
}

std::optional<std::string> checkObject(const runtime::GameObject& o) {
    const std::string owner = "object \"" + o.name() + "\"";
    const auto& p = o.localPosition;
    const auto& q = o.localRotation;
    const auto& s = o.localScale;
    if (auto bad = check(owner, {{"localPosition.x", p.x},
                                 {"localPosition.y", p.y},
                                 {"localPosition.z", p.z},
                                 {"localRotation.w", q.w},
                                 {"localRotation.x", q.x},
                                 {"localRotation.y", q.y},
                                 {"localRotation.z", q.z},
                                 {"localScale.x", s.x},
                                 {"localScale.y", s.y},
                                 {"localScale.z", s.z}}))
        return bad;
    // Tested after the local numbers, so a bad local value is reported under its own field and not
    // as a world position.
    const runtime::Vec3 world = o.worldPosition();
    if (auto bad = check(owner, {{"worldPosition.x", world.x},
                                 {"worldPosition.y", world.y},
                                 {"worldPosition.z", world.z}}))
        return bad;
    // A null pointer from get skips the block, so an object without any of these components passes
    // on its transform alone.
    if (const auto* r = o.get<runtime::Renderer>()) {
        if (auto bad = checkColour(owner, "renderer colour", r->colour)) return bad;
    }
    if (const auto* l = o.get<runtime::Light>()) {
        if (auto bad = checkColour(owner, "light colour", l->colour)) return bad;
        if (auto bad = check(owner, {{"light intensity", l->intensity}, {"light range", l->range}}))
            return bad;
    }
    if (const auto* i = o.get<runtime::Image>()) {
        if (auto bad = checkColour(owner, "image colour", i->colour)) return bad;
    }
    if (const auto* t = o.get<runtime::Text>()) {
        if (auto bad = checkColour(owner, "text colour", t->colour)) return bad;
        if (auto bad = check(owner, {{"text fontSize", t->fontSize}})) return bad;
    }
    if (const auto* r = o.get<runtime::RectLayout>()) {
        if (auto bad = check(owner, {{"rect anchorMin.x", r->anchorMin.x},
                                     {"rect anchorMin.y", r->anchorMin.y},
                                     {"rect anchorMax.x", r->anchorMax.x},
                                     {"rect anchorMax.y", r->anchorMax.y},
                                     {"rect position.x", r->position.x},
                                     {"rect position.y", r->position.y},
                                     {"rect size.x", r->size.x},
                                     {"rect size.y", r->size.y}}))
            return bad;
    }
    if (const auto* a = o.get<runtime::AudioSource>()) {
        if (auto bad = check(owner, {{"audio volume", a->volume}})) return bad;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> firstNonFiniteValue(runtime::Runtime& runtime) {
    // Comes before the objects, so a bad frame time is named ahead of any object number it may
    // have spoiled.
    if (auto bad = check("runtime", {{"listener volume", runtime.listenerVolume()},
                                     {"clock deltaTime", runtime.clock().deltaTime()},
                                     {"clock time", runtime.clock().time()}}))
        return bad;
    for (const runtime::GameObject* o : runtime.scene().objects()) {
        // Objects marked destroyed can still be in the list; their numbers do not count.
        if (o->destroyed()) continue;
        if (auto bad = checkObject(*o)) return bad;
    }
    return std::nullopt;
}

}  // namespace scenarios
