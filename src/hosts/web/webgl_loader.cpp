#include "hosts/web/webgl_loader.hpp"

#include <cstring>
#include <type_traits>

#include "render/gl_api.hpp"

// The renderer loads pointers only, so its header declares no prototypes: declare them here,
// from the renderer's list and the Khronos pointer types.
#define MIRRORSTEP_GL_DECLARE(type, name) extern "C" std::remove_pointer_t<type> gl##name;
MIRRORSTEP_GL_FUNCTIONS(MIRRORSTEP_GL_DECLARE)
#undef MIRRORSTEP_GL_DECLARE

namespace hosts::web {

void* webGlProcAddress(const char* wanted) {
#define MIRRORSTEP_GL_MATCH(type, name) \
    if (std::strcmp(wanted, "gl" #name) == 0) return reinterpret_cast<void*>(&gl##name);
    MIRRORSTEP_GL_FUNCTIONS(MIRRORSTEP_GL_MATCH)
#undef MIRRORSTEP_GL_MATCH
    return nullptr;
}

}  // namespace hosts::web
