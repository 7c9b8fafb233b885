#pragma once
// Plays the Compound mission headless in the built game from a scripted timeline and reads what the
// run dumped at exit. The log goes to data/stderr.txt, the dump to data/out.json.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/SaveLoadManager.h"
#include "platform/core/Files.h"
#include "platform/core/Reflect.h"
#include "support/TempFolder.h"

// A player who has won a mission before: the first launch's tutorial panels do not come up.
inline bool ReturningPlayer(const TempFolder& data) {
    const std::string before = Files::persistentDataPath();
    Files::SetDataPath(data.path());
    ProfileData profile = SaveLoadManager::FirstRunProfileData();
    profile.isFirstLaunch = false;
    const bool saved = SaveLoadManager::SaveProfileData(profile);
    Files::SetDataPath(before);
    return saved;
}

// `input` is a timeline file; `extra` adds options such as "--audio-out FILE".
inline bool PlayCompoundFile(const TempFolder& data, const std::string& input, double seconds,
                             const std::string& extra = "") {
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " --scene Compound --seconds "
        << seconds << " --input " << input << " --dump " << (data / "out.json") << " " << extra << " 2>"
        << (data / "stderr.txt");
    return std::system(cmd.str().c_str()) == 0;
}

// `events` is the inside of the timeline's event list.
inline bool PlayCompound(const TempFolder& data, const std::string& events, double seconds,
                         const std::string& extra = "") {
    std::ofstream(data / "input.json") << R"({"events": [)" << events << "]}";
    return PlayCompoundFile(data, data / "input.json", seconds, extra);
}

inline JsonValue ReadDump(const TempFolder& data) {
    std::ifstream in(data / "out.json");
    return JsonValue::parse(in);
}

inline std::string ReadLog(const TempFolder& data) {
    std::ifstream in(data / "stderr.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The fields of the first component of `type` on the object at `path` ("" for any object).
inline const JsonValue* DumpFields(const JsonValue& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (path.empty() || o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == type) return &c["fields"];
    return nullptr;
}

inline const JsonValue* DumpObject(const JsonValue& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}
