#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace platform {

enum class JournalVerdict {
    None,       // no hot journal beside the file: nothing to decide
    RolledBack, // the file's own journal, rolled back as SQLite does
    SetAside,   // not the file's own: moved aside under a dated name, the file left byte for byte
    Kept,       // nothing told whose it is: the file as it was and the journal kept under dated names,
                // then rolled back, because the rollback on a copy passed the check
    Damaged,    // the file fails the check whatever is done: nothing written, the journal where it was
    Refused,    // another program holds the file, the disk is full, the file or its folder is read-only,
                // or the journal could not be moved: nothing done
};

// How much a road may spend on the decision. AtOpen: the journal is read, the database only where
// the journal cannot tell. Thorough (the repair tool): every rollback is tried on a copy first.
enum class JournalCheck { AtOpen, Thorough };

struct JournalOutcome {
    JournalVerdict verdict = JournalVerdict::None;
    QStringList kept;      // the dated names now in the file's folder
    QString why;           // for Log.txt and the repair tool's line
    int sqliteCode = 0;    // for Damaged and Refused: the SQLite code the road fails with (SQLITE_FULL,
                           // SQLITE_READONLY, SQLITE_BUSY, ...)
    QString folder;        // for SQLITE_FULL: the folder that lacks room
    qint64 roomNeeded = 0; // and the room the decision needs there, in bytes
};

// How long the decision waits for another program's lock when the caller names no time: the
// connections' busy timeout.
inline constexpr int kProgramBusyTimeout = -1;

// Decides, before SQLite reads the file through `db` (a connection opened on `path` that has run no
// statement), whether the hot journal beside it is rolled into it, and acts on it. Where no journal
// lies beside the file this costs one stat. The lock is taken through SQLite's own file handle,
// so that no other connection of this process loses its lock. Another program's lock is waited for
// up to `waitMs`, holding no lock meanwhile; a journal that another program is writing is its own
// (None).
JournalOutcome SettleHotJournal(sqlite3* db, const QString& path, JournalCheck check = JournalCheck::AtOpen,
                                int waitMs = kProgramBusyTimeout);
// The same over a connection of its own.
JournalOutcome SettleHotJournal(const QString& path, JournalCheck check = JournalCheck::AtOpen);

// The line for Log.txt or the installer's output of a journal set aside, or rolled in after the file as
// it was was kept: why, and what was kept.
QString JournalLogLine(const QString& path, const JournalOutcome& outcome);

} // namespace platform
