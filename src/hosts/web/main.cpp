// The game in the browser: one WebHost on the page's animation frames, started on "Menu".
// A seed comes from the browser's entropy (?seed=N replays a game).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "assembly/registration.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/web_host.hpp"
#include "roster/roster.hpp"

#ifdef MIRRORSTEP_WEB_TEST
#include "hosts/web/automation_hooks.hpp"
#endif

namespace {

hosts::web::WebHost* host = nullptr;

void animationFrame(void*) {
    host->animationFrame();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    host->visibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat) return EM_FALSE;
    if (std::strcmp(event->key, "Escape") == 0) {
        host->keyPressed(runtime::Key::Escape);
    } else if (std::strcmp(event->key, " ") == 0) {
        host->keyPressed(runtime::Key::Space);
    } else if (std::strcmp(event->key, "GoBack") == 0 ||
               std::strcmp(event->key, "BrowserBack") == 0) {
        host->keyPressed(runtime::Key::Back);
    }
    return EM_FALSE;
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
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, EM_FALSE);
    return 0;
}
