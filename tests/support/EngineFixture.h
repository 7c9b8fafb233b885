#pragma once
// The base of every test that runs the engine: each test starts and ends with a fresh engine (no
// scenes, clocks at zero, time scale 1, no input held, headless device, UI and asset folder as
// shipped, every layer colliding with every other, the statics and service stand-ins that the engine's
// reset hooks put back) in a data folder of its own, so no save, preference or advert of an earlier
// test reaches it; and steps the deterministic headless clock with the helpers below.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"
#include "services/LocalAds.h"
#include "support/TempFolder.h"

class EngineFixture : public ::testing::Test {
public:
    void SetUp() override {
        Fresh();
        UseFreshDataFolder();
    }
    void TearDown() override {
        Fresh();
        Assets::SetRoot(NINEFOLD_ASSET_DIR);
        if (data_) Log::SetFile("");  // the folder goes with the test
    }

    // `n` frames of `dt` seconds each.
    static void Frames(int n, double dt = Engine::kHeadlessFrame) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    // As many headless frames as fit in `seconds`, rounded to the nearest frame.
    static void Seconds(double seconds) {
        Frames(static_cast<int>(std::lround(seconds / Engine::kHeadlessFrame)));
    }
    // Frames until the game clock (scaled time) reaches `t`, or until `seconds` more have passed on it.
    static void RunUntil(double t) {
        while (Time::timeAsDouble() < t - kWithin) Engine::Step(Engine::kHeadlessFrame);
    }
    static void Run(double seconds) { RunUntil(Time::timeAsDouble() + seconds); }
    // Frames until `seconds` more have passed on the real (unscaled) clock.
    static void RunRealtime(double seconds) {
        const double end = Time::unscaledTimeAsDouble() + seconds - kWithin;
        while (Time::unscaledTimeAsDouble() < end) Engine::Step(Engine::kHeadlessFrame);
    }

    // Saves, preferences and the log go to a fresh, empty folder, removed after the test.
    const TempFolder& UseFreshDataFolder() {
        data_.emplace();
        Files::SetDataPath(data_->path());
        Prefs::Reset();
        return *data_;
    }
    const TempFolder& dataFolder() const { return *data_; }

private:
    // Sums of frame times miss a round time by a rounding error; within a microsecond counts as there.
    static constexpr double kWithin = 1e-6;

    static void Fresh() {
        Engine::Reset();
        Input::Reset();
        Device::Reset();
        Ui::Reset();
        WallClock::Reset();
        // The advert stand-in's books (initialised, loaded, queued) would carry one test's adverts,
        // and how long it ran, into the next.
        LocalAds::Reset();
        // The project's table (Physics::LoadProjectSettings) outlives the scenes.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }
    std::optional<TempFolder> data_;
};
