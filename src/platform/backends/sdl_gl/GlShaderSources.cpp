#include "platform/backends/sdl_gl/GlShaderSources.h"

namespace GlSource {

// Texels of alpha-only textures (font atlases) carry coverage in red.
const char* const kSample = R"(
uniform sampler2D uTex;
uniform int uAlphaTex;
vec4 Sample(vec2 uv) {
    vec4 t = texture(uTex, uv);
    return uAlphaTex == 1 ? vec4(1.0, 1.0, 1.0, t.r) : t;
}
)";

// The tone curve leaves everything below the knee alone and rolls the rest off towards white, so a
// sunlit wall keeps its texture instead of clipping flat.
const char* const kTone = R"(
uniform float uExposure;
uniform int uToneMap;
vec3 Tone(vec3 c) {
    c *= uExposure;
    if (uToneMap == 0) return c;
    const float knee = 0.6;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}
)";

const char* const kFinish = R"(
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
vec3 Finish(vec3 c, vec3 world) {
    c = Tone(c);
    if (uFog == 0) return c;
    float x = uFogDensity * length(world - uEye);
    return mix(uFogColor, c, exp(-x * x));
}
)";

// Patterns are laid on the face's dominant axis in metres: world metres for the pre-transformed
// static batches (their model matrix is the identity), metres along the object for moving ones, so
// a soldier's camouflage stays on the soldier.
const char* const kLitVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProj;
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec4 vShadow;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vSurface;
out vec3 vTexPos;
out vec3 vTexNormal;
out vec3 vAxisX;
out vec3 vAxisY;
out vec3 vAxisZ;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;  // scale is near uniform for our meshes; normalised below
    vUv = vec2(aUv.x, 1.0 - aUv.y);   // mesh v runs up, image rows run down
    vColor = aColor;
    vEmission = aEmission.rgb;
    vec3 scale = max(vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz)), vec3(1e-6));
    vTexPos = aPosition * scale;
    vTexNormal = aNormal;
    vAxisX = aModel[0].xyz / scale.x;
    vAxisY = aModel[1].xyz / scale.y;
    vAxisZ = aModel[2].xyz / scale.z;
    vSurface = aSurface.xyz;
#if SHADOW_TAPS > 0
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vSurface;
in vec3 vTexPos;
in vec3 vTexNormal;
in vec3 vAxisX;
in vec3 vAxisY;
in vec3 vAxisZ;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform int uUnlit;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec4 uPointColor[4];
uniform sampler2DArray uSurfAlbedo;
#if RELIEF
uniform sampler2DArray uSurfRelief;
#endif
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
in vec4 vShadow;
float Shadow() {
    vec3 p = vShadow.xyz;
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    float fade = smoothstep(0.85, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
#if SHADOW_TAPS == 4
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.7) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * uShadowTexel, p.z));
    lit *= 0.25;
#else
    const vec2 taps[8] = vec2[8](vec2(-1.6, -0.4), vec2(-0.6, -1.5), vec2(0.7, -1.3), vec2(1.6, -0.2),
                                 vec2(1.1, 1.1), vec2(0.0, 1.7), vec2(-1.2, 1.1), vec2(0.1, 0.1));
    for (int i = 0; i < 8; ++i) lit += texture(uShadowMap, vec3(p.xy + taps[i] * uShadowTexel, p.z));
    lit *= 0.125;
#endif
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}
#endif
vec3 PointLights(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i].xyz - vWorld;
        float dist = length(d);
        float x = clamp(1.0 - dist * dist / (uPointPos[i].w * uPointPos[i].w), 0.0, 1.0);
        sum += uPointColor[i].rgb * (x * x) * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    return sum;
}
layout(location = 0) out vec4 oColor;
void main() {
    vec4 albedo = vColor * Sample(vUv);
    vec3 n = normalize(vNormal);
    int pattern = int(vSurface.x + 0.5);
    if (pattern > 0) {
        vec3 an = abs(vTexNormal);
        vec2 uv;
        vec3 t, b;
        if (an.x >= an.y && an.x >= an.z) {
            uv = vTexPos.zy;
            t = vAxisZ;
            b = vAxisY;
        } else if (an.y >= an.z) {
            uv = vTexPos.xz;
            t = vAxisX;
            b = vAxisZ;
        } else {
            uv = vTexPos.xy;
            t = vAxisX;
            b = vAxisY;
        }
        vec3 at = vec3(uv / vSurface.y, float(pattern - 1));
        albedo.rgb *= texture(uSurfAlbedo, at).rgb * 2.0;
#if DETAIL
        float near = 1.0 - smoothstep(3.0, 10.0, length(vWorld - uEye));
        albedo.rgb *= mix(1.0, texture(uSurfAlbedo, vec3(at.xy * 4.37, at.z)).g * 2.0, 0.6 * near);
#endif
#if RELIEF
        vec2 r = texture(uSurfRelief, at).rg * 2.0 - 1.0;
        n = normalize(n + (t * r.x + b * r.y) * vSurface.z);
#endif
    }
    vec3 c = albedo.rgb;
    if (uUnlit == 0) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
#if SHADOW_TAPS > 0
        if (diffuse > 0.0) diffuse *= Shadow();
#endif
        vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
        c = albedo.rgb * (ambient + uLightColor * diffuse + PointLights(n));
    }
    oColor = vec4(Finish(c + vEmission, vWorld), albedo.a);
}
)";

const char* const kShadowVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFs = R"(
void main() {}
)";

// One triangle over the viewport at the far plane; each corner carries the ray to the far plane,
// which is linear across the screen.
const char* const kSkyVs = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFs = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform float uTime;
uniform sampler2D uClouds;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 d = normalize(vRay);
    float h = d.y;
    vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(smoothstep(0.0, 1.0, h), 0.55))
                      : mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.12, -h));
    float toSun = dot(d, uSunDir);
    c += uSunColor * (pow(max(toSun, 0.0), 64.0) * 0.45 + pow(max(toSun, 0.0), 6.0) * 0.1);
    float disc = smoothstep(uSunCos - 0.00012, uSunCos + 0.00012, toSun);
    c = mix(c, uSunColor * 3.0, disc);
#if CLOUDS
    if (h > 0.0) {
        vec2 uv = d.xz / (h + 0.1) * 0.42 + vec2(uTime * 0.004, uTime * 0.0015);
        float density = texture(uClouds, uv).r * 0.7 + texture(uClouds, uv * 2.7 + 0.37).r * 0.3;
        float cover = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover, density) * smoothstep(0.0, 0.18, h);
        vec3 cloud = uCloudColor * mix(0.72, 1.0, density) + uSunColor * pow(max(toSun, 0.0), 4.0) * 0.25;
        c = mix(c, cloud, cover * 0.92);
    }
#endif
    oColor = vec4(Tone(c), 1.0);
}
)";

const char* const kBillboardVs = R"(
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

const char* const kColorVs = R"(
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

const char* const kColorFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = vColor * Sample(vUv);
    oColor = vec4(Finish(c.rgb, vWorld), c.a);
}
)";

const char* const kOverlayVs = R"(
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

const char* const kOverlayFs = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor * Sample(vUv); }
)";

// One triangle covering the viewport; the picture is read where this fragment sits.
const char* const kPostVs = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The scene's grade first (filter, saturation, lifted shadows, vignette), then the game's own
// effects on top (grey, contrast), so a greyed-out death screen stays fully grey.
const char* const kPostFs = R"(
uniform sampler2D uScene;
uniform vec2 uSceneSize;
uniform vec4 uRect;
uniform float uGrayscale;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uColorFilter;
uniform vec3 uShadowTint;
uniform float uVignette;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 c = texture(uScene, gl_FragCoord.xy / uSceneSize).rgb * uColorFilter;
    const vec3 luma = vec3(0.299, 0.587, 0.114);
    float l = dot(c, luma);
    c = mix(vec3(l), c, uSaturation);
    float dark = 1.0 - clamp(l, 0.0, 1.0);
    c += uShadowTint * dark * dark;
    vec2 q = (gl_FragCoord.xy - uRect.xy) / uRect.zw - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.1, 0.5, dot(q, q));
    float grey = dot(c, luma);
    c = mix(c, vec3(grey), clamp(uGrayscale, 0.0, 1.0));
    c = (c - 0.5) * uContrast + 0.5;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace GlSource
