#include "tests/fixdb/FixDbFixture.h"
#include "tests/support/TempDir.h"

#include "common/Backup.h"
#include "platform/data/Clock.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/HotJournal.h"
#include "platform/data/JournalFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <memory>
#include <optional>

namespace {

using amb::fixdb::FixDatabase;
using test::Bytes;

class FixDatabaseTest : public test::FixDbTest {};

// A writer killed (SIGKILL) inside a 10,000-row transaction leaves a hot journal; one killed in
// write-ahead-log mode leaves committed rows in the log. Both end as one file in rollback-journal mode.
TEST_F(FixDatabaseTest, WhatAKilledWriterLeftIsRolledBackOrKept) {
    for (const auto& [mode, leftOver, rows] : {std::tuple{"journal", "-journal", 100}, {"wal", "-wal", 150}}) {
        SCOPED_TRACE(mode);
        const QString path = MakeDatabase(Folder(mode));
        {
            QProcess writer;
            ASSERT_NO_FATAL_FAILURE(StartWriter(writer, mode, path));
            writer.kill();
            ASSERT_TRUE(writer.waitForFinished(10000));
        }
        ASSERT_GT(QFileInfo(path + leftOver).size(), 0);
        QString reason;
        EXPECT_EQ(FixDatabase(path, reason), amb::fixdb::kRepaired) << reason.toStdString();
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(path + suffix)) << suffix;
        EXPECT_EQ(Bytes(path).mid(18, 2), QByteArray("\x01\x01")) << "not in rollback-journal mode";
        EXPECT_EQ(platform::SqliteConnection::Open(path)->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), rows);
    }
}

// Where a journal lies that a writer killed inside its transaction left: beside the file it was written
// for; beside that file's earlier copy (a backup restored after the crash); beside another database;
// beside its file damaged on a page the journal does not hold. Each scene goes through the decision as
// the program's open makes it, as the repair tool makes it, and through the repair tool.
TEST_F(FixDatabaseTest, AJournalIsRolledIntoTheFileOnlyWhereItIsTheFilesOwn) {
    using platform::JournalVerdict;
    enum class Beside { Own, OwnWithoutPageOne, EarlierCopy, BackUps, InPlace, PageSize, OtherDatabase, DamagedFile };
    using enum Beside;
    using V = JournalVerdict;
    const platform::ClockScope clock(QDateTime(QDate(2026, 12, 13), QTime(6, 45)));
    const QString setAside = "db.mdb-journal.2026-12-13-064500.set-aside";
    const QString keptFile = "db.mdb.2026-12-13-064500.set-aside";
    // The tool's lines are the English texts of their string ids.
    const QByteArray table = Bytes(test::BuiltShareDir() + "/1033/AmbResources.tsv");
    EXPECT_TRUE(table.contains(QByteArray("\n392\t" + amb::fixdb::KeptText({"%1"}).toUtf8() + "\n")));
    EXPECT_TRUE(table.contains(
        QByteArray("\n398\t" + amb::fixdb::NoRoomText("%1", 0).replace(" 0 MB", " %2 MB").toUtf8() + "\n")));
    qint64 trialBytes = 0; // a copy of the file and of the journal: room for the trial alone
    platform::JournalFileSystem noRoom, roomForTrial, readOnly, noNoReplace;
    noRoom.freeBytes = [](const QString&) { return qint64(4096); };
    roomForTrial.freeBytes = [&trialBytes](const QString&) { return trialBytes; };
    readOnly.folderWriteError = [](const QString&) { return EROFS; };
    noNoReplace.renameNoReplace = [](const char*, const char*) { return errno = EINVAL, -1; };
    const struct {
        const char* what;
        Beside beside;
        JournalVerdict atOpen;          // the program's open reads the journal alone
        std::optional<V> thorough = {}; // the repair tool tries the rollback on a copy first; unset: atOpen
        int stop = 0;                   // the page size change's write to stop at, 0 at the end of its commit
        bool killedRollBack = false;    // a run killed inside its rollback kept the pair already
        platform::JournalFileSystem calls = {};
        int refusal = 0; // the SQLite code of a refusal
    } scenes[] = {
        {.what = "own", .beside = Own, .atOpen = V::RolledBack},
        // Nothing tells whose a journal without page 1 is: the rollback passes the check on a copy,
        // and the file as it was and the journal are kept.
        {.what = "own without page 1", .beside = OwnWithoutPageOne, .atOpen = V::Kept},
        {.what = "restored backup", .beside = EarlierCopy, .atOpen = V::SetAside},
        {.what = "other backup", .beside = BackUps, .atOpen = V::SetAside},
        {.what = "in place beside a backup", .beside = InPlace, .atOpen = V::Kept},
        {.what = "page size, first write", .beside = PageSize, .atOpen = V::RolledBack, .stop = 1},
        {.what = "page size, half-way", .beside = PageSize, .atOpen = V::Kept, .stop = 10},
        {.what = "page size, commit", .beside = PageSize, .atOpen = V::Kept},
        {.what = "other database", .beside = OtherDatabase, .atOpen = V::SetAside},
        // Only a check of every page tells this file from the own one's; the open does not pay for it.
        {.what = "damaged", .beside = DamagedFile, .atOpen = V::RolledBack, .thorough = V::Damaged},
        // The rerun names the pair kept by the run killed inside its rollback, and keeps no second one.
        {.what = "rerun after killed rollback", .beside = OwnWithoutPageOne, .atOpen = V::Kept, .killedRollBack = true},
        {.what = "no room",
         .beside = OwnWithoutPageOne,
         .atOpen = V::Refused,
         .calls = roomForTrial,
         .refusal = SQLITE_FULL},
        {.what = "no room, own",
         .beside = Own,
         .atOpen = V::RolledBack,
         .thorough = V::Refused,
         .calls = noRoom,
         .refusal = SQLITE_FULL},
        {.what = "read-only", .beside = Own, .atOpen = V::Refused, .calls = readOnly, .refusal = SQLITE_READONLY},
        {.what = "folder with * in its name", .beside = OwnWithoutPageOne, .atOpen = V::Kept},
        {.what = "no rename without replace", .beside = EarlierCopy, .atOpen = V::SetAside, .calls = noNoReplace},
    };
    const auto crash = [&](const QString& path, const char* mode, const QStringList& more = {}) {
        QProcess writer;
        ASSERT_NO_FATAL_FAILURE(StartWriter(writer, mode, path, more));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
    };
    // A copy written over the file, as a file manager replaces it.
    const auto restore = [](const QByteArray& bytes, const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.what);
        const QString folder = Folder(QString(scene.what) + "/scene");
        const QString path = MakeDatabase(folder);
        const QByteArray earlier = Bytes(path);
        const QString backUps = folder + "/BackUp";
        qint64 damagedPage = 0;
        switch (scene.beside) {
        case Beside::Own:
            crash(path, "journal");
            break;
        case Beside::OwnWithoutPageOne:
            crash(path, "update");
            break;
        case Beside::EarlierCopy:
            platform::SqliteConnection::Open(path)->Execute("INSERT INTO Filler VALUES (0, x'00')");
            crash(path, "journal");
            restore(earlier, path);
            break;
        case BackUps: // two of one page count; the second's save is killed at the end of its commit
            ASSERT_EQ(amb::BackUpDatabase(folder, backUps), amb::BackUpResult::Done);
            platform::SqliteConnection::Open(path)->Execute("UPDATE Filler SET pad=randomblob(300)");
            ASSERT_EQ(amb::BackUpDatabase(folder, backUps), amb::BackUpResult::Done);
            ASSERT_EQ(QFileInfo(backUps + "/001.mdb").size(), QFileInfo(backUps + "/002.mdb").size());
            restore(Bytes(backUps + "/002.mdb"), path);
            crash(path, "commit");
            restore(Bytes(backUps + "/001.mdb"), path);
            ASSERT_EQ(Bytes(path).mid(24, 4), Bytes(path).mid(92, 4)); // a counter SQLite takes as valid
            break;
        case InPlace:
            ASSERT_EQ(amb::BackUpDatabase(folder, backUps), amb::BackUpResult::Done);
            platform::SqliteConnection::Open(path)->Execute("UPDATE Filler SET n=n+1");
            crash(path, "update");
            restore(Bytes(backUps + "/001.mdb"), path);
            break;
        case PageSize:
            crash(path, "pagesize", {QString::number(scene.stop)});
            break;
        case Beside::OtherDatabase: {
            const QString other = MakeDatabase(Folder(QString(scene.what) + "/other"), 300);
            crash(other, "journal");
            ASSERT_TRUE(QFile::copy(other + "-journal", path + "-journal"));
            break;
        }
        case Beside::DamagedFile:
            damagedPage = platform::SqliteConnection::Open(path)
                              ->Query("SELECT rootpage FROM sqlite_master WHERE name='PersonLastName'")
                              ->Field(0)
                              .ToInt();
            crash(path, "journal");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek((damagedPage - 1) * 4096));
            ASSERT_EQ(file.write(QByteArray(4096, '\x7f')), 4096);
            break;
        }
        const QByteArray file = Bytes(path);
        const QByteArray journal = Bytes(path + "-journal");
        ASSERT_GT(journal.size(), 0);
        trialBytes = file.size() + journal.size();
        const platform::JournalFileSystemScope calls(scene.calls);
        for (const char* road : {"open", "thorough", "ambrel-fixdb"}) {
            SCOPED_TRACE(road);
            const QString copy = Folder(QString(scene.what) + "/" + road) + "/db.mdb";
            ASSERT_TRUE(QFile::copy(path, copy) && QFile::copy(path + "-journal", copy + "-journal"));
            const QString at = QFileInfo(copy).path() + "/";
            if (scene.killedRollBack) {
                ASSERT_TRUE(QFile::copy(path, at + keptFile) && QFile::copy(path + "-journal", at + setAside));
            }
            const bool atOpen = road == QLatin1String("open");
            const JournalVerdict expected = atOpen ? scene.atOpen : scene.thorough.value_or(scene.atOpen);
            const QStringList kept = expected == JournalVerdict::Kept       ? QStringList{keptFile, setAside}
                                     : expected == JournalVerdict::SetAside ? QStringList{setAside}
                                                                            : QStringList{};
            if (atOpen) {
                try {
                    EXPECT_EQ(platform::SqliteConnection::Open(copy)->SettledJournal().verdict, expected);
                } catch (const platform::SqliteError& e) {
                    EXPECT_EQ(expected, JournalVerdict::Refused) << e.Description().toStdString();
                    EXPECT_EQ(e.PrimaryCode(), scene.refusal);
                }
            } else if (road == QLatin1String("thorough")) {
                const auto settled = platform::SettleHotJournal(copy, platform::JournalCheck::Thorough);
                EXPECT_EQ(settled.verdict, expected) << settled.why.toStdString();
                EXPECT_EQ(settled.sqliteCode & 0xff,
                          expected == JournalVerdict::Damaged ? SQLITE_CORRUPT : scene.refusal);
            } else {
                QString reason;
                const bool repaired = expected != JournalVerdict::Damaged && expected != JournalVerdict::Refused;
                EXPECT_EQ(FixDatabase(copy, reason), repaired ? amb::fixdb::kRepaired : amb::fixdb::kFailed);
                if (repaired) {
                    EXPECT_EQ(reason, expected == JournalVerdict::RolledBack ? QString() : amb::fixdb::KeptText(kept));
                } else if (scene.refusal != 0) {
                    EXPECT_EQ(reason, scene.refusal == SQLITE_READONLY
                                          ? "the database file or its folder is read-only"
                                          : amb::fixdb::NoRoomText(
                                                at.chopped(1), trialBytes + (scene.beside == Own ? 0 : file.size())));
                } else {
                    EXPECT_TRUE(reason.startsWith("damaged (")) << reason.toStdString();
                }
            }
            QStringList files = QDir(at).entryList(QDir::Files | QDir::Hidden);
            files.sort();
            for (const QString& name : kept) // what was kept is what the scene held
                EXPECT_EQ(Bytes(at + name), name == keptFile ? file : journal) << name.toStdString();
            switch (expected) {
            case JournalVerdict::RolledBack:
            case JournalVerdict::Kept:
                EXPECT_EQ(files, [&] {
                    QStringList all = QStringList{"db.mdb"} + kept;
                    all.sort();
                    return all;
                }());
                if (scene.beside != Beside::DamagedFile) {
                    auto db = platform::SqliteConnection::Open(copy);
                    EXPECT_EQ(db->Query("PRAGMA integrity_check")->Field(0).ToString(), "ok");
                    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), 100);
                }
                break;
            case JournalVerdict::SetAside:
                EXPECT_EQ(files, (QStringList{"db.mdb", setAside}));
                EXPECT_EQ(Bytes(copy), file);
                break;
            default:
                EXPECT_EQ(files, (QStringList{"db.mdb", "db.mdb-journal"}));
                EXPECT_EQ(Bytes(copy + "-journal"), journal);
                EXPECT_EQ(Bytes(copy), file);
                break;
            }
        }
    }
}

// Another program's save holding the database 3 s: the program's open waits for it and reads the
// committed rows, and the writer's commit lands.
TEST_F(FixDatabaseTest, AnotherProgramsLongSaveIsWaitedForAndLands) {
    const QString path = MakeDatabase(Folder("open"));
    QProcess writer;
    ASSERT_NO_FATAL_FAILURE(StartWriter(writer, "slow", path));
    ASSERT_GT(QFileInfo(path + "-journal").size(), 0);
    auto db = platform::SqliteConnection::Open(path);
    EXPECT_EQ(db->SettledJournal().verdict, platform::JournalVerdict::None);
    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), 10100);
    ASSERT_TRUE(writer.waitForFinished(30000) && writer.readAllStandardOutput() == "committed\n");
    EXPECT_EQ(QDir(Folder("open")).entryList(QDir::Files | QDir::Hidden), QStringList{"db.mdb"});
}

// A database named through two links has the journal beside its file settled and told.
TEST_F(FixDatabaseTest, AJournalBesideAFileReachedThroughLinksIsTold) {
    const platform::ClockScope clock(QDateTime(QDate(2026, 12, 13), QTime(6, 45)));
    const QString path = MakeDatabase(Folder("file"));
    const QString other = MakeDatabase(Folder("other"), 300);
    QProcess writer;
    ASSERT_NO_FATAL_FAILURE(StartWriter(writer, "journal", other));
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000) && QFile::copy(other + "-journal", path + "-journal"));
    const QString second = Folder("links") + "/second.mdb";
    ASSERT_TRUE(QFile::link(path, second) && QFile::link(second, Folder("links") + "/db.mdb"));
    const platform::JournalOutcome settled = platform::SettleHotJournal(Folder("links") + "/db.mdb");
    EXPECT_EQ(settled.verdict, platform::JournalVerdict::SetAside);
    EXPECT_EQ(settled.kept, QStringList{Folder("file") + "/db.mdb-journal.2026-12-13-064500.set-aside"});
}

// The repair tool killed at moments spread over its work on a large journal of the file's own, then
// run again: the file is repaired and nothing lies beside it that was not there before.
TEST_F(FixDatabaseTest, ARepairKilledAtAnyMomentAndRunAgainLeavesNoNewFile) {
    const QString folder = Folder("app");
    const QString path = folder + "/db.mdb";
    SetAppDir(0, folder);
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(display);
    for (const int killAfterMs : {-1, 0, 15, 30, 45, 60, 80, 100, 150}) {
        SCOPED_TRACE(killAfterMs);
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder + "/" + name);
        MakeDatabase(folder, 5000);
        {
            QProcess writer;
            ASSERT_NO_FATAL_FAILURE(StartWriter(writer, "large", path));
            writer.kill();
            ASSERT_TRUE(writer.waitForFinished(10000));
        }
        QProcess fixdb;
        fixdb.setProcessEnvironment(noDisplay);
        fixdb.start(test::BuiltProgramDir() + "/ambrel-fixdb", {"/s"});
        ASSERT_TRUE(fixdb.waitForStarted(10000));
        if (killAfterMs >= 0) {
            QThread::msleep(killAfterMs); // only spreads the moments; the outcome must not depend on it
            fixdb.kill();
        }
        ASSERT_TRUE(fixdb.waitForFinished(30000));
        if (killAfterMs < 0) { // not killed: the tool itself settles the journal, leaving nothing for the run below
            EXPECT_EQ(fixdb.exitCode(), 0) << fixdb.readAllStandardError().toStdString();
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"db.mdb"});
        }
        QString reason;
        EXPECT_EQ(FixDatabase(path, reason), amb::fixdb::kRepaired) << reason.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"db.mdb"});
        auto db = platform::SqliteConnection::Open(path);
        EXPECT_EQ(db->Query("SELECT COUNT(*) FROM sqlite_master WHERE name='Marker'")->Field(0).ToInt(), 0);
        EXPECT_EQ(db->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), 5000);
    }
}

TEST_F(FixDatabaseTest, AFileLockedByAnotherProgramIsInUseAndLeftAlone) {
    const QString path = MakeDatabase(Folder("app"));
    const QByteArray before = Bytes(path);
    QProcess holder;
    StartWriter(holder, "hold", path);
    QString reason;
    EXPECT_EQ(FixDatabase(path, reason), amb::fixdb::kFailed);
    EXPECT_EQ(reason, "in use by another program");
    EXPECT_EQ(Bytes(path), before);
}

// A program with the database open and idle holds no SQLite lock, only the shared lock on the lock
// file beside it; the repair leaves such a file alone until the last program let go.
TEST_F(FixDatabaseTest, AFileThatAProgramHasOpenIsInUseEvenWhileItIsIdle) {
    const QString path = MakeDatabase(Folder("app"));
    QString reason;
    EXPECT_EQ(FixDatabase(path, reason), amb::fixdb::kRepaired) << reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + ".lock")); // the repair makes no lock file of its own

    const QByteArray before = Bytes(path);
    auto first = std::make_unique<platform::DatabaseLock>(path, platform::DatabaseLock::Mode::Shared);
    auto second = std::make_unique<platform::DatabaseLock>(path, platform::DatabaseLock::Mode::Shared);
    ASSERT_TRUE(first->IsHeld() && second->IsHeld());
    auto connection = platform::SqliteConnection::Open(path);
    EXPECT_EQ(connection->Query("SELECT COUNT(*) FROM Filler")->Field(0).ToInt(), 100);
    for (auto* program : {&first, &second}) {
        EXPECT_EQ(FixDatabase(path, reason), amb::fixdb::kFailed);
        EXPECT_EQ(reason, "in use by another program");
        EXPECT_EQ(Bytes(path), before);
        program->reset();
    }
    EXPECT_EQ(FixDatabase(path, reason), amb::fixdb::kRepaired) << reason.toStdString();
    // A program starting while the repair runs waits for it, then holds the lock again.
    const platform::DatabaseLock repair(path, platform::DatabaseLock::Mode::Exclusive);
    ASSERT_TRUE(repair.IsHeld());
    const platform::DatabaseLock starting(path, platform::DatabaseLock::Mode::Shared);
    EXPECT_FALSE(starting.IsHeld());
    EXPECT_TRUE(starting.IsInUse());
}

// Each damaged db.mdb fails with every byte kept, and the second folder's file is still repaired.
TEST_F(FixDatabaseTest, DamagedFilesKeepEveryByteAndTheNextFolderIsStillRepaired) {
    const QString good = MakeDatabase(Folder("second"));
    SetAppDir(1, Folder("second"));
    const QString damaged = Folder("first") + "/db.mdb";
    SetAppDir(0, Folder("first"));
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not an Ambrel database (not a SQLite database file)",
         [&] {
             QFile f(damaged);
             f.open(QIODevice::WriteOnly);
             f.write("Name\tCity\nAnn\tSeoul\n");
         }},
        {"not an Ambrel database (the file is empty)", [&] { QFile(damaged).open(QIODevice::WriteOnly); }},
        {"not an Ambrel database (schema version 0, expected 1)",
         [&] { platform::SqliteConnection::Create(damaged)->Execute("CREATE TABLE t(x)"); }},
        {"damaged (", [&] {
             MakeDatabase(Folder("first"), 2000);
             QFile f(damaged);
             f.open(QIODevice::ReadWrite);
             f.seek(f.size() / 2 / 4096 * 4096);
             f.write(QByteArray(4096, '\x5a'));
         }}};
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        QFile::remove(damaged);
        make();
        const QByteArray before = Bytes(damaged);
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(shown.icon, amb::fixdb::MessageIcon::Critical);
        const QStringList lines = shown.prompt.split('\n');
        ASSERT_EQ(lines.size(), 5) << shown.prompt.toStdString();
        EXPECT_EQ(lines[0], "Not every Ambrel database could be fixed.");
        EXPECT_TRUE(lines[2].startsWith(damaged + ": failed: " + reason)) << lines[2].toStdString();
        EXPECT_EQ(lines[4], good + ": repaired");
        EXPECT_EQ(Bytes(damaged), before);
    }
}

} // namespace
