#pragma once
// Several files of one folder replaced as one change: after a crash at any moment, either every file
// holds its new content or every file its old one.
// - Commit writes each new content beside its target as "<name>.staged" (atomically, synced), then
//   the journal "<folder>/transaction.journal" naming the targets. The journal is the commit point:
//   once it is on disk the change counts as made. Then each staged file is renamed over its target,
//   and the journal is removed last.
// - Recover finishes a journal that a crash left behind (renaming whatever is still staged; a staged
//   file already gone was renamed before the crash) and drops staged files that no journal names,
//   which a crash before the commit point left. Run it before the folder's files are read or
//   written. A journal that cannot be read is dropped with an error: it cannot have been finished,
//   since nothing is renamed before the journal is whole on disk.
// A target keeps its usual form (one whole file), so a reader that knows nothing of journals still
// reads a consistent state once Recover has run. Failures are logged and reported as false; a
// commit that fails before its journal is on disk has changed nothing, one that fails after it is
// finished by the next Recover.
#include <cstdint>
#include <string>
#include <vector>

class FileTransaction {
public:
    struct Write {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };

    // Every path in one folder, each named once.
    static bool Commit(const std::vector<Write>& writes);
    static bool Recover(const std::string& folder);

    static constexpr const char* kJournalName = "transaction.journal";
    static constexpr const char* kStagedSuffix = ".staged";
};
