/*
 * Awake leaves the whole countdown to the delayed Destroy; nothing runs per frame.
 */
#include "weapons/DestroyAfter.h"

NF_REGISTER(DestroyAfter)

void DestroyAfter::Describe(TypeBuilder<DestroyAfter>& t) { t.Field("seconds", &DestroyAfter::seconds); }

void DestroyAfter::Awake() { Destroy(&gameObject(), seconds); }
