#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace platform {

// What a rollback journal says of the file it was written for, read the way SQLite plays it back:
// every segment's header, then its records (page number, page, checksum) up to the first record
// whose checksum fails. Reading costs as much as the journal, never as much as the database.
struct JournalFacts {
    bool readable = true; // false: the journal could not be opened, which tells nothing of it
    QString problem;      // not empty: no journal SQLite would play back (why)
    uint32_t pageSize = 0;
    uint32_t initialPages = 0; // the file's size in pages before the transaction
    uint32_t records = 0;
    uint32_t highestPage = 0;
    std::optional<QByteArray> firstPage; // the copy of page 1 as it was before the transaction
};

JournalFacts ReadJournalFacts(const QString& journalPath);

enum class JournalOwner {
    Own,       // written for this file: rolling it back restores the file as it was
    Foreign,   // not written for this file
    Undecided, // nothing in the two files tells
};

struct JournalJudgement {
    JournalOwner owner;
    QString why;
};

// Compares the journal with the file's page 1 (`firstPage`, the page as the file holds it now) and
// its size in pages.
JournalJudgement JudgeJournal(const JournalFacts& journal, const QByteArray& firstPage, qint64 filePages);

// The page size named by a database header (the value 1 stands for 65,536), 0 when none.
uint32_t HeaderPageSize(const QByteArray& header);

} // namespace platform
