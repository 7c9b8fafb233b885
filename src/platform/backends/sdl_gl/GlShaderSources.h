#pragma once
// GLSL text of the renderer's programs, without the version line (GlShaders adds it and the quality
// defines: SHADOW_TAPS, RELIEF, DETAIL, CLOUDS, POINT_LIGHTS).
namespace GlSource {
extern const char* const kSample;  // Sample(uv): the material texture (alpha-only ones as coverage)
extern const char* const kTone;    // Tone(colour): exposure and the tone curve
extern const char* const kGrade;   // Grade(colour): the camera's colour map and vignette
extern const char* const kFinish;  // Finish(colour, world): Tone, fog, Grade (needs kTone, kGrade before it)
extern const char* const kLitVs;
extern const char* const kLitFs;
extern const char* const kShadowVs;
extern const char* const kShadowFs;
extern const char* const kSkyVs;
extern const char* const kSkyFs;
extern const char* const kBillboardVs;
extern const char* const kColorVs;
extern const char* const kColorFs;
extern const char* const kOverlayVs;
extern const char* const kOverlayFs;
}  // namespace GlSource
