// What the start says of the files beside the database: a journal left by a crash beside a restored
// backup, and a share whose locks stay on this computer.

#include "main/MainForm.h"
#include "main/Program.h"

#include "common/Backup.h"
#include "common/ResourceIDs.h"
#include "contracts/IDatabaseManager.h"
#include "platform/data/Clock.h"
#include "platform/data/JournalFiles.h"
#include "platform/data/MountLocks.h"
#include "platform/data/SqliteConnection.h"
#include "tests/main/StartUpFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <string_view>
#include <tuple>
#include <utility>

namespace test {
namespace {

using namespace amb::ambrel;

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 100 rows of filler in the database, a backup into BackUp, then `change`, and a writer in `mode`
// killed inside its transaction.
void KillAWriterAfterABackUp(const QString& appDir, const QString& change, const char* mode) {
    const QString database = QDir(appDir).filePath("db.mdb");
    platform::SqliteConnection::Open(database)->ExecuteScript(
        "CREATE TABLE Filler(n INTEGER, pad BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
        "WHERE i<100) INSERT INTO Filler SELECT i, randomblob(300) FROM n;");
    ASSERT_EQ(amb::BackUpDatabase(appDir, QDir(appDir).filePath("BackUp")), amb::BackUpResult::Done);
    platform::SqliteConnection::Open(database)->Execute(change);
    QProcess writer;
    writer.start(QStringLiteral(AMB_BINARY_DIR "/tests-bin/FixDbWriter"), {mode, database});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));
}

// A backup restored by the former help's steps, which left the journal of a crash beside it: the
// start sets the journal aside and says so, and the start's backup and the first read see the backup.
TEST_F(StartUpTest, AJournalLeftBesideARestoredBackUpIsSetAsideAndTold) {
    Install(true, {"--auto-backup", "on"});
    const platform::ClockScope clock(QDateTime(QDate(2026, 12, 13), QTime(6, 45)));
    ASSERT_NO_FATAL_FAILURE(AddClerkAndPersons());
    ASSERT_NO_FATAL_FAILURE(KillAWriterAfterABackUp(AppDir(), "UPDATE Person SET LastName='Later'", "journal"));
    const QString backUp = QDir(AppDir()).filePath("BackUp");
    ASSERT_TRUE(QFile::rename(Database(), QDir(AppDir()).filePath("db-damaged.mdb")));
    QFile restored(Database());
    QFile copy(backUp + "/001.mdb");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && restored.open(QIODevice::WriteOnly));
    ASSERT_GT(restored.write(copy.readAll()), 0);
    restored.close();
    ASSERT_TRUE(QFileInfo(Database() + "-journal").size() > 0);

    auto started = StartUp();
    ASSERT_NE(started, nullptr) << m_messages.Texts().join('/').toStdString();
    started->SetAskOnClose(false);
    started->FinishBackUp();
    const QString setAside = QDir(AppDir()).filePath("db.mdb-journal.2026-12-13-064500.set-aside");
    EXPECT_EQ(m_messages.Texts(), QStringList{EnglishText(amb::res::kMsgJournalKept).replace("%1", setAside)});
    EXPECT_TRUE(QFileInfo::exists(setAside));
    EXPECT_FALSE(QFileInfo::exists(Database() + "-journal"));
    const auto person = started->Hub()->DatabaseManager()->GetPersonByID(1);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->Field("LastName").ToString(), "Kim");
    auto secondBackUp = platform::SqliteConnection::Open(backUp + "/002.mdb");
    EXPECT_EQ(secondBackUp->Query("PRAGMA integrity_check")->Field(0).ToString(), "ok");
    EXPECT_EQ(secondBackUp->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), 100);
    EXPECT_EQ(secondBackUp->Query("SELECT COUNT(*) FROM Person WHERE LastName<>'Later'")->Field(0).ToInt(), 3);
}

// A change made in place and killed, beside a backup put back by the old steps: the start completes
// the database with the journal and names the file as it was; without room for the decision, or in
// a folder that cannot be written, the start ends saying so, the file and its journal as they were.
TEST_F(StartUpTest, AJournalBesideARestoredBackUpIsToldAsWhatWasDoneWithIt) {
    Install(true);
    const platform::ClockScope clock(QDateTime(QDate(2026, 12, 13), QTime(6, 45)));
    ASSERT_NO_FATAL_FAILURE(KillAWriterAfterABackUp(AppDir(), "UPDATE Filler SET n=n+1", "update"));
    const QByteArray restored = Bytes(QDir(AppDir()).filePath("BackUp/001.mdb"));
    const QByteArray journal = Bytes(Database() + "-journal");
    ASSERT_GT(journal.size(), 0);
    const qint64 neededMB = (2 * restored.size() + journal.size() + 999999) / 1000000;
    platform::JournalFileSystem noRoom, readOnly;
    noRoom.freeBytes = [](const QString&) { return qint64(4096); };
    readOnly.folderWriteError = [](const QString&) { return EROFS; };
    const std::tuple<const char*, platform::JournalFileSystem, QString> cases[] = {
        {"room", {}, EnglishText(amb::res::kMsgJournalRolledIn).arg(Database() + ".2026-12-13-064500.set-aside")},
        {"no room", noRoom, EnglishText(amb::res::kMsgJournalNoRoom).arg(AppDir(), QString::number(neededMB))},
        {"read-only folder", readOnly, EnglishText(amb::res::kMsgDiskFull)},
    };
    for (const auto& [what, calls, told] : cases) {
        SCOPED_TRACE(what);
        for (const QString& name : QDir(AppDir()).entryList({"db.mdb*"}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(AppDir()).filePath(name));
        for (const auto& [path, content] : {std::pair{Database(), restored}, {Database() + "-journal", journal}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        const platform::JournalFileSystemScope scope(calls);
        m_messages.Clear();
        auto started = StartUp();
        EXPECT_EQ(started != nullptr, what == std::string_view("room"));
        ASSERT_EQ(m_messages.Shown().size(), 1u);
        EXPECT_TRUE(m_messages.Shown()[0].text.contains(told)) << m_messages.Shown()[0].text.toStdString();
        // Started: the file as it was and the journal are kept; ended: both lie as they were.
        const QString kept = started ? ".2026-12-13-064500.set-aside" : "";
        EXPECT_EQ(Bytes(Database() + kept), restored);
        EXPECT_EQ(Bytes(Database() + "-journal" + kept), journal);
        if (started) {
            started->SetAskOnClose(false);
            auto db = platform::SqliteConnection::Open(Database());
            EXPECT_EQ(db->Query("PRAGMA integrity_check")->Field(0).ToString(), "ok");
            EXPECT_TRUE(Bytes(QDir(AppDir()).filePath("Log.txt")).contains(" was rolled into it after the file as it"));
        } else {
            EXPECT_FALSE(m_messages.Shown()[0].text.contains("ambrel-fixdb"));
        }
    }
}

// The application folder on a Windows share mounted with nobrl: every start says so, and Log.txt names
// the mount; with the database missing there, the start first asks whether the share is connected.
TEST_F(StartUpTest, AShareWhoseLocksStayHereIsToldAtEveryStartAndInLogTxt) {
    Install(true);
    const QString folder = QFileInfo(AppDir()).canonicalFilePath();
    const QString escaped = QString(folder).replace(' ', "\\040"); // as mountinfo writes a space
    const platform::MountInfoScope mounts("90 1 0:90 / " + escaped + " rw - cifs //srv/office rw,vers=3.0,nobrl\n");
    const QString mount = folder + " (//srv/office, cifs, nobrl)";
    const QString told = EnglishText(amb::res::kMsgLocksStayLocal).replace("%1", Database()).replace("%2", mount);
    for (int start = 0; start < 2; ++start) {
        m_messages.Clear();
        auto started = StartUp();
        ASSERT_NE(started, nullptr) << m_messages.Texts().join('/').toStdString();
        started->SetAskOnClose(false);
        EXPECT_EQ(m_messages.Texts(), QStringList{told});
    }
    const QString line = " lies on " + mount + ", whose file locks do not reach other computers";
    EXPECT_EQ(Bytes(QDir(AppDir()).filePath("Log.txt")).count(line.toUtf8()), 2);

    ASSERT_TRUE(QFile::remove(Database()));
    m_messages.Clear();
    EXPECT_EQ(StartUp(), nullptr);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_TRUE(m_messages.Shown()[0].text.contains(" is where //srv/office is mounted: if the application folder "
                                                    "is on a network share, check that the share is connected"))
        << m_messages.Shown()[0].text.toStdString();
}

} // namespace
} // namespace test
