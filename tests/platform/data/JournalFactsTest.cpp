/*
 * Checks platform::JudgeJournal, which decides from a leftover journal's facts and the database
 * file's page 1 whether the journal belongs to that file (Own), to some other file (Foreign), or
 * cannot be told (Undecided). FirstPage builds a bare page 1 that holds only the header fields the
 * decision reads, plus one schema byte. Each case states only what it changes: where the journal's
 * copy of page 1 is absent, the file has no page-1 evidence to match, and the default file is ten
 * 4096-byte pages with change counter 7. The journal facts at the call stay fixed, so a case's
 * result depends only on its overrides.
 */
#include "platform/data/JournalFacts.h"

#include <gtest/gtest.h>

#include <QtEndian>

using platform::JournalOwner;

namespace {

// A page 1 of `size` bytes whose header names the size, the change counter and the number that
// validates it.
QByteArray FirstPage(quint32 counter, quint16 size = 4096, quint32 validFor = 0) {
    // The offsets follow the SQLite header layout: a 16-byte magic string at 0, the page size as a
    // big-endian 16-bit value at 16, the change counter at 24, and at 92 the counter value for
    // which the header fields are valid.
    QByteArray page(size, '\0');
    page.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    qToBigEndian<quint16>(size, page.data() + 16);
    qToBigEndian<quint32>(counter, page.data() + 24);
    // A zero validFor makes the header valid for its own counter; a case gives a different value
    // to get a counter the header does not vouch for, e.g. FirstPage(8, 4096, 3).
    qToBigEndian<quint32>(validFor ? validFor : counter, page.data() + 92);
    page[200] = 'x'; // the schema's first bytes
    return page;
}

} // namespace

// Each rule of the decision, from the journal's facts and the file's page 1 alone.
TEST(JournalFacts, AJournalIsTheFilesOwnOnlyOnEvidenceNoCopyShares) {
    using enum JournalOwner;
    const QByteArray before = FirstPage(7);
    QByteArray otherContent = before;
    // Byte 300 lies past every header field, so this page has the same size and counter 7 as
    // `before` but different content.
    otherContent[300] = 'y';
    const struct {
        const char* what;
        std::optional<QByteArray> journal = {}; // the journal's copy of page 1
        QByteArray file = FirstPage(7);         // the file's page 1
        // 10 × 4096 bytes matches the journal's 10 initial pages, so a file is only short in the
        // case that sets 9 × 4096.
        qint64 bytes = 10 * 4096;
        bool bornAfter = false;
        QString problem = {};
        // Page 3 is inside the 10 pages the journal started from; the case with 11 names a page
        // past that size.
        quint32 highestPage = 3;
        JournalOwner owner;
    } cases[] = {
        {.what = "no journal", .problem = "no header", .owner = Foreign},
        {.what = "page past the size", .highestPage = 11, .owner = Foreign},
        {.what = "page 1 unwritten", .journal = before, .owner = Own},
        {.what = "page 1 of a fresh copy", .journal = FirstPage(1), .file = FirstPage(1), .owner = Undecided},
        {.what = "file made after the journal", .journal = before, .bornAfter = true, .owner = Undecided},
        {.what = "page 1 written", .journal = before, .file = FirstPage(8), .owner = Own},
        {.what = "written, made after", .journal = before, .file = FirstPage(8), .bornAfter = true, .owner = Undecided},
        {.what = "page size changed", .journal = before, .file = FirstPage(8, 1024), .owner = Undecided},
        {.what = "page size differs, same counter", .journal = before, .file = FirstPage(7, 1024), .owner = Undecided},
        {.what = "counter not validated", .journal = before, .file = FirstPage(8, 4096, 3), .owner = Foreign},
        {.what = "other counter", .journal = before, .file = FirstPage(9), .owner = Foreign},
        {.what = "same counter, other page 1", .journal = before, .file = otherContent, .owner = Foreign},
        {.what = "no page 1, file smaller", .bytes = 9 * 4096, .owner = Foreign},
        {.what = "no page 1", .owner = Undecided},
        {.what = "no header in the file", .journal = before, .file = QByteArray(100, '\0'), .owner = Undecided},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal side is fixed at 4096-byte pages, 10 initial pages and 3 records, so a case
        // changes only its problem text, its highest page and its copy of page 1.
        const auto judged =
            platform::JudgeJournal({.problem = c.problem,
                                    .pageSize = 4096,
                                    .initialPages = 10,
                                    .records = 3,
                                    .highestPage = c.highestPage,
                                    .firstPage = c.journal},
                                   {.firstPage = c.file, .bytes = c.bytes, .bornAfterJournal = c.bornAfter});
        EXPECT_EQ(judged.owner, c.owner) << judged.why.toStdString();
    }
}
