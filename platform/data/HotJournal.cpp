#include "platform/data/HotJournal.h"

#include "platform/data/Clock.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/JournalFacts.h"
#include "platform/data/JournalFiles.h"
#include "platform/data/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kLockStepMs = 20;
constexpr qint64 kCopyChunk = 1 << 20;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

JournalOutcome Outcome(JournalVerdict verdict, const QStringList& kept, const QString& why, int code = 0) {
    JournalOutcome outcome;
    outcome.verdict = verdict;
    outcome.kept = kept;
    outcome.why = why;
    outcome.sqliteCode = code;
    return outcome;
}

// A lock taken on the database through SQLite's own handle, given back when the scope ends. A
// descriptor of our own would drop the locks of every connection of this process when closed.
class FileLock {
public:
    explicit FileLock(sqlite3_file* file) : m_file(file) {}
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // One try; SQLite's result code. A failed try for the exclusive lock leaves SQLite's pending lock,
    // which Release gives back.
    int Try(int level) {
        const int rc = m_file->pMethods->xLock(m_file, level);
        m_held = m_held || rc == SQLITE_OK;
        return rc;
    }
    void Release() {
        if (std::exchange(m_held, false))
            m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE);
    }

private:
    sqlite3_file* m_file;
    bool m_held = false;
};

// SQLite takes a journal for hot only when its first byte is set; a zeroed header is a finished one.
bool JournalIsSet(const QString& journal) {
    QFile file(journal);
    char first = 0;
    return file.open(QIODevice::ReadOnly) && file.read(&first, 1) == 1 && first != 0;
}

QByteArray ReadAt(sqlite3_file* file, qint64 offset, int size) {
    QByteArray bytes(size, '\0');
    const int rc = file->pMethods->xRead(file, bytes.data(), size, offset);
    // A short read fills the rest with zeros, as SQLite reads a page past the end.
    return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? bytes : QByteArray();
}

// A check that could not run (a full disk, a file that cannot be read) tells nothing of the file.
enum class Check { Passed, Failed, NotRun };

// SQLite's integrity check of the file a URI or path names; `verdict` is its first line or the error.
Check CheckFile(const QString& name, int flags, QString& verdict) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(name).constData(), &raw, flags, nullptr);
    const Connection db(raw);
    sqlite3_stmt* statement = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(raw, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finish(statement, &sqlite3_finalize);
    if (statement)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) {
        verdict = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = (raw ? sqlite3_errcode(raw) : rc) & 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Check::Failed : Check::NotRun;
    }
    verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    return verdict == QLatin1String("ok") ? Check::Passed : Check::Failed;
}

// The name of the copies a trial makes beside the database "db.mdb": ".db.mdb.*.trial", which no
// other file has. The folder's own name, which may hold any character, is never a pattern.
QString TrialName(const QString& path) {
    return QLatin1Char('.') + QFileInfo(path).fileName() + QStringLiteral(".*.trial");
}

// What a trial killed half-way left; the lock on the database keeps any other trial of it away.
void RemoveLeftoverTrials(const QString& path) {
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString name = TrialName(path);
    for (const QString& left :
         folder.entryList({name, name + QStringLiteral("-journal")}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(left)); // one that stays is tried again by the next trial
}

// A copy that nobody else knows of, removed with its journal however the scope ends.
class TrialFile {
public:
    explicit TrialFile(const QString& path)
        : m_file(QFileInfo(path).absoluteDir().filePath(
              TrialName(path).replace(QLatin1Char('*'), QStringLiteral("XXXXXX")))) {}
    ~TrialFile() { QFile::remove(m_file.fileName() + QStringLiteral("-journal")); }
    TrialFile(const TrialFile&) = delete;
    TrialFile& operator=(const TrialFile&) = delete;

    // Copies every byte of the database, read through SQLite's handle under the lock held.
    bool CopyFrom(sqlite3_file* file, bool sync) {
        sqlite3_int64 size = 0;
        if (!m_file.open() || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
            return false;
        for (qint64 offset = 0; offset < size; offset += kCopyChunk) {
            const QByteArray chunk =
                ReadAt(file, offset, static_cast<int>(std::min<qint64>(kCopyChunk, size - offset)));
            if (chunk.isEmpty() || m_file.write(chunk) != chunk.size())
                return false;
        }
        const bool flushed = m_file.flush() && (!sync || ::fsync(m_file.handle()) == 0);
        m_file.close();
        return flushed;
    }
    QString Path() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

// A failed file call that a full disk explains; any other failure to write is told as read-only.
bool NoRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool SameBytes(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(kCopyChunk) != second.read(kCopyChunk))
            return false;
    }
    return true;
}

class Settler {
public:
    Settler(sqlite3* db, sqlite3_file* file, const QString& path, FileLock& lock)
        : m_db(db), m_file(file), m_path(path), m_journal(path + QStringLiteral("-journal")),
          m_folder(QFileInfo(path).absolutePath()), m_lock(lock) {}

    JournalOutcome Decide(JournalCheck check) {
        RemoveLeftoverTrials(m_path);
        // A file that cannot be read is no evidence against its journal.
        const QByteArray header = ReadAt(m_file, 0, 100);
        const int pageSize = static_cast<int>(HeaderPageSize(header));
        const QByteArray firstPage = pageSize > 0 ? ReadAt(m_file, 0, pageSize) : header;
        sqlite3_int64 bytes = 0;
        if (firstPage.isEmpty() || m_file->pMethods->xFileSize(m_file, &bytes) != SQLITE_OK)
            return Refused(SQLITE_IOERR, QStringLiteral("the database cannot be read"));
        const JournalFacts facts = ReadJournalFacts(m_journal);
        if (!facts.readable)
            return Refused(SQLITE_IOERR, facts.problem);
        m_bytes = bytes;
        m_journalBytes = QFileInfo(m_journal).size();
        const JournalJudgement judgement = JudgeJournal(
            facts, {.firstPage = firstPage, .bytes = bytes, .bornAfterJournal = BornAfterLastWrite(m_path, m_journal)});
        m_why = judgement.why;
        switch (judgement.owner) {
        case JournalOwner::Own:
            if (check == JournalCheck::AtOpen)
                return RollBack(JournalVerdict::RolledBack, {});
            return RollBackIf(Trial());
        case JournalOwner::Foreign:
            return check == JournalCheck::AtOpen ? SetAside() : SetAsideIf(FileAsItIs());
        case JournalOwner::Undecided:
            break;
        }
        // A run killed inside the rollback kept the file as it was already: its pair is named again.
        if (const QStringList earlier = EarlierPair(); !earlier.isEmpty()) {
            if (const Check trial = Trial(); trial != Check::Passed)
                return trial == Check::Failed ? NotRolledBack() : NotChecked();
            return RollBack(JournalVerdict::Kept, earlier);
        }
        // The copy of the file as it was, and the trial's copy of the file and of the journal.
        if (!HasRoom(2 * m_bytes + m_journalBytes))
            return Full();
        QStringList kept;
        {
            // The file as it was is kept before the trial, so that a pass still keeps the way back.
            TrialFile asItWas(m_path);
            if (!asItWas.CopyFrom(m_file, true))
                return CopyFailed(QStringLiteral("the file could not be copied before its rollback"));
            if (const Check trial = Trial(); trial != Check::Passed)
                return trial == Check::Failed ? NotRolledBack() : NotChecked();
            int error = 0;
            kept << KeepDated(asItWas.Path(), m_path, Keep::Move, error);
            if (!kept[0].isEmpty())
                kept << KeepDated(m_journal, m_journal, Keep::Copy, error);
            if (kept.size() < 2 || kept[1].isEmpty()) {
                if (!kept[0].isEmpty())
                    QFile::remove(kept[0]); // a copy of the file as it is, which is left byte for byte
                if (NoRoom(error))
                    return Full();
                return Refused(SQLITE_READONLY, QStringLiteral("the file and its journal could not be kept (%1)")
                                                    .arg(QString::fromLocal8Bit(std::strerror(error))));
            }
        }
        // Should the names not reach the disk, a power cut brings back only what the next open decides again.
        SyncPath(m_folder, O_RDONLY | O_DIRECTORY);
        return RollBack(JournalVerdict::Kept, kept);
    }

private:
    JournalOutcome RollBackIf(Check trial) {
        switch (trial) {
        case Check::Passed:
            return RollBack(JournalVerdict::RolledBack, {});
        case Check::Failed:
            return NotRolledBack();
        case Check::NotRun:
            break;
        }
        return NotChecked();
    }
    // A journal whose rollback fails the check is another file's, unless the file fails it as well.
    JournalOutcome NotRolledBack() { return SetAsideIf(FileAsItIs()); }
    JournalOutcome SetAsideIf(Check fileAsItIs) {
        switch (fileAsItIs) {
        case Check::Passed:
            return SetAside();
        case Check::Failed:
            return Damaged();
        case Check::NotRun:
            break;
        }
        return NotChecked();
    }
    JournalOutcome NotChecked() const {
        if (m_lacksRoom)
            return Full();
        return Refused(SQLITE_CANTOPEN, QStringLiteral("nothing was done, as the check could not run"));
    }

    bool HasRoom(qint64 needed) {
        m_needed = needed;
        const qint64 free = FreeBytes(m_folder);
        m_lacksRoom = free >= 0 && free < needed;
        return !m_lacksRoom;
    }
    JournalOutcome Full() const {
        JournalOutcome outcome =
            Refused(SQLITE_FULL, QStringLiteral("the disk that holds %1 is full: about %2 bytes are "
                                                "needed there")
                                     .arg(m_folder)
                                     .arg(m_needed));
        outcome.folder = m_folder;
        outcome.roomNeeded = m_needed;
        return outcome;
    }
    // A copy cut short by a full disk is told as such; any other failure with its cause.
    JournalOutcome CopyFailed(const QString& what) {
        if (!HasRoom(m_needed))
            return Full();
        if (const int error = FolderWriteError(m_folder); error != 0)
            return Refused(SQLITE_READONLY, what);
        return Refused(SQLITE_CANTOPEN, what);
    }

    // The rollback done first on a copy of the file and of its journal, then SQLite's check of it.
    Check Trial() {
        if (!HasRoom(m_bytes + m_journalBytes))
            return Check::NotRun;
        TrialFile trial(m_path);
        QString verdict = QStringLiteral("the copy could not be made");
        const Check result =
            trial.CopyFrom(m_file, false) && QFile::copy(m_journal, trial.Path() + QStringLiteral("-journal"))
                ? CheckFile(trial.Path(), SQLITE_OPEN_READWRITE, verdict)
                : Check::NotRun;
        if (result == Check::NotRun)
            HasRoom(m_needed); // a copy cut short by a full disk
        if (result != Check::Passed)
            m_why += QStringLiteral("; rolled back on a copy: ") + verdict;
        return result;
    }

    // The file read as it is, its journal unread.
    Check FileAsItIs() {
        QString verdict;
        const QString uri = QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?immutable=1");
        const Check result = CheckFile(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, verdict);
        if (result != Check::Passed)
            m_why += QStringLiteral("; the file as it is: ") + verdict;
        return result;
    }

    // The pair an earlier run kept before a rollback that did not end: its journal is this one, byte for byte.
    QStringList EarlierPair() const {
        const QDir folder(m_folder);
        const QString journal = QFileInfo(m_journal).fileName();
        const QString file = QFileInfo(m_path).fileName();
        for (const QString& name :
             folder.entryList({journal + QStringLiteral(".*.set-aside")}, QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString asItWas = folder.filePath(file + name.mid(journal.size()));
            if (QFileInfo(asItWas).isFile() && SameBytes(folder.filePath(name), m_journal))
                return {asItWas, folder.filePath(name)};
        }
        return {};
    }

    JournalOutcome SetAside() {
        int error = 0;
        const QString to = KeepDated(m_journal, m_journal, Keep::Move, error);
        // A journal that cannot be moved is told by what keeps it (a full disk, a folder that cannot
        // be written), never as damage.
        if (to.isEmpty() && NoRoom(error)) {
            m_needed = std::max<qint64>(m_needed, 1); // a name of its own, no more
            return Full();
        }
        if (to.isEmpty())
            return Refused(SQLITE_READONLY, QStringLiteral("the journal could not be moved aside (%1)")
                                                .arg(QString::fromLocal8Bit(std::strerror(error))));
        SyncPath(m_folder, O_RDONLY | O_DIRECTORY); // as above
        return Outcome(JournalVerdict::SetAside, QStringList{to}, m_why);
    }

    // SQLite plays the journal back at the connection's first read, once the lock is given back.
    JournalOutcome RollBack(JournalVerdict verdict, const QStringList& kept) {
        m_lock.Release();
        const int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return Outcome(JournalVerdict::Refused, kept, QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
        return Outcome(verdict, kept, m_why);
    }

    JournalOutcome Damaged() const { return Outcome(JournalVerdict::Damaged, QStringList{}, m_why, SQLITE_CORRUPT); }
    JournalOutcome Refused(int code, const QString& why) const {
        return Outcome(JournalVerdict::Refused, QStringList{},
                       m_why.isEmpty() ? why : m_why + QStringLiteral("; ") + why, code);
    }

    sqlite3* m_db;
    sqlite3_file* m_file;
    QString m_path;
    QString m_journal;
    QString m_folder;
    FileLock& m_lock;
    QString m_why;
    qint64 m_bytes = 0;
    qint64 m_journalBytes = 0;
    qint64 m_needed = 0;
    bool m_lacksRoom = false;
};

JournalOutcome Refusal(int code, const QString& why) {
    return Outcome(JournalVerdict::Refused, QStringList{}, why, code);
}

} // namespace

JournalOutcome SettleHotJournal(sqlite3* db, const QString& given, JournalCheck check, int waitMs) {
    // The names SQLite itself uses (a link is followed to its file, whose journal lies beside it).
    const char* name = sqlite3_db_filename(db, "main");
    const QString path = name && *name ? QFile::decodeName(name) : given;
    const QString journal = path + QStringLiteral("-journal");
    struct stat info {};
    if (::stat(QFile::encodeName(journal).constData(), &info) != 0 || info.st_size == 0)
        return {};
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return {};
    const auto wait =
        std::chrono::milliseconds(waitMs == kProgramBusyTimeout ? SqliteConnection::BusyTimeout().count() : waitMs);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const QString folder = QFileInfo(path).absolutePath();
    FileLock lock(file);
    // Every try starts from no lock and gives back all it took, so that a wait never holds SQLite's
    // pending lock, which would stop other programs' reads.
    for (;;) {
        int rc = lock.Try(SQLITE_LOCK_SHARED);
        if (rc == SQLITE_OK) {
            // A journal beside a file that another program is writing is that program's, and not hot.
            int reserved = 0;
            if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK || reserved || !JournalIsSet(journal))
                return {};
            // Neither SQLite nor the decision can settle a journal in a file or folder that cannot be written.
            if (sqlite3_db_readonly(db, "main") == 1)
                return Refusal(SQLITE_READONLY, QStringLiteral("the database file is read-only"));
            if (const int error = FolderWriteError(folder); error != 0)
                return Refusal(SQLITE_READONLY, QStringLiteral("its folder %1 cannot be written (%2)")
                                                    .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
            rc = lock.Try(SQLITE_LOCK_EXCLUSIVE);
            if (rc == SQLITE_OK)
                break;
        }
        lock.Release();
        if ((rc & 0xff) != SQLITE_BUSY)
            return Refusal(rc, QStringLiteral("the database could not be locked"));
        if (std::chrono::steady_clock::now() >= deadline)
            return Refusal(SQLITE_BUSY, QStringLiteral("another program holds the database"));
        sqlite3_sleep(kLockStepMs);
    }
    if (!JournalIsSet(journal)) // another program settled it while this one waited
        return {};
    return Settler(db, file, path, lock).Decide(check);
}

QString JournalLogLine(const QString& path, const JournalOutcome& outcome) {
    QString line =
        outcome.verdict == JournalVerdict::Kept
            ? QStringLiteral("The journal beside %1 was rolled into it after the file as it was was kept (%2)")
                  .arg(path, outcome.why)
            : QStringLiteral("The journal beside %1 was not rolled into it as it was (%2)").arg(path, outcome.why);
    if (!outcome.kept.isEmpty())
        line += QStringLiteral("; kept under dated names: ") + outcome.kept.join(QStringLiteral(", "));
    return line;
}

JournalOutcome SettleHotJournal(const QString& path, JournalCheck check) {
    // SQLite follows every link of a chain to the file, whose journal lies beside it.
    const QFileInfo file(path);
    const QString target = file.isSymLink() ? file.canonicalFilePath() : path;
    struct stat info {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target + QStringLiteral("-journal")).constData(), &info) != 0)
        return {};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Connection db(raw);
    if (rc != SQLITE_OK)
        return Outcome(JournalVerdict::Refused, QStringList{}, QString::fromUtf8(sqlite3_errstr(rc)), rc);
    sqlite3_busy_timeout(raw, static_cast<int>(SqliteConnection::BusyTimeout().count()));
    return SettleHotJournal(raw, path, check);
}

} // namespace platform
