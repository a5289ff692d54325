/*
 * Lets a keyboard press buttons and board tiles by turning keys into taps. beforeFrame() runs
 * ahead of the game's frame: it walks the focus over the buttons a touch can reach, makes taps of
 * presses and tile keys, and leaves the other keys in the input. afterFrame() checks the focus
 * against the scene as the frame left it; describe() and takeMoved() then report it as a ring and
 * a line of text. The focus is a bare pointer into the scene, so it is dropped whenever the
 * scene-load count changes.
 */
#include "hosts/session/keyboard_focus.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "bot/play_view.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"

namespace hosts {

namespace {

using runtime::GameObject;
using runtime::Key;
using runtime::Vec2;

// Far above the host's own finger ids and the mouse's; a few in turn, so a press in one frame
// and the next do not share one.
constexpr int kKeyFinger = 1 << 22;
// The ids run from 4194304 to 4194307; the fifth tap uses the first id again.
constexpr int kKeyFingers = 4;

// A button covering most of the screen is a "tap anywhere to close" area, not a control to
// walk to; it is one only when nothing else can be pressed.
constexpr float kCatchAllShare = 0.8f;

// How much a step sideways counts against a step the way the arrow points.
constexpr float kSidewaysWeight = 2.0f;

// Around the button's rectangle, in reference pixels, so the ring does not sit on its face.
constexpr float kRingMargin = 18.0f;

// Listed as the tiles appear on screen, row by row from the top left: index i is row i / 3, column
// i % 3, so S at index 4 is the middle tile. The order must match the one tilePoint() sorts its
// points into.
constexpr std::array<Key, 9> kKeys3{Key::Q, Key::W, Key::E, Key::A, Key::S,
                                    Key::D, Key::Z, Key::X, Key::C};
constexpr std::array<Key, 9> kKeypad3{Key::Numpad7, Key::Numpad8, Key::Numpad9,
                                      Key::Numpad4, Key::Numpad5, Key::Numpad6,
                                      Key::Numpad1, Key::Numpad2, Key::Numpad3};
// The same order for a board of four: W at index 5 is the second tile of the second row.
constexpr std::array<Key, 16> kKeys4{
    Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Q, Key::W, Key::E, Key::R,
    Key::A,      Key::S,      Key::D,      Key::F,      Key::Z, Key::X, Key::C, Key::V};

template <std::size_t N>
std::optional<int> placeOf(const std::array<Key, N>& keys, Key key) {
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return std::nullopt;
    return static_cast<int>(it - keys.begin());
}

// A button with its position for one pass over the scene; the lists of these are rebuilt when
// needed and not kept between frames, as the object is not owned.
struct Placed {
    GameObject* object;
    runtime::ScreenRect rect;
    Vec2 centre;  // as drawn
};

std::optional<Placed> placed(GameObject& object, Vec2 screenSize) {
    const auto rect = runtime::screenRect(object, screenSize);
    if (!rect) return std::nullopt;
    // The centre goes through the drawn map, so it can lie elsewhere than the middle of rect; taps
    // and the focus walk use this point.
    return Placed{&object, *rect, runtime::drawnMap(object, screenSize)(rect->centre())};
}

// Top to bottom, and left to right within a row: a button whose middle lies within the first
// of a row's height is in that row.
void readingOrder(std::vector<Placed>& buttons) {
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y < b.centre.y; });
    auto row = buttons.begin();
    while (row != buttons.end()) {
        // With the topmost centre at y = 100 and a height of 80, centres down to y = 140 belong to
        // this row. The row always holds at least its first button, so the loop moves on.
        const float top = row->centre.y, half = row->rect.size.y * 0.5f;
        auto end = std::find_if(row, buttons.end(),
                                [&](const Placed& p) { return p.centre.y > top + half; });
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        row = end;
    }
}

// Collects the buttons a tap can press now, in reading order. The tests run on the drawn centre
// because that is where beforeFrame() taps.
std::vector<Placed> pressablePlaced(const runtime::Scene& scene, Vec2 screenSize) {
    std::vector<Placed> buttons, catchAll;
    const float screenArea = screenSize.x * screenSize.y;
    for (GameObject* object : runtime::drawOrder(scene)) {
        const runtime::Button* button = object->get<runtime::Button>();
        if (button == nullptr || !button->interactable || !runtime::shownOnScreen(*object))
            continue;
        const auto p = placed(*object, screenSize);
        if (!p || p->centre.x < 0.0f || p->centre.y < 0.0f || p->centre.x > screenSize.x ||
            p->centre.y > screenSize.y)
            continue;
        // A button whose centre is covered by another touch target, such as a panel in front, is
        // left out: a tap there would land on something else.
        if (runtime::touchTargetAt(scene, p->centre, screenSize) != object) continue;
        // On a 1080 by 1920 screen a button counts as a catch-all from 1,658,880 square pixels,
        // four fifths of 2,073,600.
        const bool wide = p->rect.size.x * p->rect.size.y >= kCatchAllShare * screenArea;
        (wide ? catchAll : buttons).push_back(*p);
    }
    if (buttons.empty()) buttons = std::move(catchAll);
    readingOrder(buttons);
    return buttons;
}

const Placed* find(const std::vector<Placed>& buttons, const GameObject* object) {
    for (const Placed& p : buttons) {
        if (p.object == object) return &p;
    }
    return nullptr;
}

// The nearest button the way `direction` points from `from`, or nothing.
GameObject* nearestToward(const std::vector<Placed>& buttons, const Placed& from, Vec2 direction) {
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (const Placed& p : buttons) {
        if (p.object == from.object) continue;
        const Vec2 d = p.centre - from.centre;
        const float ahead = d.x * direction.x + d.y * direction.y;
        // Buttons level with this one or behind it do not count; the half pixel keeps rounding
        // from making a level button seem ahead.
        if (ahead <= 0.5f) continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        // Lower is better. Going right, a button 100 ahead and 30 aside scores 100 + 2 * 30 = 160
        // and loses to one 140 straight ahead. On a tie the earlier in reading order stays.
        const float score = ahead + kSidewaysWeight * sideways;
        if (best == nullptr || score < bestScore) {
            best = p.object;
            bestScore = score;
        }
    }
    return best;
}

// Screen y grows downwards, so Up is negative. A key that is no arrow gives nothing, which
// beforeFrame() uses to tell a step from other keys.
std::optional<Vec2> arrow(Key key) {
    switch (key) {
        case Key::Up:
            return Vec2(0.0f, -1.0f);
        case Key::Down:
            return Vec2(0.0f, 1.0f);
        case Key::Left:
            return Vec2(-1.0f, 0.0f);
        case Key::Right:
            return Vec2(1.0f, 0.0f);
        default:
            return std::nullopt;
    }
}

// Gathers the texts depth first, an object's own before its children's, joined by single spaces.
// An inactive object hides its whole subtree, so a label switched off is not read out.
void collectText(const GameObject& object, std::string& out) {
    if (!object.activeSelf()) return;
    if (const runtime::Text* text = object.get<runtime::Text>()) {
        // A mark alone ("?") says nothing a word beside it does not.
        const bool words = std::any_of(text->text.begin(), text->text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        });
        if (words) {
            if (!out.empty()) out += ' ';
            out += text->text;
        }
    }
    for (const GameObject* child : object.children()) collectText(*child, out);
}

}  // namespace

std::vector<GameObject*> KeyboardFocus::pressable(const runtime::Scene& scene, Vec2 screenSize) {
    std::vector<GameObject*> out;
    for (const Placed& p : pressablePlaced(scene, screenSize)) out.push_back(p.object);
    return out;
}

// Prefers the text shown on the button and falls back on the object's name when no text has a
// letter or digit.
std::string KeyboardFocus::buttonName(const GameObject& button) {
    std::string name;
    collectText(button, name);
    if (!name.empty()) return name;
    // "TryAgainButton" -> "TRY AGAIN"
    std::string_view object = button.name();
    if (object.ends_with("Button")) object.remove_suffix(6);
    for (std::size_t i = 0; i < object.size(); ++i) {
        const char c = object[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) != 0) name += ' ';
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// Finds where on the screen the tile for a key is. Nothing comes back when no board is in play,
// its size is neither 3 nor 4, the key has no tile, or the camera is missing or cannot project a
// tile.
std::optional<Vec2> KeyboardFocus::tilePoint(const runtime::Scene& scene, Vec2 screenSize,
                                             Key key) {
    const auto view = game::bot::readPlayView(scene);
    if (!view) return std::nullopt;
    const int n = view->boardSize;
    std::optional<int> place;
    if (n == 3) {
        place = placeOf(kKeys3, key);
        if (!place) place = placeOf(kKeypad3, key);
    } else if (n == 4) {
        place = placeOf(kKeys4, key);
    }
    if (!place) return std::nullopt;
    const GameObject* camera = runtime::mainCamera(scene);
    if (camera == nullptr) return std::nullopt;
    // The tiles as the screen shows them, whatever way the camera looks: rows of n by height,
    // each row from the left.
    std::vector<Vec2> points;
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z < n; ++z) {
            const runtime::Vec3 tile(static_cast<float>(x), 0.0f, static_cast<float>(z));
            const auto point = runtime::worldToScreen(*camera, tile, screenSize);
            // One missing point would shift all the places after it, so the whole lookup gives up.
            if (!point) return std::nullopt;
            points.push_back(*point);
        }
    }
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    // Sorted by height, the first n points are the top row, so each run of n is then put in order
    // from left to right. On a board of three, E at index 2 becomes the top right tile. This
    // relies on each row lying wholly above the next on screen.
    for (auto row = points.begin(); row != points.end(); row += n) {
        std::sort(row, row + n, [](Vec2 a, Vec2 b) { return a.x < b.x; });
    }
    return points[static_cast<std::size_t>(*place)];
}

// A real change leaves one announcement pending for takeMoved(), and losing the focus cancels it.
// Moving to the button already focused changes neither.
void KeyboardFocus::moveTo(GameObject* button) {
    if (button != focused_) moved_ = button != nullptr;
    focused_ = button;
}

// Only compares the pointer and does not read through it, so it can be asked about a button that
// has left the list.
bool KeyboardFocus::current(const std::vector<GameObject*>& buttons) const {
    return std::find(buttons.begin(), buttons.end(), focused_) != buttons.end();
}

void KeyboardFocus::beforeFrame(const runtime::Scene& scene, Vec2 screenSize,
                                std::uint64_t sceneLoads, FrameInput& input, FrameInput& taps) {
    // The pointer belongs to the scene that was replaced, so it is cleared before any key can use
    // it.
    if (sceneLoads != sceneLoads_) {
        sceneLoads_ = sceneLoads;
        focused_ = nullptr;
    }
    const bool fingerDown =
        std::any_of(input.fingers.begin(), input.fingers.end(),
                    [](const FingerEvent& e) { return e.kind == FingerEvent::Kind::Down; });
    // A touch hides the focus but does not forget it: the next walk key brings it back on the same
    // button if that can still be pressed.
    if (fingerDown) shown_ = false;

    std::vector<Placed> buttons;
    bool buttonsRead = false;
    // The scene does not change between the keys of one frame, so the buttons are read once at
    // most, and not at all when no key needs them.
    const auto readButtons = [&]() -> const std::vector<Placed>& {
        if (!buttonsRead) buttons = pressablePlaced(scene, screenSize);
        buttonsRead = true;
        return buttons;
    };
    const auto tap = [&](Vec2 at) {
        const int finger = kKeyFinger + nextFinger_;
        nextFinger_ = (nextFinger_ + 1) % kKeyFingers;
        taps.tap(finger, at);
    };

    std::vector<Key> left;
    for (Key key : input.keys) {
        const bool walk = key == Key::Tab || key == Key::BackTab;
        const auto direction = arrow(key);
        const bool press = key == Key::Enter || key == Key::Space;
        if (walk || direction) {
            const auto& all = readButtons();
            // Null when nothing is focused or the focused button can no longer be pressed; the
            // walk then starts from an end of the list.
            const Placed* at = find(all, focused_);
            if (all.empty()) {
                moveTo(nullptr);
            } else if (at == nullptr || !shown_) {
                // The first key shows where the focus is before it moves it.
                moveTo(at != nullptr ? at->object
                                     : (key == Key::BackTab ? all.back() : all.front()).object);
            } else if (walk) {
                const auto i = static_cast<std::ptrdiff_t>(at - all.data());
                const auto n = static_cast<std::ptrdiff_t>(all.size());
                // Stepping back adds n - 1 rather than subtracting 1, so the remainder never goes
                // negative: with three buttons, BackTab from 0 gives 2 and Tab from 2 gives 0.
                const auto next = (i + (key == Key::Tab ? 1 : n - 1)) % n;
                moveTo(all[static_cast<std::size_t>(next)].object);
            } else if (GameObject* next = nearestToward(all, *at, *direction)) {
                moveTo(next);
            }
            shown_ = true;
            continue;
        }
        // With no focus on show, or on a button that cannot be pressed now, Enter and Space fall
        // through; they stand for no tile, so they stay in the input for the game.
        if (press && shown_ && focused_ != nullptr) {
            if (const Placed* at = find(readButtons(), focused_)) {
                tap(at->centre);
                continue;
            }
        }
        if (const auto point = tilePoint(scene, screenSize, key)) {
            tap(*point);
            continue;
        }
        // Keys not used here, Escape among them, keep their order and go on to the input layer and
        // the game.
        left.push_back(key);
    }
    input.keys = std::move(left);
}

void KeyboardFocus::afterFrame(const runtime::Scene& scene, Vec2 screenSize,
                               std::uint64_t sceneLoads) {
    if (sceneLoads != sceneLoads_) {
        sceneLoads_ = sceneLoads;
        focused_ = nullptr;
    }
    if (!shown_) return;
    const auto buttons = pressable(scene, screenSize);
    // The frame may have closed a panel or disabled the focused button; the focus then goes to the
    // first button in reading order, and the move is announced like any other.
    if (!current(buttons)) moveTo(buttons.empty() ? nullptr : buttons.front());
}

void KeyboardFocus::describe(const runtime::Scene& scene, Vec2 screenSize,
                             render::ScreenLayer& layer) const {
    render::LayerWriter writer(layer);
    if (!shown()) return;
    const auto buttons = pressablePlaced(scene, screenSize);
    // Looked up anew, since the ring needs the button's present place; a button that cannot be
    // pressed gets no ring.
    const Placed* at = find(buttons, focused_);
    if (at == nullptr) return;
    const float margin = kRingMargin * runtime::canvasScale(screenSize);
    runtime::ScreenRect ring = at->rect;
    // Shifts the rectangle so that its middle falls on the drawn centre.
    ring.min += at->centre - at->rect.centre();  // a turned button's ring stays level
    ring.min -= Vec2(margin);
    // The size grows by twice the margin because the corner has already moved out by one: at scale
    // 1, a button of 100 by 40 gets a ring of 136 by 76.
    ring.size += Vec2(2.0f * margin);
    // Mint on white: the sprite's dark edge and halo carry the contrast on a light sky.
    writer.rect(ring, runtime::Colour{0.62f, 1.0f, 0.86f, 1.0f}, "focus_ring");
}

std::optional<std::string> KeyboardFocus::takeMoved() {
    // Returning before the flag is cleared keeps the announcement pending while the focus is
    // hidden.
    if (!moved_ || focused_ == nullptr || !shown_) return std::nullopt;
    moved_ = false;
    return buttonName(*focused_) + ", button";
}

}  // namespace hosts
