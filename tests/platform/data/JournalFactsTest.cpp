#include "platform/data/JournalFacts.h"
#include "platform/data/SqliteConnection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

using platform::JournalOwner;

namespace {

// A page 1 of `size` bytes whose header names the size, the change counter and the number that
// validates it, and an application id.
QByteArray FirstPage(quint32 counter, quint16 size = 4096, quint32 validFor = 0, quint32 applicationId = 0) {
    QByteArray page(size, '\0');
    page.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    qToBigEndian<quint16>(size, page.data() + 16);
    qToBigEndian<quint32>(counter, page.data() + 24);
    qToBigEndian<quint32>(applicationId, page.data() + 68);
    qToBigEndian<quint32>(validFor ? validFor : counter, page.data() + 92);
    page[200] = 'x'; // the schema's first bytes
    return page;
}

} // namespace

// Each rule of the decision, from the journal's facts and the file's page 1 alone.
TEST(JournalFacts, AJournalIsTheFilesOwnOnlyOnEvidenceNoCopyShares) {
    const QByteArray before = FirstPage(7);
    QByteArray otherContent = before;
    otherContent[300] = 'y';
    const struct {
        const char* what;
        std::optional<QByteArray> journalPage = {};
        QByteArray filePage;
        qint64 fileBytes = 10 * 4096;
        bool bornAfter = false;
        QString problem = {};
        quint32 highestPage = 3;
        JournalOwner owner;
    } cases[] = {
        {.what = "no journal", .filePage = before, .problem = "no header", .owner = JournalOwner::Foreign},
        {.what = "page past the size", .filePage = before, .highestPage = 11, .owner = JournalOwner::Foreign},
        {.what = "page 1 unwritten", .journalPage = before, .filePage = before, .owner = JournalOwner::Own},
        {.what = "page 1 of a fresh copy",
         .journalPage = FirstPage(1),
         .filePage = FirstPage(1),
         .owner = JournalOwner::Undecided},
        {.what = "file made after the journal",
         .journalPage = before,
         .filePage = before,
         .bornAfter = true,
         .owner = JournalOwner::Undecided},
        {.what = "page 1 written", .journalPage = before, .filePage = FirstPage(8), .owner = JournalOwner::Own},
        {.what = "page 1 written, file made after",
         .journalPage = before,
         .filePage = FirstPage(8),
         .bornAfter = true,
         .owner = JournalOwner::Undecided},
        {.what = "page size changed",
         .journalPage = before,
         .filePage = FirstPage(8, 1024),
         .owner = JournalOwner::Undecided},
        {.what = "application id changed",
         .journalPage = before,
         .filePage = FirstPage(8, 4096, 0, 5),
         .owner = JournalOwner::Undecided},
        {.what = "page size differs, same counter",
         .journalPage = before,
         .filePage = FirstPage(7, 1024),
         .owner = JournalOwner::Undecided},
        {.what = "counter not validated",
         .journalPage = before,
         .filePage = FirstPage(8, 4096, 3),
         .owner = JournalOwner::Foreign},
        {.what = "other counter", .journalPage = before, .filePage = FirstPage(9), .owner = JournalOwner::Foreign},
        {.what = "same counter, other page 1",
         .journalPage = before,
         .filePage = otherContent,
         .owner = JournalOwner::Foreign},
        {.what = "no page 1, file smaller", .filePage = before, .fileBytes = 9 * 4096, .owner = JournalOwner::Foreign},
        {.what = "no page 1", .filePage = before, .owner = JournalOwner::Undecided},
        {.what = "no header in the file", .filePage = QByteArray(100, '\0'), .owner = JournalOwner::Undecided},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::JournalFacts journal;
        journal.problem = c.problem;
        journal.pageSize = 4096;
        journal.initialPages = 10;
        journal.records = 3;
        journal.highestPage = c.highestPage;
        journal.firstPage = c.journalPage;
        const auto judged = platform::JudgeJournal(
            journal, {.firstPage = c.filePage, .bytes = c.fileBytes, .bornAfterJournal = c.bornAfter});
        EXPECT_EQ(judged.owner, c.owner) << judged.why.toStdString();
    }
}

// Two copies of one file given counters of their own differ on page 1 and still pass the check.
TEST(JournalFacts, CopiesGivenACounterOfTheirOwnStayValid) {
    test::TempDir dir;
    const QString first = dir.FilePath("001.mdb");
    platform::SqliteConnection::Create(first)->ExecuteScript("CREATE TABLE t(x); INSERT INTO t VALUES (1);");
    const QString second = dir.FilePath("002.mdb");
    ASSERT_TRUE(QFile::copy(first, second));
    QByteArray headers[2];
    for (int i = 0; i < 2; ++i) {
        const QString path = i == 0 ? first : second;
        ASSERT_TRUE(platform::GiveOwnChangeCounter(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        headers[i] = file.read(100);
        EXPECT_EQ(headers[i].mid(24, 4), headers[i].mid(92, 4));
        auto db = platform::SqliteConnection::Open(path);
        EXPECT_EQ(db->Query("PRAGMA integrity_check")->Field(0).ToString(), "ok");
        EXPECT_EQ(db->Query("SELECT x FROM t")->Field(0).ToInt(), 1);
    }
    EXPECT_NE(headers[0].mid(24, 4), headers[1].mid(24, 4));
}
