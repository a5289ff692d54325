/*
 * Collects one frame's state from the host's runtime and advert into a JSON object and passes it
 * as text to the page, where a small script parses it and adds the sound figures. Positions are
 * worked out in framebuffer pixels, the unit of the runtime's screen size, and scaled to CSS
 * pixels only as they are stored. Each call builds the state from nothing and replaces the
 * previous one, so a member that is left out, such as the play state away from a board, does not
 * linger from an earlier frame.
 */
#include "hosts/web/automation_hooks.hpp"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "ads/advert_layout.hpp"
#include "bot/play_view.hpp"
#include "hosts/web/web_host.hpp"
#include "menu/starscount.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"

namespace {

// clang-format off
EM_JS(void, ms_publish_test_state, (const char* text), {
    window.mirrorstepTest = window.mirrorstepTest || {};
    window.mirrorstepTest.state = JSON.parse(UTF8ToString(text));
    window.mirrorstepTest.state.sound =
        Module.mirrorstepSoundStats ? Module.mirrorstepSoundStats() : null;
});
// clang-format on

bool onScreen(runtime::Vec2 point, runtime::Vec2 screen) {
    // The far edges are outside: on a screen 800 wide, x = 799.5 is on it and x = 800 is not.
    return point.x >= 0.0f && point.y >= 0.0f && point.x < screen.x && point.y < screen.y;
}

}  // namespace

namespace hosts::web {

void publishTestState(WebHost& host) {
    using nlohmann::json;
    runtime::Runtime& runtime = host.runtime();
    // Framebuffer to CSS pixels: at a pixel ratio of 2, x = 300 is published as 150.
    const float css = 1.0f / host.pixelRatio();
    const runtime::Vec2 screen = runtime.screenSize();
    json state;
    state["scene"] = runtime.sceneName();
    state["sceneLoads"] = runtime.sceneLoads();
    state["frame"] = runtime.clock().frame();
    // The game's own clock: the stored settings are written at most once a second of it, so a
    // test waits on it rather than on the wall clock, which runs ahead when frames come late.
    state["seconds"] = runtime.clock().preciseTime();
    // The menu's live count, not the stored one, which is among the settings below.
    state["stars"] = game::starscount::score;

    json buttons = json::object();
    for (runtime::GameObject* object : runtime::drawOrder(runtime.scene())) {
        const runtime::Button* button = object->get<runtime::Button>();
        if (button == nullptr || !runtime::shownOnScreen(*object)) continue;
        const auto rect = runtime::screenRect(*object, screen);
        if (!rect) continue;
        const runtime::Vec2 centre = rect->centre() * css;
        // Keyed by object name, so of two shown buttons with the same name the one later in draw
        // order is kept. The reachable test takes the unscaled centre, because `screen` and the
        // picking work in framebuffer pixels.
        buttons[object->name()] = {
            {"x", centre.x},
            {"y", centre.y},
            {"width", rect->size.x * css},
            {"height", rect->size.y * css},
            {"interactable", button->interactable},
            // a touch beginning on its centre would press it: the centre is on the screen (not on
            // a panel still sliding in) and no guard lies over it
            {"reachable",
             onScreen(rect->centre(), screen) &&
                 runtime::touchTargetAt(runtime.scene(), rect->centre(), screen) == object}};
    }
    state["buttons"] = std::move(buttons);

    // The test advert as a person sees it: the video with its countdown and close button, the
    // banner strip.
    const ads::AdvertOverlay& advert = host.advert();
    const auto cssRect = [css](const runtime::ScreenRect& r) {
        const runtime::Vec2 centre = r.centre() * css;
        return json{{"x", centre.x},
                    {"y", centre.y},
                    {"width", r.size.x * css},
                    {"height", r.size.y * css}};
    };
    // Both rectangles follow from the screen size alone and are published even while nothing is
    // showing; `video` and `banner` tell whether they count.
    state["advert"] = {{"video", advert.videoShowing()},
                       {"secondsLeft", advert.secondsLeft()},
                       {"close", cssRect(ads::videoLayout(screen).closeTarget)},
                       {"banner", advert.bannerShown()},
                       {"bannerRect", cssRect(ads::bannerRect(screen))}};

    // Without a play view the state has no `play` member at all, so a reader must check for it
    // first.
    if (const auto view = game::bot::readPlayView(runtime.scene())) {
        json play;
        play["canMove"] = view->canMove;
        play["touchytouchy"] = view->touchytouchy;
        play["timerstop"] = view->timerstop;
        play["moves"] = view->moves;
        play["wrongStep"] = view->wrongStep;
        play["timeUp"] = view->timeUp;
        play["gameOver"] = view->gameOver;
        play["score"] = view->score;
        play["boardSize"] = view->boardSize;
        json expected = json::array();
        // No path gives an empty array, not null. Each step is an [x, z] pair; the height is
        // dropped.
        if (view->expected != nullptr) {
            for (const runtime::Vec3& p : *view->expected) expected.push_back({p.x, p.z});
        }
        play["expected"] = std::move(expected);
        json tiles = json::object();
        // Without a main camera `tiles` stays an empty object.
        if (runtime::GameObject* camera = runtime::mainCamera(runtime.scene())) {
            for (int x = 0; x < view->boardSize; ++x) {
                for (int z = 0; z < view->boardSize; ++z) {
                    // Tiles stand at whole-number x and z at height 0, so a board of size 3 covers
                    // 0 to 2 each way, and the tile at x = 2, z = 0 gets the key "2,0".
                    const runtime::Vec3 tile(static_cast<float>(x), 0.0f, static_cast<float>(z));
                    // A tile that has no screen position is left out, so there can be fewer
                    // entries than boardSize squared.
                    if (auto p = runtime::worldToScreen(*camera, tile, screen)) {
                        tiles[std::to_string(x) + "," + std::to_string(z)] = {p->x * css,
                                                                              p->y * css};
                    }
                }
            }
        }
        play["tiles"] = std::move(tiles);
        state["play"] = std::move(play);
    }

    json ints = json::object();
    for (const auto& [key, value] : runtime.settings().ints()) ints[key] = value;
    // JSON numbers are doubles here, so a float shows its widened value: 0.1f comes out as
    // 0.10000000149011612. Compare with a tolerance.
    json floats = json::object();
    for (const auto& [key, value] : runtime.settings().floats()) floats[key] = value;
    state["settings"] = {{"ints", std::move(ints)}, {"floats", std::move(floats)}};
    // The text is a temporary that lives until this call returns, which is enough because the
    // script copies and parses it before returning.
    ms_publish_test_state(state.dump().c_str());
}

}  // namespace hosts::web
