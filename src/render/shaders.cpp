#include "render/shaders.hpp"

#include <initializer_list>
#include <utility>

namespace render {

namespace {

// Lighting, glow and the box edge's shade per vertex (the software rasterisers phones fall back
// to and this machine's GL pay for every instruction on every pixel): the pixel only writes the
// interpolated colour.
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
attribute float aShade;   // the box edge's darkening, from the face's grid
varying vec3 vColour;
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
    vColour = lit * (1.0 - aColour.a) * aShade + glow * aColour.a;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(#version 100
precision mediump float;
varying vec3 vColour;
void main() {
    gl_FragColor = vec4(vColour, 1.0);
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
void main() {
    vUv = aUv;
    vColour = aColour;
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
// own coverage, so text reads on whatever is drawn behind it without a second quad. The ramps'
// edges are the quad's, so their scale and offset are worked out per vertex: the pixel is left
// a fetch, two eased ramps and the mix.
const char* const kTextVertex = R"(#version 100
uniform mat4 uTransform;
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
attribute vec4 aParams;
varying vec2 vUv;
varying vec4 vColour;
varying vec4 vRamps;  // coverage then band: distance scale and offset of each
varying vec2 vHalo;   // the halo's opacity and its white
void main() {
    vUv = aUv;
    vColour = aColour;
    float coverage = 1.0 / (2.0 * aParams.y + 0.0001);
    float band = 1.0 / (aParams.z + 0.0001);
    vRamps = vec4(coverage, -(0.5 - aParams.y) * coverage, band, -(0.5 - aParams.z) * band);
    float halo = abs(aParams.w) * aColour.a;
    vHalo = vec2(halo, step(aParams.w, 0.0) * halo);
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kTextFragment = R"(#version 100
precision mediump float;
uniform sampler2D uAtlas;
varying vec2 vUv;
varying vec4 vColour;
varying vec4 vRamps;
varying vec2 vHalo;
void main() {
    float d = texture2D(uAtlas, vUv).a;
    vec2 t = clamp(d * vRamps.xz + vRamps.yw, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    gl_FragColor = vColour * t.x + vHalo.yyyx * (t.y * (1.0 - t.x));
}
)";

// A program on its way: compiled and linked as far as the driver has got, not yet asked whether it
// worked.
struct Linking {
    GLuint program = 0, vertex = 0, fragment = 0;
};

GLuint compile(const GlApi& gl, GLenum kind, const char* source) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
}

Linking startLink(const GlApi& gl, const char* vertex, const char* fragment,
                  std::initializer_list<std::pair<GLuint, const char*>> attributes) {
    Linking l;
    l.vertex = compile(gl, GL_VERTEX_SHADER, vertex);
    l.fragment = compile(gl, GL_FRAGMENT_SHADER, fragment);
    l.program = gl.CreateProgram();
    gl.AttachShader(l.program, l.vertex);
    gl.AttachShader(l.program, l.fragment);
    for (const auto& [slot, name] : attributes) gl.BindAttribLocation(l.program, slot, name);
    gl.LinkProgram(l.program);
    return l;
}

// Asking is what waits for the driver (a round trip to the browser's GPU process), so only the
// link's status is read; a shader's own status and log only when the link failed, to say why.
bool finishLink(const GlApi& gl, Linking& l, std::string& error) {
    GLint ok = 0;
    gl.GetProgramiv(l.program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        for (const GLuint shader : {l.vertex, l.fragment}) {
            GLint compiled = 0;
            gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (compiled != 0) continue;
            gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = std::string(shader == l.vertex ? "vertex" : "fragment") +
                    " shader does not compile: " + log;
            break;
        }
        if (log[0] == 0) {
            gl.GetProgramInfoLog(l.program, sizeof log, nullptr, log);
            error = std::string("shader program does not link: ") + log;
        }
        gl.DeleteProgram(l.program);
        l.program = 0;
    }
    gl.DeleteShader(l.vertex);
    gl.DeleteShader(l.fragment);
    return ok != 0;
}

}  // namespace

bool buildPrograms(const GlApi& gl, MeshProgram& mesh, QuadProgram& sprite, QuadProgram& text,
                   std::string& error, void (*meanwhile)(void*), void* context) {
    const std::initializer_list<std::pair<GLuint, const char*>> quadAttributes = {
        {kQuadPosition, "aPosition"},
        {kQuadUv, "aUv"},
        {kQuadColour, "aColour"},
        {kQuadParams, "aParams"}};
    // Every program is handed to the driver before any is asked about, so they build side by
    // side and the start waits once.
    Linking linking[3] = {startLink(gl, kMeshVertex, kMeshFragment,
                                    {{kMeshPosition, "aPosition"},
                                     {kMeshNormal, "aNormal"},
                                     {kMeshColour, "aColour"},
                                     {kMeshShade, "aShade"}}),
                          startLink(gl, kQuadVertex, kSpriteFragment, quadAttributes),
                          startLink(gl, kTextVertex, kTextFragment, quadAttributes)};
    if (meanwhile != nullptr) meanwhile(context);
    bool ok = true;
    for (Linking& l : linking) {
        std::string why;
        if (!finishLink(gl, l, why) && ok) {
            ok = false;
            error = why;
        }
    }
    if (!ok) {
        for (const Linking& l : linking) {
            if (l.program != 0) gl.DeleteProgram(l.program);
        }
        return false;
    }
    mesh.program = linking[0].program;
    mesh.viewProjection = gl.GetUniformLocation(mesh.program, "uViewProjection");
    mesh.cameraPosition = gl.GetUniformLocation(mesh.program, "uCameraPosition");
    mesh.lightPosition = gl.GetUniformLocation(mesh.program, "uLightPosition");
    mesh.lightColour = gl.GetUniformLocation(mesh.program, "uLightColour");
    mesh.ambientSky = gl.GetUniformLocation(mesh.program, "uAmbientSky");
    mesh.ambientGround = gl.GetUniformLocation(mesh.program, "uAmbientGround");
    QuadProgram* quads[2] = {&sprite, &text};
    for (int k = 0; k < 2; ++k) {
        quads[k]->program = linking[k + 1].program;
        quads[k]->transform = gl.GetUniformLocation(quads[k]->program, "uTransform");
        quads[k]->atlas = gl.GetUniformLocation(quads[k]->program, "uAtlas");
        // The atlas is always on unit 0: set once, not at every draw.
        gl.UseProgram(quads[k]->program);
        gl.Uniform1i(quads[k]->atlas, 0);
    }
    return true;
}

}  // namespace render
