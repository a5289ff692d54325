#include "render/shaders.hpp"

#include <initializer_list>
#include <utility>

namespace render {

namespace {

const char* const kMeshVertex = R"(#version 100
uniform mat4 uViewProjection;
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColour;   // rgb, a = emissive amount
attribute vec4 aLocal;    // face coordinates for the edge shade
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vColour;
varying vec4 vLocal;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vColour = aColour;
    vLocal = aLocal;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(#version 100
precision mediump float;
uniform vec3 uCameraPosition;
uniform vec4 uLightPosition[4];  // xyz, range (0: off)
uniform vec4 uLightColour[4];    // rgb times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vColour;
varying vec4 vLocal;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        float range = uLightPosition[i].w;
        if (range > 0.0) {
            vec3 toLight = uLightPosition[i].xyz - vWorld;
            float d = length(toLight);
            vec3 l = toLight / max(d, 0.0001);
            float fall = clamp(1.0 - (d * d) / (range * range), 0.0, 1.0);
            fall *= fall;
            light += uLightColour[i].rgb * max(dot(n, l), 0.0) * fall;
            vec3 h = normalize(l + v);
            shine += uLightColour[i].rgb * pow(max(dot(n, h), 0.0), 48.0) * fall * 0.35;
        }
    }
    // Rounded look on boxes: each face darkens towards its edges (local xy in world units
    // from the face's centre, zw the face's half-size; zero on meshes without edges).
    float edge = 1.0;
    if (vLocal.z > 0.0) {
        vec2 d = vLocal.zw - abs(vLocal.xy);
        edge = 0.72 + 0.28 * smoothstep(0.0, 0.07, min(d.x, d.y));
    }
    vec3 base = vColour.rgb;
    vec3 lit = base * light * edge + shine;
    float glow = vColour.a;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.0);
    vec3 emissive = base * 1.15 + vec3(rim * 0.6);
    gl_FragColor = vec4(mix(lit, emissive, glow), 1.0);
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

const char* const kQuadFragment = R"(#version 100
precision mediump float;
uniform sampler2D uSprites;
uniform sampler2D uFont;
varying vec2 vUv;
varying vec4 vColour;
varying vec4 vParams;
void main() {
    float shape = vParams.x;
    vec4 c;
    if (shape < 0.5) {
        c = texture2D(uSprites, vUv) * vColour;
    } else if (shape < 1.5) {
        float d = texture2D(uFont, vUv).r;
        c = vColour * smoothstep(0.5 - vParams.y, 0.5 + vParams.y, d);
    } else if (shape < 2.5) {
        vec2 halfSize = vParams.zw;
        vec2 p = vUv * halfSize;
        float radius = 0.3 * min(halfSize.x, halfSize.y);
        float blur = 0.35 * min(halfSize.x, halfSize.y);
        vec2 q = abs(p) - (halfSize - vec2(radius + blur));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c = vColour * (1.0 - smoothstep(-blur, blur, dist));
    } else if (shape < 3.5) {
        float r = length(vUv);
        float a = clamp(1.0 - r, 0.0, 1.0);
        c = vColour * (a * a * (0.4 + 0.6 * a));
    } else if (shape < 4.5) {
        float r = length(vUv);
        float w = 0.12;
        float a = 1.0 - smoothstep(0.0, w, abs(r - vParams.y));
        c = vColour * a;
    } else if (shape < 5.5) {
        vec2 p = vec2(vUv.x, vUv.y * 4.0);
        float a = clamp(1.0 - length(p), 0.0, 1.0);
        c = vColour * a;
    } else if (shape < 6.5) {
        vec2 p = abs(vUv);
        float star = max(1.0 - (p.x * 6.0 + p.y) , 1.0 - (p.y * 6.0 + p.x));
        float core = clamp(1.0 - length(vUv) * 2.2, 0.0, 1.0);
        c = vColour * clamp(max(star, core), 0.0, 1.0);
    } else if (shape < 7.5) {
        float shade = 0.8 + 0.2 * step(0.0, vUv.x + vUv.y);
        c = vec4(vColour.rgb * shade, vColour.a);
    } else {
        c = vColour;
    }
    gl_FragColor = c;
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

bool buildQuadProgram(const GlApi& gl, QuadProgram& out, std::string& error) {
    out.program = link(gl, kQuadVertex, kQuadFragment,
                       {{kQuadPosition, "aPosition"},
                        {kQuadUv, "aUv"},
                        {kQuadColour, "aColour"},
                        {kQuadParams, "aParams"}},
                       error);
    if (out.program == 0) return false;
    out.transform = gl.GetUniformLocation(out.program, "uTransform");
    out.sprites = gl.GetUniformLocation(out.program, "uSprites");
    out.font = gl.GetUniformLocation(out.program, "uFont");
    return true;
}

}  // namespace render
