/*
 * Separates a bone's base rotation from the correction laid over it; each frame runs Bind, Reset,
 * the correction, then Wrote.
 */
#include "player/IKBonePose.h"

void IKBonePose::Bind(Transform* bone) {
    if (bone_.get() == bone) return;
    Release();
    bone_ = bone;
    written_.reset();
    if (bone) base_ = bone->localRotation();
}

Transform* IKBonePose::Reset() {
    Transform* b = bone_.get();
    if (!b) return nullptr;
    // The comparison is exact, so even a tiny outside turn becomes the new base.
    if (!written_ || b->localRotation() != *written_) base_ = b->localRotation();
    b->SetLocalRotation(base_);
    return b;
}

void IKBonePose::Wrote() {
    if (Transform* b = bone_.get()) written_ = b->localRotation();
}

void IKBonePose::Release() {
    Transform* b = bone_.get();
    if (b && written_ && b->localRotation() == *written_) b->SetLocalRotation(base_);
    written_.reset();
}
