#include "platform/render/RenderQuality.h"

RenderQuality RenderQuality::ForLevel(int level) {
    RenderQuality q;
    q.level = level < 0 ? 0 : level > 2 ? 2 : level;
    if (q.level == 0) return q;
    bool high = q.level == 2;
    // A small map is also a cache-friendly one: on a software rasteriser its size costs more than
    // its drawing.
    q.shadowMapSize = high ? 1024 : 512;
    q.shadowTaps = high ? 4 : 1;
    q.shadowRadius = high ? 32 : 24;
    q.patterns = true;
    q.relief = high;
    q.detail = high;
    q.toneCurve = true;
    q.sky = true;
    q.cloudLayers = high ? 2 : 1;
    q.surfaceSize = 256;
    return q;
}
