/*
 * Registers the sprite component and binds its public fields to the names reflection knows them
 * by.
 */
#include "platform/render/SpriteRenderer.h"

NF_REGISTER(SpriteRenderer)

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}
