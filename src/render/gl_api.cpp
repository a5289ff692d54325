/*
 * Looks the GL functions up one by one through the host's loader and stops at the first missing
 * one; entries after it keep their earlier values, so a failed table must not be used.
 */
#include "render/gl_api.hpp"

namespace render {

bool GlApi::load(GlProcAddress getProcAddress, std::string& error) {
    if (getProcAddress == nullptr) {
        error = "no GL loader given";
        return false;
    }
#define MIRRORSTEP_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(getProcAddress("gl" #name)); \
    if (name == nullptr) {                                     \
        error = "GL entry point gl" #name " is missing";       \
        return false;                                          \
    }
    MIRRORSTEP_GL_FUNCTIONS(MIRRORSTEP_GL_LOAD)
#undef MIRRORSTEP_GL_LOAD
    return true;
}

}  // namespace render
