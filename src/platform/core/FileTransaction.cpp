#include "platform/core/FileTransaction.h"

#include <fmt/core.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTargetsKey = "replace";

std::string In(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }
std::string Staged(const std::string& folder, const std::string& name) {
    return In(folder, name + FileTransaction::kStagedSuffix);
}

// A journal only ever names plain files of its own folder; anything else is not one of ours.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name != FileTransaction::kJournalName;
}

std::optional<std::vector<std::string>> ReadJournal(const std::string& path) {
    auto bytes = Files::ReadAll(path);
    if (!bytes) return std::nullopt;
    auto j = Files::DecodeCbor(*bytes);
    if (!j || !j->is_object() || !j->contains(kTargetsKey) || !(*j)[kTargetsKey].is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& name : (*j)[kTargetsKey]) {
        if (!name.is_string() || !IsPlainName(name.get<std::string>())) return std::nullopt;
        names.push_back(name.get<std::string>());
    }
    if (names.empty()) return std::nullopt;
    return names;
}

void RemoveStaged(const std::string& folder, const std::vector<std::string>& names) {
    for (const auto& name : names) Files::Remove(Staged(folder, name));
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Staged files that no journal names come from a commit that never reached its journal; temporary
// files of staged files and of the journal from writes that a kill cut off.
bool IsLeftover(const std::string& name) {
    const std::string staged = FileTransaction::kStagedSuffix;
    return EndsWith(name, staged) || name.find(staged + ".tmp-") != std::string::npos ||
           name.rfind(std::string(FileTransaction::kJournalName) + ".tmp-", 0) == 0;
}

void RemoveLeftovers(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    std::vector<std::string> leftovers;
    for (; !ec && it != end; it.increment(ec))
        if (IsLeftover(it->path().filename().string())) leftovers.push_back(it->path().string());
    for (const auto& path : leftovers) Files::Remove(path);
}

bool RollForward(const std::string& folder, const std::vector<std::string>& names) {
    bool ok = true;
    for (const auto& name : names) {
        std::string staged = Staged(folder, name);
        if (Files::Exists(staged) && !Files::Rename(staged, In(folder, name))) ok = false;
    }
    // The journal stays until every target is in place, so that a later Recover can finish.
    if (!ok || !Files::SyncFolder(folder)) return false;
    return Files::Remove(In(folder, FileTransaction::kJournalName)) && Files::SyncFolder(folder);
}

bool Fail(const std::string& folder, const std::string& why) {
    Log::Error(fmt::format("cannot save in {}: {}", folder, why));
    return false;
}
}  // namespace

bool FileTransaction::Recover(const std::string& folder) {
    const std::string journal = In(folder, kJournalName);
    if (Files::Exists(journal)) {
        auto names = ReadJournal(journal);
        if (!names) {
            Log::Error(fmt::format("damaged save journal {} dropped; the files it would have replaced stay as they were",
                                   journal));
            if (!Files::Remove(journal)) return false;
        } else {
            Log::Info(fmt::format("finishing a save that was cut short in {}", folder));
            if (!RollForward(folder, *names)) return false;
        }
    }
    RemoveLeftovers(folder);
    return true;
}

bool FileTransaction::Commit(const std::vector<Write>& writes) {
    if (writes.empty()) return true;
    const std::string folder = fs::path(writes[0].path).parent_path().string();
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& w : writes) {
        fs::path p(w.path);
        std::string name = p.filename().string();
        if (p.parent_path().string() != folder || !IsPlainName(name) || !seen.insert(name).second)
            return Fail(folder, "the files of one change must be distinct files of one folder");
        names.push_back(name);
    }
    // An unfinished earlier change must land first, or it would later overwrite this one.
    if (!Recover(folder)) return Fail(folder, "an earlier save could not be finished");

    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (!Files::WriteAtomic(Staged(folder, names[i]), writes[i].bytes)) {
            RemoveStaged(folder, names);
            return false;
        }
    }
    nlohmann::json journal = {{kTargetsKey, names}};
    const std::string journalPath = In(folder, kJournalName);
    if (!Files::WriteAtomic(journalPath, Files::EncodeCbor(journal))) {
        // The journal may have reached the disk all the same. Only once it is surely gone may the
        // staged files go; while it stays, they stay too and a later Recover lands all of them.
        if (Files::Remove(journalPath) && Files::SyncFolder(folder)) RemoveStaged(folder, names);
        return false;
    }
    return RollForward(folder, names);
}
