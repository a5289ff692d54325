// The game in the browser: one WebHost on the page's animation frames, started on "Menu".
// A seed comes from the browser's entropy (?seed=N replays a game).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <optional>

#include "assembly/registration.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/web_host.hpp"
#include "roster/roster.hpp"

#ifdef MIRRORSTEP_WEB_TEST
#include "hosts/web/automation_hooks.hpp"
#endif

namespace {

hosts::web::WebHost* host = nullptr;

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    host->visibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

// Keys by their place on the keyboard (KeyboardEvent.code), so the tile keys keep their grid on
// every layout. Only the keys the game uses are kept from the browser; with Ctrl, Alt or Meta
// held a key is the browser's.
std::optional<runtime::Key> keyOf(const EmscriptenKeyboardEvent& event) {
    using runtime::Key;
    if (event.ctrlKey || event.altKey || event.metaKey) return std::nullopt;
    struct Named {
        const char* code;
        Key key;
    };
    static constexpr Named kKeys[] = {
        {"Escape", Key::Escape},
        {"BrowserBack", Key::Back},
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"Digit1", Key::Digit1},
        {"Digit2", Key::Digit2},
        {"Digit3", Key::Digit3},
        {"Digit4", Key::Digit4},
        {"KeyQ", Key::Q},
        {"KeyW", Key::W},
        {"KeyE", Key::E},
        {"KeyR", Key::R},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"KeyF", Key::F},
        {"KeyZ", Key::Z},
        {"KeyX", Key::X},
        {"KeyC", Key::C},
        {"KeyV", Key::V},
        {"Numpad1", Key::Numpad1},
        {"Numpad2", Key::Numpad2},
        {"Numpad3", Key::Numpad3},
        {"Numpad4", Key::Numpad4},
        {"Numpad5", Key::Numpad5},
        {"Numpad6", Key::Numpad6},
        {"Numpad7", Key::Numpad7},
        {"Numpad8", Key::Numpad8},
        {"Numpad9", Key::Numpad9},
    };
    if (std::strcmp(event.code, "Tab") == 0) return event.shiftKey ? Key::BackTab : Key::Tab;
    for (const Named& named : kKeys) {
        if (std::strcmp(event.code, named.code) == 0) return named.key;
    }
    // A phone's back key may carry no place.
    if (std::strcmp(event.key, "GoBack") == 0 || std::strcmp(event.key, "BrowserBack") == 0) {
        return Key::Back;
    }
    return std::nullopt;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    const auto key = keyOf(*event);
    if (!key) return EM_FALSE;
    if (!event->repeat) host->keyPressed(*key);
    // Tab leaves the page to the browser when the game does not hold the page's focus, so the
    // focus can come to the game (and leave it for the address bar) as on any page.
    if ((*key == runtime::Key::Tab || *key == runtime::Key::BackTab) &&
        !hosts::web::canvasFocused()) {
        return EM_FALSE;
    }
    return EM_TRUE;
}

const char* onClosing(int, const void*, void*) {
    host->pageClosing();
    return nullptr;  // no question to the player
}

EM_BOOL onContextLost(int, const void*, void*) {
    host->contextLost();
    return EM_TRUE;  // ask for the context back
}

EM_BOOL onContextRestored(int, const void*, void*) {
    host->contextRestored();
    return EM_TRUE;
}

}  // namespace

int main() {
    const auto seed = hosts::web::queryNumber("seed");
    host = new hosts::web::WebHost(game::gameRegistry(), seed ? *seed : hosts::web::entropySeed());
    const std::string firstScene(game::scenes::kMenu);
    if (const auto failure = host->start(firstScene.c_str())) {
        hosts::web::showFailure(*failure);
        return 1;
    }
#ifdef MIRRORSTEP_WEB_TEST
    host->setAfterFrame(hosts::web::publishTestState);
#endif
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
    emscripten_set_beforeunload_callback(nullptr, onClosing);
    emscripten_set_webglcontextlost_callback(hosts::web::kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(hosts::web::kCanvas, nullptr, EM_FALSE,
                                                 onContextRestored);
    host->runFrames();
    return 0;
}
