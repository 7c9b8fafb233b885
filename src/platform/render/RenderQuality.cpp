#include "platform/render/RenderQuality.h"

RenderQuality RenderQuality::ForLevel(int level) {
    RenderQuality q;
    q.level = level < 0 ? 0 : level > 2 ? 2 : level;
    if (q.level == 0) return q;
    q.shadowMapSize = q.level == 1 ? 1024 : 2048;
    q.shadowTaps = q.level == 1 ? 4 : 8;
    q.shadowRadius = q.level == 1 ? 30 : 40;
    q.relief = true;
    q.detail = q.level == 2;
    q.clouds = true;
    q.surfaceSize = 256;
    return q;
}
