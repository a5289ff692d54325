// The components a scene object may carry, at most one of each kind (component_types.hpp lists
// them; kTypeName is each one's name in scene files).
// Plain data: the runtime and the behaviours change them, the hosts and the renderer read them.
// Sprites, particle looks and audio clips are named; the renderer and the audio output give names
// their look and sound (a sprite's or look's id, given at load, is where the renderer finds it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art_names.hpp"
#include "runtime/math.hpp"
#include "runtime/object_id.hpp"

namespace runtime {

class Behaviour;

enum class MeshKind { Cube, Sphere, Plane, Quad };

struct Renderer {
    static constexpr std::string_view kTypeName = "renderer";
    MeshKind mesh = MeshKind::Cube;
    Colour colour{};
    bool visible = true;
};

struct Light {
    static constexpr std::string_view kTypeName = "light";
    bool enabled = true;
    Colour colour{};
    float intensity = 1.0f;
    float range = 5.0f;
};

// Axis-aligned in the object's own space; rotation and scale of the object apply.
struct BoxCollider {
    static constexpr std::string_view kTypeName = "collider";
    Vec3 centre{0.0f};
    Vec3 size{1.0f};
    bool ignoreRays = false;
};

// A particle effect that can be played and stopped. A non-looping effect stops by itself after
// `duration` seconds of frame time.
struct ParticleEffect {
    static constexpr std::string_view kTypeName = "particles";
    ParticleLook look;
    bool looping = false;
    float duration = 1.0f;

    bool playing = false;
    double startedAt = 0.0;  // runtime time of the last play
    int playCount = 0;       // how often it was played since creation: for tests and the renderer

    void play(double now) {
        playing = true;
        startedAt = now;
        ++playCount;
    }
    void stop() { playing = false; }
};

struct AudioSource {
    static constexpr std::string_view kTypeName = "audio";
    std::string clip;
    float volume = 1.0f;
    bool loop = false;

    bool playing = false;
    int playCount = 0;  // plays since creation; the audio output starts a voice for each new one

    void play() {
        playing = true;
        ++playCount;
    }
    void stop() { playing = false; }
};

// How a camera frames a screen wider than tall, when the scene gives it a framing of its own
// (camera_projection.hpp): the field of view then spans the height of a 16:9 screen, and the
// view's centre moves by `shift` (fractions of the screen's width and height, y downwards), so
// what the camera looks at can sit on one side of the screen.
struct LandscapeFraming {
    float fieldOfView = 60.0f;
    Vec2 shift{0.0f};
};

struct Camera {
    static constexpr std::string_view kTypeName = "camera";
    float fieldOfView = 60.0f;  // degrees across a 9:16 portrait screen (camera_projection.hpp)
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    std::optional<LandscapeFraming> landscape;
};

// Root of a user-interface tree drawn over the 3D scene, laid out on a reference screen.
struct Canvas {
    static constexpr std::string_view kTypeName = "canvas";
    bool enabled = true;
    int sortOrder = 0;
};

// What an element's placement becomes on a screen wider than tall (ui_layout.hpp). Each part
// it gives replaces the portrait one; a part it leaves out follows the portrait one, so a
// behaviour that moves an element (a panel easing in) moves it on both shapes.
struct LandscapePlacement {
    std::optional<Vec2> anchorMin;
    std::optional<Vec2> anchorMax;
    std::optional<Vec2> pivot;
    std::optional<Vec2> position;
    std::optional<Vec2> size;
};

// Where a user-interface element sits in its parent's rectangle, in reference pixels
// (1080 x 1920 portrait, 1920 x 1080 landscape). Fractions and offsets count from the top left,
// y downwards.
struct RectLayout {
    static constexpr std::string_view kTypeName = "rect";
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f};  // of the pivot, from the anchor's reference point
    Vec2 size{100.0f};    // added to the anchors' span
    std::optional<LandscapePlacement> landscape;
};

enum class TextAlign { Left, Centre, Right };

struct Text {
    static constexpr std::string_view kTypeName = "text";
    std::string text;
    Colour colour{};
    float fontSize = 48.0f;  // reference pixels
    TextAlign align = TextAlign::Centre;
};

struct Image {
    static constexpr std::string_view kTypeName = "image";
    Sprite sprite;  // no name: a plain rectangle in the colour
    Colour colour{};
    bool enabled = true;
    bool blocksTouches =
        false;  // an enabled image that takes touches keeps them from what lies under it
};

// A click handler: bound to a behaviour, so a handler of a destroyed behaviour is skipped.
struct ClickHandler {
    ObjectId owner;  // object of the behaviour; none for a free function
    std::function<void()> call;
};

struct Button {
    static constexpr std::string_view kTypeName = "button";
    bool interactable = true;
    std::vector<ClickHandler> onClick;
};

}  // namespace runtime
