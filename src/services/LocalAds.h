#pragma once
// The local advert service behind the Ads front: adverts "load" and "play" on timers from the config,
// fail as a real service would (not initialised, unknown placement, no network), and deliver through
// the frame loop. The controls below let tests force what a real service only does now and then.
#include "services/Ads.h"

// What the next show does: play through, be skipped half way, or fail to start.
enum class AdsShowOutcome { Completed, Skipped, Failed };

class LocalAds {
public:
    // The stand-in itself, the front's back end unless another is installed.
    static AdsBackend& Get();

    // ---- tests ----
    static void ForceNextShowOutcome(AdsShowOutcome outcome);
    static void ForceNextLoadFailure(AdsLoadError error);
    // Forgets every advert, pending result, listener and the config.
    static void Reset();
};
