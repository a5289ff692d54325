// Play by keyboard through the session, as both hosts give it keys: the focus walk over the
// buttons a tap could press, Enter and Space pressing them, the tile keys clearing rounds, and
// the focus ring showing only once a key was used.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "bot/play_view.hpp"
#include "hosts/session/host_session.hpp"
#include "hosts/session/keyboard_focus.hpp"
#include "roster/roster.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"

namespace {

using hosts::FrameInput;
using hosts::HostSession;
using hosts::KeyboardFocus;
using runtime::Key;

// Sixty frames make one second of play time, so the frame counts below can be read as durations.
constexpr float kDt = 1.0f / 60.0f;

// Class-wide values outlive a session, so they are reset before each new one; otherwise one test's
// game would leak into the next. The load is checked with EXPECT because GoogleTest's ASSERT
// macros cannot be used in a function that returns a value.
std::unique_ptr<HostSession> sessionIn(const std::string& scene) {
    game::resetClassWideValues();
    hosts::SessionSetup setup;
    setup.sceneFolder = MIRRORSTEP_SCENE_DIR;
    auto session = std::make_unique<HostSession>(game::gameRegistry(), setup);
    session->runtime().log().capture();
    EXPECT_TRUE(session->loadScene(scene)) << scene;
    for (int i = 0; i < 30; ++i) session->frame(kDt, {});  // panels and buttons settle
    return session;
}

// The key is down for the one frame run here. Effects that take longer, such as a scene change or
// a panel opening, need further frames from the caller.
void press(HostSession& session, Key key) {
    FrameInput input;
    input.press(key);
    session.frame(kDt, std::move(input));
}

// With no focus the name is empty, so a comparison with a button's name fails instead of
// dereferencing null.
std::string focusedName(const HostSession& session) {
    const runtime::GameObject* focused = session.keyboardFocus().focused();
    return focused != nullptr ? focused->name() : std::string();
}

// The object must have a screen rectangle, as the optional is dereferenced unchecked; the callers
// pass buttons taken from the focus walk.
runtime::Vec2 centreOf(const HostSession& session, const runtime::GameObject& object) {
    return runtime::screenRect(object, session.runtime().screenSize())->centre();
}

// Tabs until the button named `name` has the focus; false when a whole walk did not meet it.
bool tabTo(HostSession& session, std::string_view name) {
    // Tab is pressed before the first look, so a button that already has the focus is found only
    // after a full round. The limit of 20 presses must therefore stay at or above the number of
    // buttons in the walk.
    for (int i = 0; i < 20; ++i) {
        press(session, Key::Tab);
        if (focusedName(session) == name) return true;
    }
    return false;
}

TEST(KeyboardFocus, TabWalksEveryPressableButtonOnceInReadingOrderAndShiftTabWalksBack) {
    auto session = sessionIn("Menu");
    const auto buttons =
        KeyboardFocus::pressable(session->runtime().scene(), session->runtime().screenSize());
    ASSERT_GE(buttons.size(), 3u);
    EXPECT_FALSE(session->keyboardFocus().shown());
    EXPECT_EQ(session->takeFocusLine(), std::nullopt);

    std::vector<std::string> walked;
    // One press more than there are buttons: with 3 buttons the fourth Tab should land on the
    // first again.
    for (std::size_t i = 0; i < buttons.size() + 1; ++i) {
        press(*session, Key::Tab);
        ASSERT_TRUE(session->keyboardFocus().shown());
        walked.push_back(focusedName(*session));
        if (i == 0) {
            const auto line = session->takeFocusLine();
            ASSERT_TRUE(line.has_value());
            EXPECT_TRUE(line->ends_with(", button")) << *line;
        }
    }
    // Round the walk and back to the first.
    EXPECT_EQ(walked.front(), walked.back());
    // Drops the repeated first button, leaving a single round in walking order.
    walked.pop_back();
    std::vector<std::string> once = walked;
    std::sort(once.begin(), once.end());
    // std::unique only finds neighbours, hence the sorting; it is done on a copy because the order
    // in walked is still needed below.
    EXPECT_EQ(std::unique(once.begin(), once.end()), once.end()) << "a button met twice";
    EXPECT_EQ(walked.size(), buttons.size());
    // Reading order: no button is above the one before it by more than a row's height.
    for (std::size_t i = 1; i < walked.size(); ++i) {
        const auto* before = session->runtime().scene().find(walked[i - 1]);
        const auto* now = session->runtime().scene().find(walked[i]);
        const auto rect = runtime::screenRect(*before, session->runtime().screenSize());
        // Screen y grows downwards, so this compares the next centre with the top edge of the
        // button before. If that one is centred at 800 and 100 high, the next centre may be no
        // higher than 750, which lets buttons of one row differ slightly in height.
        EXPECT_GE(centreOf(*session, *now).y, rect->centre().y - rect->size.y * 0.5f)
            << walked[i - 1] << " then " << walked[i];
    }
    // The extra Tab left the focus on the first button, so going back wraps to the last one and
    // then to the one before it.
    press(*session, Key::BackTab);
    EXPECT_EQ(focusedName(*session), walked[walked.size() - 1]);
    press(*session, Key::BackTab);
    EXPECT_EQ(focusedName(*session), walked[walked.size() - 2]);
}

TEST(KeyboardFocus, AnArrowGoesToAButtonThatWayWhenThereIsOne) {
    auto session = sessionIn("Menu");
    const runtime::Vec2 screen = session->runtime().screenSize();
    const auto buttons = KeyboardFocus::pressable(session->runtime().scene(), screen);
    struct Way {
        Key key;
        runtime::Vec2 direction;
    };
    const std::array<Way, 4> ways{Way{Key::Up, {0.0f, -1.0f}}, Way{Key::Down, {0.0f, 1.0f}},
                                  Way{Key::Left, {-1.0f, 0.0f}}, Way{Key::Right, {1.0f, 0.0f}}};
    // Counts the arrow presses that had somewhere to go, so the test cannot pass merely because no
    // button ever had a neighbour.
    int moves = 0;
    for (const runtime::GameObject* start : buttons) {
        for (const Way& way : ways) {
            // The previous arrow may have moved the focus, so each direction starts by walking
            // back to the same button.
            ASSERT_TRUE(tabTo(*session, start->name()));
            const runtime::Vec2 from = centreOf(*session, *start);
            // The dot product measures how far a button lies along the arrow's direction. An
            // offset of (120, -40) gives 120 for Right, 40 for Up and -40 for Down. The half pixel
            // rules out the start button itself, at 0, and those level with it.
            const bool anyThatWay = std::any_of(buttons.begin(), buttons.end(), [&](auto* b) {
                const runtime::Vec2 d = centreOf(*session, *b) - from;
                return d.x * way.direction.x + d.y * way.direction.y > 0.5f;
            });
            press(*session, way.key);
            const runtime::GameObject* to = session->keyboardFocus().focused();
            ASSERT_NE(to, nullptr);
            if (!anyThatWay) {
                EXPECT_EQ(to, start) << start->name() << " has nothing that way";
                continue;
            }
            const runtime::Vec2 d = centreOf(*session, *to) - from;
            // Asks only that the focus went the right way, not that it took the nearest button.
            EXPECT_GT(d.x * way.direction.x + d.y * way.direction.y, 0.5f)
                << start->name() << " went to " << to->name();
            ++moves;
        }
    }
    EXPECT_GT(moves, 0);
}

// Enter presses as a tap does: PLAY starts a game; RESET opens its question, whose buttons are
// then the only ones to walk, and Escape closes it with the menu still there.
TEST(KeyboardFocus, EnterPressesTheFocusedButtonAndAnOpenPanelHoldsTheFocus) {
    {
        // The inner block ends this session before the next one is made and the class-wide values
        // are reset.
        auto session = sessionIn("Menu");
        ASSERT_TRUE(tabTo(*session, game::objects::kPlayButton));
        press(*session, Key::Enter);
        for (int i = 0; i < 10; ++i) session->frame(kDt, {});
        EXPECT_NE(session->runtime().sceneName(), "Menu");
    }
    auto session = sessionIn("Menu");
    ASSERT_TRUE(tabTo(*session, "ResetButton"));
    // Space is used here and Enter above, so both pressing keys are covered.
    press(*session, Key::Space);
    for (int i = 0; i < 30; ++i) session->frame(kDt, {});
    // Reads the walkable buttons afresh on each call, since they change as the question opens and
    // closes; sorting makes the comparison independent of walking order.
    auto names = [&] {
        std::vector<std::string> out;
        for (auto* b : KeyboardFocus::pressable(session->runtime().scene(),
                                                session->runtime().screenSize())) {
            out.push_back(b->name());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"ResetCancelButton", "ResetConfirmButton"}));
    // The focus moved into the question by itself, and says where it is.
    EXPECT_TRUE(focusedName(*session).starts_with("Reset")) << focusedName(*session);
    ASSERT_TRUE(session->takeFocusLine().has_value());
    press(*session, Key::Escape);
    for (int i = 0; i < 30; ++i) session->frame(kDt, {});
    EXPECT_EQ(session->runtime().sceneName(), "Menu");
    // More than the question's two buttons means that the menu's own can be walked again.
    EXPECT_GT(names().size(), 2u);
}

TEST(KeyboardFocus, TheFocusShowsOnlyAfterAKeyAndATapHidesIt) {
    auto session = sessionIn("Menu");
    press(*session, Key::Down);
    EXPECT_TRUE(session->keyboardFocus().shown());
    FrameInput tap;
    tap.tap(1, {2.0f, 2.0f});  // on nothing
    session->frame(kDt, std::move(tap));
    EXPECT_FALSE(session->keyboardFocus().shown());
    // Hidden, Enter presses nothing.
    press(*session, Key::Enter);
    // A scene change only comes after a frame, so a wrongly pressed PLAY is given time to show.
    for (int i = 0; i < 10; ++i) session->frame(kDt, {});
    EXPECT_EQ(session->runtime().sceneName(), "Menu");
}

// The key that taps `tile`, found by where each key taps.
std::optional<Key> keyFor(const HostSession& session, runtime::Vec3 tile) {
    const auto& scene = session.runtime().scene();
    const runtime::Vec2 screen = session.runtime().screenSize();
    const auto point = runtime::worldToScreen(*runtime::mainCamera(scene), tile, screen);
    // Steps through the enumerators from Digit1 to Numpad9, so every tile key must lie between
    // them. Keys that tap nothing on this board give no point and are passed over. The first match
    // wins, and the small-board case below relies on that being a letter rather than a pad key.
    for (int k = static_cast<int>(Key::Digit1); k <= static_cast<int>(Key::Numpad9); ++k) {
        const auto at = KeyboardFocus::tilePoint(scene, screen, static_cast<Key>(k));
        if (at && glm::distance(*at, *point) < 1.0f) return static_cast<Key>(k);
    }
    return std::nullopt;
}

// The board's keys lie on it as on the keyboard: the top left key is the top left tile.
TEST(TileKeys, TheKeysClearARoundOnBothBoards) {
    struct Case {
        const char* scene;
        Key topLeft, bottomRight;
    };
    for (const Case& c :
         {Case{"SampleScene", Key::Q, Key::C}, Case{"SampleScene", Key::Numpad7, Key::Numpad3},
          Case{"HardScene", Key::Digit1, Key::V}}) {
        auto session = sessionIn(c.scene);
        const auto& scene = session->runtime().scene();
        const runtime::Vec2 screen = session->runtime().screenSize();
        const auto topLeft = KeyboardFocus::tilePoint(scene, screen, c.topLeft);
        const auto bottomRight = KeyboardFocus::tilePoint(scene, screen, c.bottomRight);
        ASSERT_TRUE(topLeft && bottomRight) << c.scene;
        EXPECT_LT(topLeft->x, bottomRight->x) << c.scene;
        EXPECT_LT(topLeft->y, bottomRight->y) << c.scene;

        int rounds = 0, score = 0;
        bool wasStopped = false;
        // At most a minute of play time, so a round that never clears ends in a failed count
        // instead of an endless loop.
        for (int frame = 0; frame < 60 * 60 && rounds < 2; ++frame) {
            const auto view = game::bot::readPlayView(session->runtime().scene());
            ASSERT_TRUE(view.has_value());
            ASSERT_FALSE(view->gameOver) << c.scene << " after " << rounds << " rounds";
            // Counts only the change from false to true: a flag that reads false, true, true,
            // false over four frames is one round.
            if (view->timerstop && !wasStopped) ++rounds;
            score = view->score;
            wasStopped = view->timerstop;
            FrameInput input;
            // Presses at most every third frame, and only while the game accepts a step. The
            // checks on moves keep the index below inside the expected path, also when the path
            // has been completed.
            if (frame % 3 == 0 && view->canMove && view->touchytouchy && !view->timerstop &&
                view->expected != nullptr && view->moves >= 0 &&
                static_cast<std::size_t>(view->moves) < view->expected->size()) {
                // The number of moves made is the index of the next tile: with moves at 0 it is
                // the first of the path.
                const runtime::Vec3 tile = (*view->expected)[static_cast<std::size_t>(view->moves)];
                const auto key = keyFor(*session, tile);
                ASSERT_TRUE(key.has_value()) << c.scene;
                // The numeric pad on the small board, when the case asks for it.
                Key pressed = *key;
                // keyFor answers with a letter, so it is swapped for the pad key in the same
                // place. The two arrays run in the same tile order: Q at index 0 becomes Numpad7
                // and C at index 8 becomes Numpad3.
                if (c.topLeft == Key::Numpad7) {
                    static constexpr std::array<Key, 9> letters{
                        Key::Q, Key::W, Key::E, Key::A, Key::S, Key::D, Key::Z, Key::X, Key::C};
                    static constexpr std::array<Key, 9> pad{
                        Key::Numpad7, Key::Numpad8, Key::Numpad9, Key::Numpad4, Key::Numpad5,
                        Key::Numpad6, Key::Numpad1, Key::Numpad2, Key::Numpad3};
                    const auto at = std::find(letters.begin(), letters.end(), pressed);
                    ASSERT_NE(at, letters.end());
                    pressed = pad[static_cast<std::size_t>(at - letters.begin())];
                }
                input.press(pressed);
            }
            session->frame(kDt, std::move(input));
        }
        EXPECT_EQ(rounds, 2) << c.scene;
        // The score comes from the same view that counted the second round, so it must already
        // include that round.
        EXPECT_EQ(score, 2) << c.scene;
    }
}

}  // namespace
