#pragma once
// The bot's runs of the built game that the whole-mission tests read, each played once per build: the
// campaign through the menus (`--headless --autoplay --campaign`) and the missions opened by name one
// after the other in one data folder (`--scene Compound --autoplay`, then `--scene Streets`), as the
// level checks have always played them. What a test reads: the outcome lines, each level's result
// screen dump, the saves and the bot's trace. A mission takes minutes in the test build, so a run is
// kept on disk beside the binary, keyed by the binary and the asset folder, and a test process that
// finds it there (another test of this build played it) reads it instead of playing again; a lock
// makes a second process wait for the first one's run. A test alone still gets its run.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Reflect.h"

class CampaignRun {
public:
    // The campaign run called `name`, its first two levels: runs with different names are separate plays of it.
    static const CampaignRun& Shared(const std::string& name) {
        return Get(name, {"--autoplay --campaign --campaign-levels 2 --dump " + Quoted("out.json")});
    }
    // The missions of the first two levels opened by name in one folder, each to its result screen.
    static const CampaignRun& Missions() {
        std::vector<std::string> steps;
        int level = 0;
        for (const char* scene : {"Compound", "Streets"})
            steps.push_back(std::string("--scene ") + scene + " --autoplay --seconds 330 --dump " +
                            Quoted("out.level" + std::to_string(++level) + ".json"));
        return Get("missions", steps);
    }

    const std::filesystem::path& folder() const { return folder_; }
    bool exitedCleanly() const { return exitCode_ == 0; }
    std::string Stdout() const { return Read(folder_ / "stdout.txt"); }
    std::string Log() const { return Read(folder_ / "stderr.txt"); }
    // The state on the result screen of `level`, and at the end of the campaign.
    JsonValue LevelDump(int level) const { return Parse(folder_ / ("out.level" + std::to_string(level) + ".json")); }
    JsonValue FinalDump() const { return Parse(folder_ / "out.json"); }
    // The stdout lines that begin with `prefix` ("level " for the campaign's lines).
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        std::istringstream in(Stdout());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // The save files the run left (name to bytes): the records and the preferences.
    std::map<std::string, std::string> Saves() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder_ / "data"))
            if (e.is_regular_file() && IsSave(e.path())) out[e.path().filename().string()] = Read(e.path());
        return out;
    }

private:
    static const CampaignRun& Get(const std::string& name, const std::vector<std::string>& steps) {
        static std::map<std::string, std::unique_ptr<CampaignRun>> runs;
        auto& run = runs[name];
        if (!run) run.reset(new CampaignRun(name, steps));
        return *run;
    }
    // A file of the run's folder, quoted for the shell; the folder is known once the run is made.
    static std::string Quoted(const std::string& file) { return "\"@/" + file + "\""; }

    CampaignRun(const std::string& name, const std::vector<std::string>& steps) {
        const std::filesystem::path root = std::filesystem::path(NINEFOLD_BINARY).parent_path() / "shared-runs";
        std::filesystem::create_directories(root);
        const std::string key = name + "-" + BuildKey();
        folder_ = root / key;
        const int lock = ::open((root / (name + ".lock")).c_str(), O_RDWR | O_CREAT, 0644);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) std::abort();
        std::ifstream done(folder_ / "done");
        if (!(done >> exitCode_)) Play(root, name, steps);
        ::flock(lock, LOCK_UN);
        ::close(lock);
    }

    void Play(const std::filesystem::path& root, const std::string& name, const std::vector<std::string>& steps) {
        std::error_code ignored;
        // Runs of this name for an older build or older assets go ("campaign-KEY", not "campaign-again-KEY").
        for (const auto& e : std::filesystem::directory_iterator(root)) {
            const std::string n = e.path().filename().string();
            if (e.is_directory(ignored) && n.rfind(name + "-", 0) == 0 && n.find('-', name.size() + 1) == std::string::npos)
                std::filesystem::remove_all(e.path(), ignored);
        }
        std::filesystem::create_directories(folder_ / "data");
        exitCode_ = 0;
        for (std::string step : steps) {
            for (std::size_t at = step.find('@'); at != std::string::npos; at = step.find('@', at + folder_.string().size()))
                step.replace(at, 1, folder_.string());
            std::ostringstream cmd;
            cmd << "NF_BOT_TRACE=1 " << NINEFOLD_BINARY << " --headless --data-dir " << folder_ / "data" << " " << step
                << " >>" << folder_ / "stdout.txt" << " 2>>" << folder_ / "stderr.txt";
            const int status = std::system(cmd.str().c_str());
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            if (exitCode_ != 0) break;
        }
        std::ofstream(folder_ / "done") << exitCode_;
    }

    // What the run depends on: the binary and every asset, by size and time of change.
    static std::string BuildKey() {
        std::size_t h = 0;
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        auto add = [&](const std::filesystem::path& p) {
            std::error_code e;
            mix(std::hash<std::string>{}(p.string()));
            mix(static_cast<std::size_t>(std::filesystem::file_size(p, e)));
            mix(static_cast<std::size_t>(std::filesystem::last_write_time(p, e).time_since_epoch().count()));
        };
        add(NINEFOLD_BINARY);
        const std::filesystem::path assets = std::filesystem::path(NINEFOLD_TEST_DIR).parent_path() / "assets";
        for (const auto& e : std::filesystem::recursive_directory_iterator(assets))
            if (e.is_regular_file()) add(e.path());
        std::ostringstream s;
        s << std::hex << h;
        return s.str();
    }

    // Everything the game keeps in the data folder but its log, the analytics events (they carry the
    // wall clock) and the navigation cache.
    static bool IsSave(const std::filesystem::path& p) {
        const std::string n = p.filename().string();
        return n != "ninefold.log" && n != "analytics.jsonl";
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static JsonValue Parse(const std::filesystem::path& p) {
        std::ifstream in(p);
        return JsonValue::parse(in);
    }

    std::filesystem::path folder_;
    int exitCode_ = -1;
};
