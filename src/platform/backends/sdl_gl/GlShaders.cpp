/*
 * Turns the GLSL parts of GlSource into linked GL programs. GlPrograms::Build writes the quality
 * settings as a block of #define lines and passes it to Link for each program; Link has Compile
 * build the vertex and fragment stages, then joins them. The first failure ends the chain of &&
 * with its log in `error`, and programs linked before it keep their ids until Destroy. A GL
 * context must be current for both Build and Destroy.
 */
#include "platform/backends/sdl_gl/GlShaders.h"

#include <vector>

#include "platform/backends/sdl_gl/GlShaderSources.h"

namespace {
#if defined(__ANDROID__)
const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp sampler2DArray;\n"
                       "precision highp sampler2DShadow;\n";
#else
const char* kVersion = "#version 330 core\n";
#endif

GLuint Compile(GLenum kind, const std::string& defines, std::vector<const char*> parts, std::string& error) {
    // GLSL wants #version ahead of all other code, so it goes in first and the defines follow,
    // before a part can test them.
    parts.insert(parts.begin(), {kVersion, defines.c_str()});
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

bool Link(GlProgram& p, const std::string& defines, std::vector<const char*> vs, std::vector<const char*> fs,
          std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, defines, std::move(vs), error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, defines, std::move(fs), error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // GL only marks an attached shader for deletion; it goes away together with the program.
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
    // glUniform1i writes to the program in use. The values stay with the program, so setting them
    // once after linking is enough, and a name the program lacks gives location -1, which GL
    // ignores.
    glUseProgram(p.id);
    glUniform1i(p.Uniform("uTex"), 0);
    glUniform1i(p.Uniform("uSurfAlbedo"), GlUnit::SurfaceAlbedo);
    glUniform1i(p.Uniform("uSurfRelief"), GlUnit::SurfaceRelief);
    glUniform1i(p.Uniform("uClouds"), GlUnit::Clouds);
    glUniform1i(p.Uniform("uShadowMap"), GlUnit::ShadowMap);
    return true;
}

std::string Defines(const RenderQuality& q) {
    auto flag = [](const char* name, int value) { return std::string("#define ") + name + " " + std::to_string(value) + "\n"; };
    // Each name is defined even when its feature is off: a shadowMapSize of 0 gives SHADOW_TAPS 0
    // whatever shadowTaps says, and RELIEF and DETAIL are 0 without patterns.
    return flag("SHADOW_TAPS", q.shadowMapSize > 0 ? q.shadowTaps : 0) + flag("PATTERNS", q.patterns) +
           flag("RELIEF", q.patterns && q.relief) + flag("DETAIL", q.patterns && q.detail) + flag("CLOUDS", q.cloudLayers) +
           flag("TONE_CURVE", q.toneCurve);
}
}  // namespace

bool GlPrograms::Build(const RenderQuality& quality, std::string& error) {
    using namespace GlSource;
    std::string d = Defines(quality) + "#define POINT_LIGHTS 0\n";
    std::string points = Defines(quality) + "#define POINT_LIGHTS 1\n";
    return Link(lit, d, {kLitVs}, {kSample, kTone, kGrade, kFinish, kLitFs}, error) &&
           Link(litPoints, points, {kLitVs}, {kSample, kTone, kGrade, kFinish, kLitFs}, error) &&
           Link(shadow, d, {kShadowVs}, {kShadowFs}, error) && Link(sky, d, {kSkyVs}, {kTone, kGrade, kSkyFs}, error) &&
           Link(billboard, d, {kBillboardVs}, {kSample, kTone, kGrade, kFinish, kColorFs}, error) &&
           Link(color, d, {kColorVs}, {kSample, kTone, kGrade, kFinish, kColorFs}, error) &&
           Link(overlay, d, {kOverlayVs}, {kSample, kOverlayFs}, error);
}

void GlPrograms::Destroy() {
    for (GlProgram* p : {&lit, &litPoints, &shadow, &sky, &billboard, &color, &overlay})
        if (p->id) {
            glDeleteProgram(p->id);
            // A cleared id makes a second Destroy skip this program.
            p->id = 0;
        }
}
