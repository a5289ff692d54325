// The window's SDL events as the game gets them: the mouse is one finger and touches are fingers,
// never both for one press; finger ids; positions in framebuffer pixels; out of sight; keys.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/desktop/window_events.hpp"

namespace {

using hosts::FingerEvent;
using hosts::FrameInput;
using hosts::desktop::WindowEvents;
using hosts::desktop::WindowGeometry;
using hosts::desktop::WindowSignals;
using Kind = FingerEvent::Kind;

// A 540×960 window drawn at twice its size (a high-DPI screen).
const WindowGeometry kGeometry{{540.0f, 960.0f}, {1080.0f, 1920.0f}};

// Coordinates are window units, which translate() scales to framebuffer pixels through kGeometry.
// A `which` of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks a press that SDL made out of a
// touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// No button state is filled in, so whether a motion counts as a drag or a hover rests on the
// button events the same WindowEvents saw before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, so 0.5 across becomes 540 of the 1080
// framebuffer pixels. The default touch device 7 is just one that differs from SDL_MOUSE_TOUCHID,
// the device SDL uses for touches made out of the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends window changes under one event type and tells them apart by this second field. The new
// size is not filled in, so a size change here only says that something changed.
SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Sets no scancode, so a test that uses this helper exercises recognition by keycode alone;
// keyAt() adds the place.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// A key by its place, printing `sym` (on a French keyboard the place of Q prints 'a').
SDL_Event keyAt(SDL_Scancode place, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    // Goes through key() with repeat left at 0, so each event built here is a first press and is
    // not dropped as a repeat.
    SDL_Event e = key(sym);
    e.key.keysym.scancode = place;
    e.key.keysym.mod = mod;
    return e;
}

// What one list of events adds up to: finger events and keys gather in `input`, window changes in
// `signals`.
struct Translated {
    FrameInput input;
    WindowSignals signals;
};

// Feeds the whole list into one input and one set of signals, as if the events came in a single
// frame, so the order of the results follows the order of the list. Results start empty on each
// call, but `events` belongs to the caller and remembers presses and hover from one call to the
// next.
Translated translate(WindowEvents& events, const std::vector<SDL_Event>& list) {
    Translated out;
    for (const SDL_Event& e : list) events.translate(e, kGeometry, out.input, out.signals);
    return out;
}

// Six events go in and three come out: the motion before the press, the second press and the
// second release each add nothing.
TEST(WindowEvents, TheMouseIsOneFingerInFramebufferPixels) {
    WindowEvents events;
    const Translated t =
        translate(events, {mouseMotion(10, 10),  // no press: nothing
                           mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
                           mouseButton(SDL_MOUSEBUTTONDOWN, 101, 201),  // again
                           mouseMotion(110, 220), mouseButton(SDL_MOUSEBUTTONUP, 120, 240),
                           mouseButton(SDL_MOUSEBUTTONUP, 120, 240)});
    // An assertion that ends the test, because the lines below index up to [2] and would read past
    // the end of a shorter list.
    ASSERT_EQ(t.input.fingers.size(), 3u);
    const int mouse = WindowEvents::kMouseFinger;
    EXPECT_EQ(t.input.fingers[0].kind, Kind::Down);
    EXPECT_EQ(t.input.fingers[0].finger, mouse);
    // The framebuffer is 1080 wide for a window of 540, a factor of 2, so (100, 200) becomes (200,
    // 400). Had the repeated press won, this would be (202, 402).
    EXPECT_EQ(t.input.fingers[0].position, runtime::Vec2(200.0f, 400.0f));
    EXPECT_EQ(t.input.fingers[1].kind, Kind::Move);
    EXPECT_EQ(t.input.fingers[1].position, runtime::Vec2(220.0f, 440.0f));
    EXPECT_EQ(t.input.fingers[2].kind, Kind::Up);
    // The release carries its own position, (120, 240) doubled, not that of the last move.
    EXPECT_EQ(t.input.fingers[2].position, runtime::Vec2(240.0f, 480.0f));
}

// The mouse resting in the window is a hover, never while its button is down nor once it left.
TEST(WindowEvents, TheMouseRestingWithItsButtonUpIsAHover) {
    // One WindowEvents serves the whole test, since each step depends on the button and hover
    // state left by the step before.
    WindowEvents events;
    EXPECT_FALSE(events.hover().has_value());
    const Translated moved = translate(events, {mouseMotion(10, 20)});
    EXPECT_TRUE(moved.input.fingers.empty());
    // Comparing an optional with a plain Vec2 also checks that it holds a value; an empty hover
    // would not be equal.
    EXPECT_EQ(events.hover(), runtime::Vec2(20.0f, 40.0f));
    // The motion comes after the press on purpose: moving with the button held must not bring the
    // hover back.
    translate(events, {mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40), mouseMotion(35, 45)});
    EXPECT_FALSE(events.hover().has_value());
    translate(events, {mouseButton(SDL_MOUSEBUTTONUP, 50, 60)});
    // The release alone restores the hover, at its own position (50, 60) doubled; no further
    // motion is needed.
    EXPECT_EQ(events.hover(), runtime::Vec2(100.0f, 120.0f));
    translate(events, {mouseMotion(7, 7, SDL_TOUCH_MOUSEID)});  // a touch is no hover
    // Had the touch's motion counted, the hover would now be (14, 14).
    EXPECT_EQ(events.hover(), runtime::Vec2(100.0f, 120.0f));
    translate(events, {windowEvent(SDL_WINDOWEVENT_LEAVE)});
    EXPECT_FALSE(events.hover().has_value());
}

// SDL repeats a touch as a mouse press (and a press as a touch): one press is never two.
TEST(WindowEvents, APressSdlRepeatsAsTheOtherKindCountsOnce) {
    WindowEvents events;
    const Translated t =
        translate(events, {finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f),
                           mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
                           mouseMotion(275, 240, SDL_TOUCH_MOUSEID),
                           mouseButton(SDL_MOUSEBUTTONUP, 275, 240, SDL_TOUCH_MOUSEID),
                           finger(SDL_FINGERUP, 42, 0.5f, 0.25f),
                           // and the other way round
                           mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                           finger(SDL_FINGERDOWN, 0, 0.02f, 0.01f, SDL_MOUSE_TOUCHID),
                           finger(SDL_FINGERUP, 0, 0.02f, 0.01f, SDL_MOUSE_TOUCHID),
                           mouseButton(SDL_MOUSEBUTTONUP, 10, 10),
                           // a right click is no finger
                           mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, 0, SDL_BUTTON_RIGHT)});
    // Ten events leave four: down and up of the touch, then down and up of the mouse. The echoes
    // and the right click add nothing.
    ASSERT_EQ(t.input.fingers.size(), 4u);
    EXPECT_EQ(t.input.fingers[0].kind, Kind::Down);
    // 0.5 × 1080 = 540 and 0.25 × 1920 = 480. The echoed mouse press at (270, 240) doubles to the
    // same point, so it is the count above, not the position, that shows the echo was dropped.
    EXPECT_EQ(t.input.fingers[0].position, runtime::Vec2(540.0f, 480.0f));
    EXPECT_EQ(t.input.fingers[1].kind, Kind::Up);
    EXPECT_EQ(t.input.fingers[1].finger, t.input.fingers[0].finger);
    EXPECT_NE(t.input.fingers[0].finger, WindowEvents::kMouseFinger);
    EXPECT_EQ(t.input.fingers[2].finger, WindowEvents::kMouseFinger);
    EXPECT_EQ(t.input.fingers[3].finger, WindowEvents::kMouseFinger);
}

TEST(WindowEvents, FingersGetSmallIdsOfTheirOwnAndEachPressAFreshOne) {
    WindowEvents events;
    // Starting from SDL_FingerID makes the shift 64 bits wide. The value does not fit a 32-bit
    // int: cutting it down would leave 0, which the check for an id above 0 would catch.
    const SDL_FingerID huge = SDL_FingerID{1} << 40;
    const Translated t = translate(
        events, {finger(SDL_FINGERDOWN, huge, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f),
                 finger(SDL_FINGERMOTION, huge, 0.2f, 0.1f), finger(SDL_FINGERUP, huge, 0.2f, 0.1f),
                 finger(SDL_FINGERDOWN, huge, 0.3f, 0.3f),
                 // a finger never seen going down moves nothing
                 finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f), finger(SDL_FINGERUP, 99, 0.5f, 0.5f)});
    // Seven events leave five: two presses, a move, a release and the renewed press. Both events
    // of finger 99 vanish because no press came first.
    ASSERT_EQ(t.input.fingers.size(), 5u);
    const int first = t.input.fingers[0].finger;
    const int second = t.input.fingers[1].finger;
    EXPECT_GT(first, 0);
    // Touch ids stay strictly between 0 and the mouse's id, so a touch can never be taken for the
    // mouse.
    EXPECT_LT(first, WindowEvents::kMouseFinger);
    EXPECT_NE(first, second);
    EXPECT_EQ(t.input.fingers[2].finger, first);
    EXPECT_EQ(t.input.fingers[3].finger, first);
    EXPECT_NE(t.input.fingers[4].finger, first);  // the same SDL finger pressing again
    EXPECT_EQ(t.input.fingers[1].position, runtime::Vec2(972.0f, 1728.0f));
}

TEST(WindowEvents, WindowChangesAndKeysBecomeSignalsAndKeys) {
    // `hidden` has three states: true for out of sight, false for back in sight, and empty when
    // the event says nothing about it, as with a resize or a quit.
    struct Case {
        SDL_Event event;
        std::optional<bool> hidden;
        bool resized;
        bool quit;
    };
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const Case& c : {Case{windowEvent(SDL_WINDOWEVENT_MINIMIZED), true, false, false},
                          Case{windowEvent(SDL_WINDOWEVENT_HIDDEN), true, false, false},
                          Case{windowEvent(SDL_WINDOWEVENT_RESTORED), false, false, false},
                          Case{windowEvent(SDL_WINDOWEVENT_SHOWN), false, false, false},
                          Case{windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {}, true, false},
                          Case{background, true, false, false},
                          Case{foreground, false, false, false}, Case{quit, {}, false, true}}) {
        // Each row gets a new WindowEvents and, through translate(), new signals, so no row can
        // pass on what an earlier one left behind.
        WindowEvents events;
        const Translated t = translate(events, {c.event});
        EXPECT_EQ(t.signals.hidden, c.hidden) << c.event.type;
        EXPECT_EQ(t.signals.resized, c.resized) << c.event.type;
        EXPECT_EQ(t.signals.quit, c.quit) << c.event.type;
        EXPECT_TRUE(t.input.fingers.empty());
    }

    // Five presses give three keys: the repeated Escape and the letter A are dropped. SDLK_AC_BACK
    // is the code of a phone's back button.
    WindowEvents events;
    const Translated keys = translate(events, {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_a),
                                               key(SDLK_SPACE), key(SDLK_AC_BACK)});
    EXPECT_EQ(keys.input.keys, (std::vector<runtime::Key>{runtime::Key::Escape, runtime::Key::Space,
                                                          runtime::Key::Back}));
}

// The keys that play go by their place on the keyboard, whatever letter it prints; with Ctrl or
// Alt held a key is the system's.
TEST(WindowEvents, KeysAreTheirPlacesOnTheKeyboard) {
    using runtime::Key;
    WindowEvents events;
    const Translated t = translate(
        events, {keyAt(SDL_SCANCODE_Q, SDLK_a), keyAt(SDL_SCANCODE_Z, SDLK_w),
                 keyAt(SDL_SCANCODE_KP_7, SDLK_KP_7), keyAt(SDL_SCANCODE_1, SDLK_AMPERSAND),
                 keyAt(SDL_SCANCODE_TAB, SDLK_TAB), keyAt(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT),
                 keyAt(SDL_SCANCODE_RETURN, SDLK_RETURN), keyAt(SDL_SCANCODE_UP, SDLK_UP),
                 keyAt(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), keyAt(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL),
                 keyAt(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT)});
    // Eleven presses give nine keys, the Ctrl and Alt ones being dropped. Shift does not drop a
    // key but turns Tab into BackTab. The first press prints 'a' yet counts as Q, and the fourth
    // prints '&' yet counts as Digit1.
    EXPECT_EQ(t.input.keys, (std::vector<Key>{Key::Q, Key::Z, Key::Numpad7, Key::Digit1, Key::Tab,
                                              Key::BackTab, Key::Enter, Key::Up, Key::Escape}));
}

}  // namespace
