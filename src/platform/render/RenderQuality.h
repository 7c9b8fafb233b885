#pragma once
// What the renderer spends on the look at each device quality level (Device::GetQualityLevel:
// 0 Low, 1 Medium, 2 High). Low keeps to what the flat look cost: plain colours, no shadow map, no
// tone curve and no sky pass (a sky camera clears to the horizon colour, which the fog meets);
// Medium (the default) adds the surface patterns, a soft shadow map, the tone curve and the sky with
// one layer of clouds; High relief, a close-up detail layer, a sharper shadow map over a wider area
// with softer edges and a second cloud layer. Measured on software GL (bench/compound_bench).
struct RenderQuality {
    int level = 1;
    int shadowMapSize = 0;     // texels across; 0: no shadow map
    int shadowTaps = 0;        // filtered lookups per shaded pixel, 1 or 4 (each one already a 2x2 blend)
    float shadowRadius = 0;    // metres the map covers around the camera's focus, each way
    bool patterns = false;     // surface patterns at all
    bool relief = false;       // relief maps bend the lighting normal
    bool toneCurve = false;    // the scene's tone curve (exposure always applies)
    bool detail = false;       // a finer copy of the pattern blends in close to the camera
    bool sky = false;          // the sky pass (gradient, sun, clouds)
    int cloudLayers = 0;       // texture lookups per sky pixel for the clouds (0 to 2)
    int surfaceSize = 128;     // texels across each surface pattern

    static RenderQuality ForLevel(int level);
};
