/*
 * Turns the words of the command line into an Options value, or into a one-line reason why they
 * cannot be used. The parser walks the words once from left to right, checking each value as it is
 * read, and tests how options combine only after the last word. It opens no file and changes no
 * game state, so a path or scene name is merely stored here and first tried during start-up. The
 * usage text is written by hand beside the parser, so a new option or a changed limit has to be
 * entered in both.
 */
#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "mission/bot/BotProfile.h"

namespace {
// Inclusive: 1000000 itself passes. The error message for --seconds spells the number out, so the
// two change together.
constexpr double kMaxSeconds = 1e6;
}

const char* UsageText() {
    return R"(Usage: ninefold [options]
  --headless          no window and no audio device; the clock steps 1/60 s per frame as fast as it can
  --data-dir DIR      persistent data folder (default $XDG_DATA_HOME/ninefold or ~/.local/share/ninefold)
  --assets DIR        asset folder (default: the assets/ folder of the source tree)
  --scene NAME        after the boot scene has set up, go straight to scene NAME
  --seconds S         quit after S seconds on the game clock (real time, not slowed by pause)
  --input FILE        scripted input timeline (JSON, see README)
  --autoplay[=NAME]   the game plays itself through the on-screen controls (deterministic), within a
                      good player's limits; NAME is full (the default: cover, heals, grenades, allies)
                      or naive (walks the route and shoots)
  --campaign          with --autoplay: from the boot scene, play every level of the build through the
                      menus (level select, loadout, mission, result screen), one line a level on
                      stdout; stops at the first level that is coming soon
  --campaign-levels N with --campaign: stop back at the menu after N levels (1 to 9)
  --dump FILE         at exit, write every live object's state as JSON (with --campaign also at each
                      result screen, to FILE with .levelN before its extension)
  --screenshot FILE   at exit, write a PNG of the last frame (windowed)
  --audio-out FILE    write the mixed sound of the whole run to a WAV file
  --size WxH          window (or headless screen) size in pixels, default 1280x720
  --quality N         device quality level: 0 Low (no shadows, no relief), 1 Medium (default), 2 High
  --help              this text
)";
}

// Repeated options overwrite each other, so the last one wins. Each failing path sets the error
// before it returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i onto the value, so the loop does not read that word again as an option. The next
        // word is taken whatever it looks like: "--scene --headless" stores "--headless" as the
        // scene.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay" || a.starts_with("--autoplay=")) {
            o.autoplay = true;
            // For "--autoplay=naive" the '=' is at index 10 and the name starts at 11. The bare
            // form leaves the stored profile as it was, "full" unless an earlier word set it.
            if (a != "--autoplay") o.autoplayProfile = std::string(a.substr(a.find('=') + 1));
            // Looked up only to reject an unknown name here; the options keep the name, and
            // start-up looks it up again.
            BotProfile profile;
            if (!BotProfile::Named(o.autoplayProfile, profile)) {
                error = "--autoplay= needs full or naive, not " + o.autoplayProfile;
                return std::nullopt;
            }
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--campaign-levels") {
            if (!value(v)) return std::nullopt;
            // Exactly one digit, so "10" and "03" are refused. Zero must stay out, because 0 in
            // campaignLevels stands for no limit and for the option not being given.
            if (v.size() != 1 || v[0] < '1' || v[0] > '9') {
                error = "--campaign-levels needs a number of levels from 1 to 9, not " + v;
                return std::nullopt;
            }
            o.campaignLevels = v[0] - '0';
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad word after --help still ends in an error instead of the
            // help.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth conversion is there to catch trailing text: "1280x720" fills three fields
            // and passes, "1280x720p" fills four and "1280" one.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT (64 to 16384 pixels each), not " + v;
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--quality") {
            if (!value(v)) return std::nullopt;
            if (v != "0" && v != "1" && v != "2") {
                error = "--quality needs 0, 1 or 2, not " + v;
                return std::nullopt;
            }
            o.quality = v[0] - '0';
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            // strtod stops at the first character it cannot use, so "10s" leaves end on the 's'
            // and is refused. An empty value leaves end on the terminator, hence the separate test
            // for it. The range test is negated because comparisons with NaN are false.
            double s = std::strtod(v.c_str(), &end);
            // Not a number, infinite or past a million seconds (11 days) would never end or overflow the frame count.
            if (!end || *end || v.empty() || !(s >= 0 && s <= kMaxSeconds)) {
                error = "--seconds needs a number of seconds from 0 to 1000000, not " + v;
                return std::nullopt;
            }
            o.seconds = s;
        } else {
            // Only --autoplay has a form with '=', so "--size=640x480" ends up here too.
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the words does not matter: "--campaign
    // --autoplay" is as good as the reverse.
    if (o.campaign && !o.autoplay) {
        error = "--campaign needs --autoplay: the bot plays it";
        return std::nullopt;
    }
    if (o.campaignLevels && !o.campaign) {
        error = "--campaign-levels goes with --campaign";
        return std::nullopt;
    }
    if (o.campaign && !o.scene.empty()) {
        error = "--campaign starts at the boot scene and takes no --scene";
        return std::nullopt;
    }
    return o;
}
