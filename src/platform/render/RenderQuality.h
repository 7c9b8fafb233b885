#pragma once
// What the renderer spends on the look at each device quality level (Device::GetQualityLevel:
// 0 Low, 1 Medium, 2 High). Low draws no shadow map, no relief, no detail layer and no clouds;
// Medium (the default) has a soft shadow map and relief; High a sharper, softer-edged shadow map
// over a wider area and a close-up detail layer on patterned surfaces.
struct RenderQuality {
    int level = 1;
    int shadowMapSize = 0;     // texels across; 0: no shadow map
    int shadowTaps = 0;        // filtered lookups per shaded pixel (each one already 2x2)
    float shadowRadius = 0;    // metres the map covers around the camera's focus, each way
    bool relief = false;       // relief maps bend the lighting normal
    bool detail = false;       // a finer copy of the pattern blends in close to the camera
    bool clouds = false;
    int surfaceSize = 128;     // texels across each surface pattern

    static RenderQuality ForLevel(int level);
    bool operator==(const RenderQuality&) const = default;
};
