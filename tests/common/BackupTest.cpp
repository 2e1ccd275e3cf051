#include "common/Backup.h"
#include "common/BackupFiles.h"
#include "platform/data/SqliteConnection.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <map>
#include <semaphore>

using platform::SqliteConnection;

namespace {

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(m_data));
        SqliteConnection::Create(DatabasePath())
            ->ExecuteScript("CREATE TABLE Person (ID INTEGER PRIMARY KEY, Name TEXT); "
                            "CREATE INDEX PersonName ON Person (Name); "
                            "INSERT INTO Person (Name) VALUES ('김철수');");
    }

    void TearDown() override { amb::SetFileFaultForTesting(nullptr); }

    QString DatabasePath() const { return QDir(m_data).filePath("db.mdb"); }
    QString Copy(const char* name) const { return QDir(m_backup).filePath(name); }
    static mode_t Mode(const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
    }
    QStringList Listing() const { return QDir(m_backup).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    void Touch(const QString& name) {
        QFile file(QDir(m_backup).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    bool BackUp(QString* error = nullptr) { return Result(error) == amb::BackUpResult::Done; }
    amb::BackUpResult Result(QString* error = nullptr) { return amb::BackUpDatabase(m_data, m_backup, error); }

    test::TempDir m_dir;
    QString m_data = m_dir.FilePath("교회 자료");
    QString m_backup = QDir(m_data).filePath("BackUp");
};

QStringList Names(int from, int to) {
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << QString("%1.mdb").arg(n, 3, 10, QLatin1Char('0'));
    names.sort();
    return names;
}

} // namespace

TEST_F(BackupTest, CopiesOnlyCommittedDataIntoAReadOnlyFile) {
    auto writer = SqliteConnection::Open(DatabasePath());
    {
        platform::SqliteTransaction busy(*writer);
        writer->Execute("INSERT INTO Person (Name) VALUES ('uncommitted')");
        QString error;
        ASSERT_TRUE(BackUp(&error)) << error.toStdString();
    }
    EXPECT_EQ(Listing(), QStringList{"001.mdb"});
    // Read-only and private to the owner, as the folder the backup made for it.
    EXPECT_EQ(Mode(Copy("001.mdb")), 0400u);
    EXPECT_EQ(Mode(m_backup), 0700u);
    const auto rows = SqliteConnection::Open(Copy("001.mdb"))->Query("SELECT Name FROM Person");
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Field(0).ToString(), "김철수");
}

// The start does not wait for the copy: the copy is of the database as it was when the backup
// started, and a save made meanwhile waits for it (it neither fails nor gets into the copy), however
// the two threads meet.
TEST_F(BackupTest, TheCopyIsOfTheStartEvenWhenASaveCommitsMeanwhile) {
    auto started = amb::StartBackUp(m_data, m_backup);
    auto writer = SqliteConnection::Open(DatabasePath());
    writer->Execute("INSERT INTO Person (Name) VALUES ('saved meanwhile')");
    const amb::BackUpReport report = started.get();
    ASSERT_EQ(report.result, amb::BackUpResult::Done) << report.errorText.toStdString();
    EXPECT_EQ(writer->Query("SELECT COUNT(*) FROM Person")->Field(0).ToInt(), 2);
    const auto rows = SqliteConnection::Open(Copy("001.mdb"))->Query("SELECT Name FROM Person");
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Field(0).ToString(), "김철수");
    EXPECT_EQ(Listing(), QStringList{"001.mdb"});
}

TEST_F(BackupTest, KeepsTheTwentyNewestNumberedCopiesAndNeverAStrayFile) {
    ASSERT_TRUE(QDir().mkpath(m_backup));
    for (const char* stray : {"notes.txt", "old.mdb", "12345678901.mdb"}) // the last too long to be ours
        Touch(stray);
    for (int run = 0; run < 25; ++run)
        ASSERT_TRUE(BackUp());
    QStringList expected = Names(6, 25) << "12345678901.mdb"
                                        << "notes.txt"
                                        << "old.mdb";
    expected.sort();
    EXPECT_EQ(Listing(), expected);
}

TEST_F(BackupTest, RemovesTheUnfinishedCopiesOfAnInterruptedBackupOnly) {
    ASSERT_TRUE(QDir().mkpath(m_backup));
    const QStringList leftovers{".db.mdb.a1B2c3.tmp", ".db.mdb.Zz9.tmp"};
    const QStringList others{".db.mdb.tmp", "db.mdb.a1B2c3.tmp", ".db.mdb.a1B2c3.tmp.keep", ".DB.MDB.a1B2c3.TMP",
                             "notes.tmp"};
    for (const QString& name : leftovers + others)
        Touch(name);
    ASSERT_TRUE(QDir().mkpath(Copy(".db.mdb.folder.tmp"))); // not a file: left alone
    ASSERT_TRUE(BackUp());
    QStringList expected = others + QStringList{"001.mdb"};
    expected.sort();
    EXPECT_EQ(Listing(), expected);
    EXPECT_TRUE(QFileInfo(Copy(".db.mdb.folder.tmp")).isDir());
}

TEST_F(BackupTest, PrunesInNumericOrderPastNineHundredNinetyNine) {
    ASSERT_TRUE(QDir().mkpath(m_backup));
    for (const QString& name : Names(990, 1008)) // 19 copies; "1000.mdb" sorts before "990.mdb" by name
        Touch(name);
    ASSERT_TRUE(BackUp());
    ASSERT_TRUE(BackUp());
    EXPECT_EQ(Listing(), Names(991, 1010));
}

TEST_F(BackupTest, FailedBackupIsReportedAndKeepsEveryOlderCopy) {
    for (int run = 0; run < 20; ++run)
        ASSERT_TRUE(BackUp());
    const QStringList before = Listing();

    QString error;
    ASSERT_TRUE(QFile::rename(DatabasePath(), DatabasePath() + ".away"));
    EXPECT_FALSE(BackUp(&error));
    EXPECT_TRUE(error.contains("db.mdb")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(DatabasePath())); // never created by the backup
    EXPECT_EQ(Listing(), before);

    QFile notDatabase(DatabasePath());
    ASSERT_TRUE(notDatabase.open(QIODevice::WriteOnly));
    notDatabase.write(QByteArray(8192, 'x'));
    notDatabase.close();
    error.clear();
    EXPECT_FALSE(BackUp(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Listing(), before); // no temporary file left behind either

    ASSERT_TRUE(QFile::remove(DatabasePath()));
    ASSERT_TRUE(QFile::rename(DatabasePath() + ".away", DatabasePath()));
    EXPECT_EQ(amb::BackUpDatabase(m_data, QString(), &error), amb::BackUpResult::Failed);
    if (::geteuid() != 0) { // permissions do not stop root
        ASSERT_TRUE(QFile::setPermissions(m_backup, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_FALSE(BackUp(&error));
        QFile::setPermissions(m_backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(Listing(), before);
    }
    EXPECT_TRUE(BackUp());
    EXPECT_EQ(Listing(), Names(2, 21));
}

TEST_F(BackupTest, ADamagedDatabaseGivesNoCopyAndKeepsEveryGoodOne) {
    for (int run = 0; run < 20; ++run)
        ASSERT_TRUE(BackUp());
    const QStringList before = Listing();
    ASSERT_TRUE(test::DamageIndexRootPage(DatabasePath(), "PersonName"));
    // The damage does not stop reading the table: only a check finds it.
    EXPECT_EQ(SqliteConnection::Open(DatabasePath())->Query("SELECT COUNT(*) FROM Person")->Field(0).ToInt(), 1);

    QString error;
    EXPECT_EQ(Result(&error), amb::BackUpResult::Damaged);
    EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
    EXPECT_EQ(Listing(), before); // 001 to 020 stay, and no unfinished copy is left
    EXPECT_EQ(Result(), amb::BackUpResult::Damaged);
    EXPECT_EQ(Listing(), before);
}

// Two programs start together with automatic backup on and a third backs up while both copies wait
// to be numbered (all three listed the same next number); a killed backup left its copy. Every backup
// gets a checked file of its own, whatever the folder's file system can do.
TEST_F(BackupTest, BackupsStartedTogetherEachGetACheckedFileOfTheirOwn) {
    SqliteConnection::Open(DatabasePath())
        ->ExecuteScript("CREATE TABLE Pad (Data BLOB); INSERT INTO Pad VALUES (randomblob(3000000));");
    using Step = amb::FileStep;
    const struct {
        const char* folder;
        int rounds = 3;
        std::map<Step, int> faults = {}; // what each step meets
    } rows[] = {
        {.folder = "local", .rounds = 20},
        {.folder = "FAT", .faults = {{Step::Link, EPERM}}},
        {.folder = "FAT by FUSE", .faults = {{Step::Link, EPERM}, {Step::Rename, EINVAL}, {Step::ReadOnly, ENOSYS}}},
        {.folder = "SMB", .faults = {{Step::Link, EOPNOTSUPP}, {Step::Rename, EINVAL}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        m_backup = m_dir.FilePath(row.folder);
        for (int round = 1; round <= row.rounds; ++round) {
            if (round > 1)
                Touch(".db.mdb.killed.tmp");
            // The first two backups to come just before they publish are held until the third is done; one that
            // never comes (it failed before) ends the waits after a while, and its report fails the round.
            std::counting_semaphore<2> arrived(0), open(0);
            std::atomic<int> links = 0, made = 0;
            amb::SetFileFaultForTesting([&](amb::FileStep step) {
                if (step == Step::Made && made++ == 0)
                    amb::RemoveLeftoverCopies(m_backup); // takes the first copy, not yet locked, for a leftover
                if (step == Step::Link && links++ < 2) {
                    arrived.release();
                    (void)open.try_acquire_for(std::chrono::seconds(30));
                }
                return row.faults.contains(step) ? row.faults.at(step) : 0;
            });
            const auto backUp = [this] { return amb::RunBackUp(m_data, m_backup); };
            auto first = std::async(std::launch::async, backUp), second = std::async(std::launch::async, backUp);
            for (int held = 0; held < 2; ++held)
                (void)arrived.try_acquire_for(std::chrono::seconds(30));
            const amb::BackUpReport third = backUp();
            open.release(2);
            for (const amb::BackUpReport& report : {first.get(), second.get(), third})
                ASSERT_EQ(report.result, amb::BackUpResult::Done) << round << ": " << report.errorText.toStdString();
            ASSERT_EQ(Listing(), Names(qMax(1, 3 * round - 19), 3 * round)) << round;
            for (const QString& name : Names(3 * round - 2, 3 * round)) {
                SCOPED_TRACE(name.toStdString());
                EXPECT_TRUE(row.faults.contains(Step::ReadOnly) || Mode(Copy(qPrintable(name))) == 0400);
                auto copy = SqliteConnection::Open(Copy(qPrintable(name)));
                EXPECT_EQ(copy->Query("PRAGMA quick_check")->Field(0).ToString(), "ok");
                EXPECT_EQ(copy->Query("SELECT COUNT(*) FROM Person")->Field(0).ToInt(), 1);
            }
        }
    }
}
