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

// What the file beside the journal shows of itself.
struct FileFacts {
    QByteArray firstPage;          // page 1 as the file holds it now (its header alone where it names no page size)
    qint64 bytes = 0;              // the file's size
    bool bornAfterJournal = false; // the file came into being after the journal was last written
};

// Compares the journal with the file. Equal page 1 alone proves nothing: SQLite's online backup gives
// every copy the change counter 1, so copies of one size share page 1; and a page size, schema format
// or application id that differs proves nothing either (SQLite plays a journal back at its own page size).
JournalJudgement JudgeJournal(const JournalFacts& journal, const FileFacts& file);

// Gives the SQLite file at `path` (closed, without a journal, that nobody else has open) a change
// counter drawn at random, so that no two copies the program writes share page 1 with each other or
// with the file they were copied from. The header stays valid: the counter and the number SQLite
// checks it against change together. False when the file could not be written.
bool GiveOwnChangeCounter(const QString& path);

// The page size named by a database header (the value 1 stands for 65,536), 0 when none.
uint32_t HeaderPageSize(const QByteArray& header);

} // namespace platform
