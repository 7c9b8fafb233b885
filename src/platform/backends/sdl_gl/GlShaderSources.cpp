/*
 * Holds the GLSL pieces that are joined into programs: shared helper functions, then vertex and
 * fragment stages that call them. GLSL needs a function declared before it is used, so the helpers
 * go ahead of the stage, with kTone and kGrade before kFinish. World surfaces take their colour
 * from texture and vertex colour, add light where they are lit, and pass through Finish; the sky
 * uses Tone and Grade without fog, and the overlay uses neither. Attribute locations are written
 * as plain numbers and must agree with GlSlot. Outputs of a vertex stage must match the inputs of
 * its fragment stage by name and type, under the same #if conditions.
 */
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
// sunlit wall keeps its texture instead of clipping flat. A ratio rather than an exponential: it
// runs on every pixel of a software rasteriser.
const char* const kTone = R"(
uniform float uExposure;
uniform int uToneMap;
vec3 Tone(vec3 c) {
    c *= uExposure;
#if TONE_CURVE
    if (uToneMap == 0) return c;
    const float knee = 0.6;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + over * (1.0 - knee) / (over + (1.0 - knee));
#else
    return c;
#endif
}
)";

// The camera's screen effect and the scene's grade are one affine colour map plus a vignette: both
// commute with blending, so they are applied as each surface is shaded rather than in a pass of
// their own over the finished picture, which on a software rasteriser costs as much as a surface.
const char* const kGrade = R"(
uniform mat4 uGrade;
uniform float uVignette;
uniform vec4 uViewRect;
vec3 Grade(vec3 c) {
    // As a pass over the finished picture would see it: what the screen can show.
    c = (uGrade * vec4(clamp(c, 0.0, 1.0), 1.0)).rgb;
    vec2 q = (gl_FragCoord.xy - uViewRect.xy) / uViewRect.zw - 0.5;
    return c * (1.0 - uVignette * dot(q, q) * 2.0);
}
)";

// Fog thickens with the square of distance times density. At density 0.02 and 50 units from the
// eye, x is 1 and exp(-1) is about 0.37, so 37% of the surface colour is left. Fog is mixed in
// after Tone, so uFogColor is not changed by exposure or the tone curve, though Grade still
// applies to it. The uEye declared here is also what kLitFs uses for its detail fade.
const char* const kFinish = R"(
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
vec3 Finish(vec3 c, vec3 world) {
    c = Tone(c);
    if (uFog != 0) {
        float x = uFogDensity * length(world - uEye);
        c = mix(uFogColor, c, exp(-x * x));
    }
    return Grade(c);
}
)";

// Patterns are laid on the face's dominant axis in metres: world metres for the pre-transformed
// static batches (their model matrix is the identity), metres along the object for moving ones, so
// a soldier's camouflage stays on the soldier. Worked out per vertex: our faces are flat, and every
// value handed to the fragments costs on a software rasteriser.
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
#if PATTERNS
out vec2 vSurface;
out vec2 vSurfaceUv;
#endif
#if RELIEF
out vec3 vTangent;
out vec3 vBitangent;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;  // scale is near uniform for our meshes; normalised below
    // The material's scroll offset rides in the spare w components (instances keep it within one
    // repeat; static batches have no w, which reads 1 and so scrolls by nothing).
    vec2 scroll = fract(vec2(aSurface.w, aEmission.w));
    vUv = vec2(aUv.x + scroll.x, 1.0 - (aUv.y + scroll.y));   // mesh v runs up, image rows run down
    vColor = aColor;
    vEmission = aEmission.rgb;
#if PATTERNS
    vec3 scale = max(vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz)), vec3(1e-6));
    vec3 p = aPosition * scale;
    vec3 an = abs(aNormal);
    vec2 uv;
    vec3 t, b;
    if (an.x >= an.y && an.x >= an.z) {
        uv = p.zy;
        t = aModel[2].xyz / scale.z;
        b = aModel[1].xyz / scale.y;
    } else if (an.y >= an.z) {
        uv = p.xz;
        t = aModel[0].xyz / scale.x;
        b = aModel[2].xyz / scale.z;
    } else {
        uv = p.xy;
        t = aModel[0].xyz / scale.x;
        b = aModel[1].xyz / scale.y;
    }
    vSurfaceUv = uv / max(aSurface.y, 1e-4) + scroll;
    vSurface = aSurface.xz;
#if RELIEF
    vTangent = t;
    vBitangent = b;
#endif
#endif
#if SHADOW_TAPS > 0
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// Adding 0.5 before the cast rounds the pattern number, so an interpolated 2.9999 still picks
// pattern 3, layer 2. Pattern albedo is doubled, which makes a stored 0.5 neutral; relief is
// neutral at 0.5 too. uLightDir points away from the light, hence the minus. Shadow scales just
// the sun's share and fades out over the outer 15% of the map, so its border does not show as a
// line. A point light at half its range keeps (1 - 0.25) squared, about 0.56. Emission is added
// after lighting, so it glows in shadow but still gets fog and grade.
const char* const kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
#if PATTERNS
in vec2 vSurface;
in vec2 vSurfaceUv;
#endif
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform int uUnlit;
#if POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec4 uPointColor[4];
#endif
#if PATTERNS
uniform sampler2DArray uSurfAlbedo;
#endif
#if RELIEF
uniform sampler2DArray uSurfRelief;
in vec3 vTangent;
in vec3 vBitangent;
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
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, p);  // already a 2x2 blend
#else
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.7) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * uShadowTexel, p.z));
    lit *= 0.25;
#endif
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}
#endif
#if POINT_LIGHTS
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
#endif
layout(location = 0) out vec4 oColor;
void main() {
    vec4 albedo = vColor * Sample(vUv);
    vec3 n = normalize(vNormal);
#if PATTERNS
    int pattern = int(vSurface.x + 0.5);
    if (pattern > 0) {
        vec3 at = vec3(vSurfaceUv, float(pattern - 1));
        albedo.rgb *= texture(uSurfAlbedo, at).rgb * 2.0;
#if DETAIL
        float near = 1.0 - smoothstep(3.0, 10.0, length(vWorld - uEye));
        albedo.rgb *= mix(1.0, texture(uSurfAlbedo, vec3(at.xy * 4.37, at.z)).g * 2.0, 0.6 * near);
#endif
#if RELIEF
        vec2 r = texture(uSurfRelief, at).rg * 2.0 - 1.0;
        n = normalize(n + (vTangent * r.x + vBitangent * r.y) * vSurface.y);
#endif
    }
#endif
    vec3 c = albedo.rgb;
    if (uUnlit == 0) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
#if SHADOW_TAPS > 0
        if (diffuse > 0.0) diffuse *= Shadow();
#endif
        vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
        vec3 light = ambient + uLightColor * diffuse;
#if POINT_LIGHTS
        light += PointLights(n);
#endif
        c = albedo.rgb * light;
    }
    oColor = vec4(Finish(c + vEmission, vWorld), albedo.a);
}
)";

// Reads position and model matrix from the slots kLitVs uses, so the same mesh vertex arrays serve
// both passes. uViewProj must be the light's matrix here. In the lit pass uShadowMatrix has to
// agree with it and also map the result to 0..1, because Shadow uses it directly as texture
// coordinates and reference depth.
const char* const kShadowVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

// Depth is written without any fragment code, and the shadow target has no colour buffer to write
// to.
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

// Squaring builds the cosine to the sun up to powers 4, 16 and 64. At a cosine of 0.9 the 64th
// power is about 0.001 while the 6th is still 0.53, which gives a tight glow inside a wide halo.
// uSunCos is the cosine at the disc's rim, softened slightly on both sides. Clouds are projected
// on a plane overhead: the 0.1 added to h keeps the division finite at the horizon, where they
// also fade out. With a cover of 0.4, density below 0.6 shows no cloud and from 0.75 the full
// amount.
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
    vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(smoothstep(0.0, 1.0, h)))
                      : mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.12, -h));
    float toSun = dot(d, uSunDir);
    // Powers by squaring: cheaper than pow() on every sky pixel.
    float s2 = max(toSun, 0.0) * max(toSun, 0.0), s4 = s2 * s2, s16 = s4 * s4 * s4 * s4, s64 = s16 * s16 * s16 * s16;
    c += uSunColor * (s64 * 0.45 + s4 * s2 * 0.1);
    float disc = smoothstep(uSunCos - 0.00012, uSunCos + 0.00012, toSun);
    c = mix(c, uSunColor * 3.0, disc);
#if CLOUDS > 0
    if (h > 0.0) {
        vec2 uv = d.xz / (h + 0.1) * 0.42 + vec2(uTime * 0.004, uTime * 0.0015);
#if CLOUDS > 1
        float density = texture(uClouds, uv).r * 0.7 + texture(uClouds, uv * 2.7 + 0.37).r * 0.3;
#else
        float density = texture(uClouds, uv).r;
#endif
        float cover = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover, density) * smoothstep(0.0, 0.18, h);
        vec3 cloud = uCloudColor * mix(0.72, 1.0, density) + uSunColor * s4 * 0.25;
        c = mix(c, cloud, cover * 0.92);
    }
#endif
    oColor = vec4(Grade(Tone(c)), 1.0);
}
)";

// Spins the corner first and then places it along the camera's right and up vectors, so the quad
// keeps facing the viewer. Corners run from -0.5 to 0.5, which makes aPositionSize.w the full side
// length. Corner (0.5, 0.5) gets uv (1, 0), the top right of an image whose rows run down. Slots 1
// to 3 mean something else here than for meshes, so the two kinds of vertex array cannot be
// swapped.
const char* const kBillboardVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    float c = cos(aRotation), s = sin(aRotation);
    vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world = aPositionSize.xyz + (uRight * k.x + uUp * k.y) * aPositionSize.w;
    vWorld = world;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Vertices arrive already in world space, so there is no model matrix. Texture coordinates pass
// through unchanged, where kLitVs flips v, so they must already count rows downwards.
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

// Its three inputs are written by both kColorVs and kBillboardVs, so it can follow either. Nothing
// here is lit, but fog and grade still apply. Alpha skips Finish, so a distant surface takes on
// the fog's colour without becoming more or less transparent. Needs kSample and kFinish ahead of
// it.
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

// Converts pixels counted from the top left into clip space, flipping y. On a 1280 by 720 screen,
// pixel (320, 180) becomes (-0.5, 0.5). uScreen must not be zero in either direction, as both are
// divisors.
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

// Skips exposure, fog and grade, so interface colours stay as given whatever the scene's settings.
// It needs just kSample ahead of it.
const char* const kOverlayFs = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor * Sample(vUv); }
)";

}  // namespace GlSource
