#pragma once
// Key-value preferences: ints, floats and strings by key, kept in "prefs.json" in the data folder.
// The file is read on first use (or Load()) and rewritten atomically on every change, so nothing
// depends on a clean exit. Each key keeps its type: an int read as a float converts, a float read
// as an int truncates toward zero (clamped to the int range), and a number read as a string, or a
// string read as a number, gives the default. Absent keys give 0, 0.0f and "" unless a default is
// passed. A file that is not a JSON object is logged, set aside beside itself and the store starts
// empty; within one, a value of no preference kind (a list, a record, true, null) is logged and its
// key dropped, a whole number past the int range is clamped to it, and the other keys are kept.
// Keys and strings must be valid UTF-8 and floats finite; anything else is logged and refused.
// A failed write is logged; the value is still kept for this run and saved with the next change.
// Main thread only.
#include <string>

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Reads the file of the current data folder, dropping whatever was cached. Also happens by
    // itself on first use, and whenever the data folder has changed since the last read.
    static void Load();
    // Forgets the cached state (tests); the next use reads the file again.
    static void Reset();

    static std::string FilePath();
};
