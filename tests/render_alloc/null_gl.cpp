/*
 * Answers lookups of GL function names with functions that reach no driver. Where a zero result
 * could stop the caller, a hand-written function gives a plausible one; the other names in
 * MIRRORSTEP_GL_FUNCTIONS get a stub built from their own pointer type, and an unknown name gets
 * null.
 */
#include "render_alloc/null_gl.hpp"

#include <cstring>

#include "render/gl_api.hpp"

namespace render_tests {

namespace {

template <class F>
struct Stub;
// Splits the pointer type so that call takes the same arguments; R() is zero or null, and is valid
// for void too.
template <class R, class... A>
struct Stub<R (*)(A...)> {
    static R call(A...) { return R(); }
};

// Starts at 1, since GL keeps 0 for no object.
GLuint nextName = 1;
void GL_APIENTRY genNames(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) names[i] = nextName++;
}
GLuint GL_APIENTRY createObject() {
    return nextName++;
}
GLuint GL_APIENTRY createShader(GLenum) {
    return nextName++;
}
void GL_APIENTRY statusOk(GLuint, GLenum, GLint* value) {
    *value = 1;
}
GLint GL_APIENTRY uniformLocation(GLuint, const GLchar*) {
    return 0;
}

}  // namespace

void* nullGlProcAddress(const char* name) {
    const auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };
    // Asked before the list, whose stub would answer 0.
    if (is("glGenBuffers") || is("glGenTextures")) return reinterpret_cast<void*>(&genNames);
    if (is("glCreateProgram")) return reinterpret_cast<void*>(&createObject);
    if (is("glCreateShader")) return reinterpret_cast<void*>(&createShader);
    if (is("glGetShaderiv") || is("glGetProgramiv")) return reinterpret_cast<void*>(&statusOk);
    if (is("glGetUniformLocation")) return reinterpret_cast<void*>(&uniformLocation);
#define MIRRORSTEP_NULL_GL(type, fn) \
    if (is("gl" #fn)) return reinterpret_cast<void*>(&Stub<type>::call);
    MIRRORSTEP_GL_FUNCTIONS(MIRRORSTEP_NULL_GL)
#undef MIRRORSTEP_NULL_GL
    return nullptr;
}

}  // namespace render_tests
