/*
 * Polls the advert service each frame and mirrors its state on a panel with a title and a
 * countdown. The panel is switched only when an advert starts or ends, and the start time taken
 * then drives the countdown. Close only tells the service; the panel goes on a later poll.
 */
#include "ads/AdPanel.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "services/Ads.h"

NF_REGISTER(AdPanel)

void AdPanel::Describe(TypeBuilder<AdPanel>& t) {
    t.Field("panel", &AdPanel::panel)
        .Field("title", &AdPanel::title)
        .Field("countdown", &AdPanel::countdown)
        .Op("Close", &AdPanel::Close);
}

void AdPanel::Close() { Ads::CloseAd(); }

void AdPanel::Update() {
    const auto ad = Ads::Showing();
    if (ad.has_value() != showing_) {
        showing_ = ad.has_value();
        shownAt_ = Time::realtimeSinceStartup();
        if (panel) panel->SetActive(showing_);
    }
    if (!ad) return;
    const bool rewarded = ad->format == AdFormat::Rewarded;
    const float length = rewarded ? Ads::config().rewardedSeconds : Ads::config().interstitialSeconds;
    // Rounded up, so with 1.8 s left it reads 2 and reaches 0 only when the full length has
    // passed; the clamp stops it going negative.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, length - (Time::realtimeSinceStartup() - shownAt_))));
    if (title)
        title->SetText(rewarded ? "REWARDED VIDEO - watch to the end for the reward" : "ADVERT");
    if (countdown)
        countdown->SetText(rewarded ? "Reward in " + std::to_string(left) + " s   (close now: no reward)"
                                    : "Closes in " + std::to_string(left) + " s");
}
