#include "render/shaders.hpp"

#include <initializer_list>
#include <utility>

namespace render {

namespace {

// Lighting per vertex (the software rasterisers phones fall back to and this machine's GL pay
// for every pixel of a per-pixel loop); the pixel keeps only the edge shade and the glow.
const char* const kMeshVertex = R"(#version 100
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uLightPosition[4];  // xyz, range (0: off)
uniform vec4 uLightColour[4];    // rgb times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColour;   // rgb, a = emissive amount
attribute vec4 aLocal;    // face coordinates for the edge shade
varying vec3 vLit;        // base colour lit, plus highlights, times 1 - emissive amount
varying vec3 vGlow;       // the emissive look times its amount
varying vec4 vLocal;      // aLocal in units of the edge shade's width
void main() {
    vec3 n = normalize(aNormal);
    vec3 v = normalize(uCameraPosition - aPosition);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        float range = uLightPosition[i].w;
        vec3 toLight = uLightPosition[i].xyz - aPosition;
        float d = length(toLight);
        vec3 l = toLight / max(d, 0.0001);
        float fall = clamp(1.0 - (d * d) / max(range * range, 0.0001), 0.0, 1.0);
        fall = range > 0.0 ? fall * fall : 0.0;
        light += uLightColour[i].rgb * max(dot(n, l), 0.0) * fall;
        vec3 h = normalize(l + v);
        shine += uLightColour[i].rgb * pow(max(dot(n, h), 0.0), 48.0) * fall * 0.3;
    }
    vec3 lit = aColour.rgb * light + shine;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.0);
    vec3 glow = aColour.rgb * 0.88 + vec3(rim * 0.25);
    // The glow's mix taken apart here, where it costs a vertex and not a pixel.
    vLit = lit * (1.0 - aColour.a);
    vGlow = glow * aColour.a;
    // A mesh without edges gets a face far larger than the shade's width: no shade.
    vLocal = aLocal.z > 0.0 ? aLocal / 0.07 : vec4(0.0, 0.0, 1.0, 1.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(#version 100
precision mediump float;
varying vec3 vLit;
varying vec3 vGlow;
varying vec4 vLocal;
void main() {
    // Rounded look on boxes: each face darkens towards its edges (local xy from the face's
    // centre, zw the face's half-size, in units of the shade's width).
    vec2 d = vLocal.zw - abs(vLocal.xy);
    float t = clamp(min(d.x, d.y), 0.0, 1.0);
    gl_FragColor = vec4(vLit * (0.72 + 0.28 * t * t * (3.0 - 2.0 * t)) + vGlow, 1.0);
}
)";

const char* const kQuadVertex = R"(#version 100
uniform mat4 uTransform;
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
attribute vec4 aParams;
varying vec2 vUv;
varying vec4 vColour;
varying vec4 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vParams = aParams;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Sprites, particles, shadows and flat rectangles: the premultiplied texel times the tint. It is
// most of the screen's pixels (the backdrop alone is all of them), so it does nothing else: a
// software rasteriser pays for every instruction of a fragment shader on every pixel, whichever
// branch the pixel takes.
const char* const kSpriteFragment = R"(#version 100
precision mediump float;
uniform sampler2D uAtlas;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    gl_FragColor = vColour * texture2D(uAtlas, vUv);
}
)";

// A glyph's distance (in every channel of the font's part of the atlas) turned into coverage. A
// glyph's halo comes out of the same distance: a soft band params.z wide around the glyph, of
// opacity |params.w|, dark when params.w is positive and white when negative, under the glyph's
// own coverage, so text reads on whatever is drawn behind it without a second quad.
const char* const kTextFragment = R"(#version 100
precision mediump float;
uniform sampler2D uAtlas;
varying vec2 vUv;
varying vec4 vColour;
varying vec4 vParams;
void main() {
    float d = texture2D(uAtlas, vUv).a;
    float coverage = smoothstep(0.5 - vParams.y, 0.5 + vParams.y + 0.0001, d);
    float band = smoothstep(0.5 - vParams.z, 0.5 + 0.0001, d);
    float halo = band * abs(vParams.w) * (1.0 - coverage) * vColour.a;
    gl_FragColor = vColour * coverage + vec4(vec3(step(vParams.w, 0.0) * halo), halo);
}
)";

GLuint compile(const GlApi& gl, GLenum kind, const char* source, std::string& error) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const GlApi& gl, const char* vertex, const char* fragment,
            std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error) {
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        gl.DeleteShader(vs);
        return 0;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    for (const auto& [slot, name] : attributes) gl.BindAttribLocation(program, slot, name);
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

bool buildMeshProgram(const GlApi& gl, MeshProgram& out, std::string& error) {
    out.program = link(gl, kMeshVertex, kMeshFragment,
                       {{kMeshPosition, "aPosition"},
                        {kMeshNormal, "aNormal"},
                        {kMeshColour, "aColour"},
                        {kMeshLocal, "aLocal"}},
                       error);
    if (out.program == 0) return false;
    out.viewProjection = gl.GetUniformLocation(out.program, "uViewProjection");
    out.cameraPosition = gl.GetUniformLocation(out.program, "uCameraPosition");
    out.lightPosition = gl.GetUniformLocation(out.program, "uLightPosition");
    out.lightColour = gl.GetUniformLocation(out.program, "uLightColour");
    out.ambientSky = gl.GetUniformLocation(out.program, "uAmbientSky");
    out.ambientGround = gl.GetUniformLocation(out.program, "uAmbientGround");
    return true;
}

bool buildQuadProgram(const GlApi& gl, QuadShape shape, QuadProgram& out, std::string& error) {
    out.program = link(gl, kQuadVertex, shape == QuadShape::Text ? kTextFragment : kSpriteFragment,
                       {{kQuadPosition, "aPosition"},
                        {kQuadUv, "aUv"},
                        {kQuadColour, "aColour"},
                        {kQuadParams, "aParams"}},
                       error);
    if (out.program == 0) return false;
    out.transform = gl.GetUniformLocation(out.program, "uTransform");
    out.atlas = gl.GetUniformLocation(out.program, "uAtlas");
    return true;
}

}  // namespace render
