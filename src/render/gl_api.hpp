// The GL ES 2 entry points the renderer uses, loaded by name through the host's loader.
// Types and constants come from the Khronos header; no function is linked directly, so the same
// code runs on Mesa through SDL and on WebGL through Emscripten.
#pragma once

// Must stand before the include: the Khronos header turns prototypes on unless this is already
// defined. With 0 it still gives the PFNGL...PROC pointer types and the constants but declares no
// gl... functions, so a direct call fails to compile instead of tying the program to a GL library.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace render {

// Returns the address of a GL ES 2 entry point by name (SDL_GL_GetProcAddress, eglGetProcAddress).
using GlProcAddress = void* (*)(const char* name);

// The single list of functions, expanded once to declare the members of GlApi and once to load
// them, so a new function needs just one row here. X(PFNGLCLEARPROC, Clear) becomes the member
// Clear and a lookup of "glClear". The name must therefore be the exact GL spelling without its gl
// prefix. The type must belong to that same function: the loader casts the address to whatever
// type the row gives, so the compiler cannot notice a mismatched pair. Every row but the last ends
// in a backslash.
#define MIRRORSTEP_GL_FUNCTIONS(X)                                 \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLCOLORMASKPROC, ColorMask)                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVIEWPORTPROC, Viewport)

// A table of function pointers, all null until load() fills them, so load() must return true
// before anything is called through it. With SDL, make a GL context current first, since on some
// platforms the addresses depend on it. The table holds only pointers and owns no GL objects, so
// destroying it releases nothing on the GPU.
struct GlApi {
// The null default makes a call before loading fail at once rather than jump to a random address.
#define MIRRORSTEP_GL_MEMBER(type, name) type name = nullptr;
    MIRRORSTEP_GL_FUNCTIONS(MIRRORSTEP_GL_MEMBER)
#undef MIRRORSTEP_GL_MEMBER

    // Loads every entry point; on a missing one returns false and names it in `error`.
    bool load(GlProcAddress getProcAddress, std::string& error);
};

}  // namespace render
