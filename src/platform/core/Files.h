#pragma once
// The persistent data folder and whole-file access.
// - SetDataPath picks the folder (created with its parents) and points the log at "ninefold.log"
//   there. persistentDataPath() is that folder, absolute, with no trailing slash, so callers append
//   names that start with "/". Asked before any SetDataPath, it falls back to DefaultDataPath().
//   A folder that cannot be created is logged; it is still the data folder, and writes there fail.
// - WriteAtomic replaces a file whole: temp file beside it, fsync, rename over, fsync the folder.
//   A crash at any moment leaves the old file or the new one, never a mix. Each write leaves at
//   most one temp behind if killed mid-way ("<name>.tmp-XXXXXX"), and the next write to the same
//   target removes such leftovers, so they never pile up.
// - SetAside moves a damaged file out of the way under a fresh name and never overwrites anything.
// - Rename, Remove and SyncFolder are the single steps that FileTransaction builds on.
// - EncodeCbor/DecodeCbor: the binary form of whole records. Decoding rejects anything malformed,
//   truncated, nested absurdly deep or carrying invalid UTF-8 text, and never throws.
// Failures are logged as errors naming the path and reported through the return value. A write
// whose folder sync fails reports false although the new file is already in place.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Files {
public:
    static void SetDataPath(const std::filesystem::path& folder);
    static std::string persistentDataPath();
    // $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold.
    static std::filesystem::path DefaultDataPath();

    // True for an existing regular file (or a link to one).
    static bool Exists(const std::string& path);

    // The whole file, or nullopt. Only regular files are read: a FIFO or a device is refused at once
    // rather than waited on, and so is a file longer than `maxBytes`. Inside the data folder no
    // link is followed, at any depth below the folder. A missing file is not logged (callers have
    // their own message); any other failure is, naming the path.
    static constexpr std::size_t kMaxReadBytes = std::size_t{1} << 30;
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path,
                                                            std::size_t maxBytes = kMaxReadBytes);
    static std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes = kMaxReadBytes);
    // A descriptor appending to a regular file (created when missing), under the same rules as
    // ReadAll; -1 after logging why.
    static int OpenAppend(const std::string& path);

    static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(const std::string& path, std::string_view text);

    // Renames `path` to "<path>.<reason>-YYYYMMDD-HHMMSS", adding "-1", "-2"... when that is
    // taken. `reason` is reduced to letters, digits, '-' and '_'. Returns the new path.
    static std::optional<std::string> SetAside(const std::string& path, const std::string& reason);

    // Replaces `to` (no folder sync: callers sync once after a batch). Remove counts a file already
    // gone as removed.
    static bool Rename(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);
    // Makes renames and removals in `folder` durable.
    static bool SyncFolder(const std::string& folder);

    // Test hook standing in for a kill: the process ends at once with kKilledExitCode just before
    // its n-th file-system step from now on. Each write, file sync, rename, folder sync and removal
    // is a step; a write killed this way is cut off halfway. 0 turns it off.
    static void KillAtStep(int n);
    static constexpr int kKilledExitCode = 86;

    static std::vector<std::uint8_t> EncodeCbor(const nlohmann::json& value);
    static std::optional<nlohmann::json> DecodeCbor(std::span<const std::uint8_t> bytes);

    // Deeper input is refused before decoding: the decoder recurses per level.
    static constexpr int kMaxCborDepth = 256;
};
