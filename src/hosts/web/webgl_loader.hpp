// GL entry points for the renderer, by name, in the browser: the renderer's own list of the
// functions it uses, answered with Emscripten's WebGL functions linked in directly (cheaper than
// Emscripten's general lookup, which brings every GL function into the download).
#pragma once

namespace hosts::web {

void* webGlProcAddress(const char* name);

}  // namespace hosts::web
