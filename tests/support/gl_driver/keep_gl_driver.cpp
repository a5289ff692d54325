// Under the address sanitizer, keeps the GL driver's libraries loaded for the life of the test
// program. The offscreen window's driver (Mesa's software rasteriser) keeps its own allocations
// until it is unloaded at exit; unloaded, they would be reported as leaks of an unknown module
// and fail every drawn test. Loaded for good, they stay reachable and nothing of ours is hidden.
#if defined(__SANITIZE_ADDRESS__)
#define MIRRORSTEP_KEEP_GL_DRIVER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRRORSTEP_KEEP_GL_DRIVER 1
#endif
#endif

#ifdef MIRRORSTEP_KEEP_GL_DRIVER
#include <dlfcn.h>

#include <initializer_list>

namespace {

// Best effort: a library that is not there is simply not kept.
const bool kKept = [] {
    for (const char* library :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1", "libEGL_mesa.so.0",
          "libGLX_mesa.so.0", "libglapi.so.0", "libgbm.so.1"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
#endif
