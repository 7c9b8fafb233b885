#include "platform/backends/sdl_gl/GlShaders.h"

#include <vector>

namespace {
#if defined(__ANDROID__)
const char* kPrelude = "#version 300 es\nprecision highp float;\n";
#else
const char* kPrelude = "#version 330 core\n";
#endif

// Texels of alpha-only textures (font atlases) carry coverage in red.
const char* kSample = R"(
uniform sampler2D uTex;
uniform int uAlphaTex;
vec4 Sample(vec2 uv) {
    vec4 t = texture(uTex, uv);
    return uAlphaTex == 1 ? vec4(1.0, 1.0, 1.0, t.r) : t;
}
)";

const char* kFog = R"(
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
vec3 Fog(vec3 c, vec3 world) {
    if (uFog == 0) return c;
    float x = uFogDensity * length(world - uEye);
    return mix(uFogColor, c, exp(-x * x));
}
)";

const char* kLitVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;  // scale is near uniform for our meshes; normalised below
    vUv = vec2(aUv.x, 1.0 - aUv.y);   // mesh v runs up, image rows run down
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 albedo = vColor * Sample(vUv);
    vec3 c = albedo.rgb;
    if (uUnlit == 0) {
        float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
        c = albedo.rgb * (uAmbient + uLightColor * diffuse);
    }
    oColor = vec4(Fog(c + vEmission, vWorld), albedo.a);
}
)";

const char* kBillboardVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aPositionSize.w;
    vWorld = world;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kColorVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kColorFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = vColor * Sample(vUv);
    oColor = vec4(Fog(c.rgb, vWorld), c.a);
}
)";

const char* kOverlayVs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kOverlayFs = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor * Sample(vUv); }
)";

// One triangle covering the viewport; the picture is read where this fragment sits.
const char* kPostVs = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPostFs = R"(
uniform sampler2D uScene;
uniform vec2 uSceneSize;
uniform float uGrayscale;
uniform float uContrast;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 c = texture(uScene, gl_FragCoord.xy / uSceneSize).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(grey), clamp(uGrayscale, 0.0, 1.0));
    c = (c - 0.5) * uContrast + 0.5;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

GLuint Compile(GLenum kind, std::vector<const char*> parts, std::string& error) {
    parts.insert(parts.begin(), kPrelude);
    GLuint s = glCreateShader(kind);
    glShaderSource(s, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("Shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool Link(GlProgram& p, std::vector<const char*> vs, std::vector<const char*> fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, std::move(vs), error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, std::move(fs), error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("Shaders do not link: ") + log;
        return false;
    }
    glUseProgram(p.id);
    glUniform1i(p.Uniform("uTex"), 0);
    glUniform1i(p.Uniform("uScene"), 0);
    return true;
}
}  // namespace

bool GlPrograms::Build(std::string& error) {
    return Link(lit, {kLitVs}, {kSample, kFog, kLitFs}, error) &&
           Link(billboard, {kBillboardVs}, {kSample, kFog, kColorFs}, error) &&
           Link(color, {kColorVs}, {kSample, kFog, kColorFs}, error) &&
           Link(overlay, {kOverlayVs}, {kSample, kOverlayFs}, error) && Link(post, {kPostVs}, {kPostFs}, error);
}

void GlPrograms::Destroy() {
    for (GlProgram* p : {&lit, &billboard, &color, &overlay, &post})
        if (p->id) {
            glDeleteProgram(p->id);
            p->id = 0;
        }
}
