#pragma once

#include <QString>

#include <functional>

namespace platform {

// The file system calls of the journal's decision that tests replace: a full disk, a read-only
// folder and a file system that refuses a no-replace rename cannot be made for real in a test run.
struct JournalFileSystem {
    std::function<qint64(const QString& folder)> freeBytes;               // room left to this user, -1 unknown
    std::function<int(const QString& folder)> folderWriteError;           // 0, or why nothing can be written there
    std::function<int(const char* from, const char* to)> renameNoReplace; // 0, or -1 with errno set
};

// Replaces the calls whose members are set; an empty one brings back the system's call.
void SetJournalFileSystem(JournalFileSystem calls);

class JournalFileSystemScope {
public:
    explicit JournalFileSystemScope(JournalFileSystem calls) { SetJournalFileSystem(std::move(calls)); }
    ~JournalFileSystemScope() { SetJournalFileSystem({}); }
    JournalFileSystemScope(const JournalFileSystemScope&) = delete;
    JournalFileSystemScope& operator=(const JournalFileSystemScope&) = delete;
};

qint64 FreeBytes(const QString& folder);
// The errno that keeps a file from being made or renamed in `folder` (EROFS, EACCES), 0 when none.
int FolderWriteError(const QString& folder);

// True when the file at `path` came into being after `journal` was last written, which its own
// journal cannot have been. False where the file system keeps no birth time.
bool BornAfterLastWrite(const QString& path, const QString& journal);

// Gives `from` a dated name beside `base` that SQLite never reads ("<base>.<date>.set-aside"), never
// replacing a file that has the name already. Move: `from` goes (one name or the other, whenever a run
// is killed); where the file system refuses a no-replace rename, the name is first made as an empty
// file of our own and `from` renamed over it. Copy: `from` stays, linked where the file system allows,
// else copied and synced. Returns the new name; empty with `error` (an errno) on failure.
enum class Keep { Move, Copy };
QString KeepDated(const QString& from, const QString& base, Keep how, int& error);

} // namespace platform
