#include "platform/data/HotJournal.h"

#include "platform/data/Clock.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/JournalFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kLockWaitMs = 2000;
constexpr int kLockStepMs = 20;
constexpr qint64 kCopyChunk = 1 << 20;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// A lock taken on the database through SQLite's own handle, given back when the scope ends. A
// descriptor of our own would drop the locks of every connection of this process when closed.
class FileLock {
public:
    explicit FileLock(sqlite3_file* file) : m_file(file) {}
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits a little for a program that is committing or deciding the same journal.
    bool Take(int level) {
        for (int waited = 0;; waited += kLockStepMs) {
            const int rc = m_file->pMethods->xLock(m_file, level);
            if (rc == SQLITE_OK) {
                m_held = true;
                return true;
            }
            if ((rc & 0xff) != SQLITE_BUSY || waited >= kLockWaitMs)
                return false;
            sqlite3_sleep(kLockStepMs);
        }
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

// The names of the copies a trial makes beside the database "db.mdb": ".db.mdb.*.trial", which no
// other file has.
QString TrialPattern(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.absolutePath()).filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".*.trial"));
}

// What a trial killed half-way left; the lock on the database keeps any other trial of it away.
void RemoveLeftoverTrials(const QString& path) {
    const QFileInfo pattern(TrialPattern(path));
    const QDir folder = pattern.dir();
    for (const QString& name : folder.entryList({pattern.fileName(), pattern.fileName() + QStringLiteral("-journal")},
                                                QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name)); // one that stays is tried again by the next trial
}

// A copy that nobody else knows of, removed with its journal however the scope ends.
class TrialFile {
public:
    explicit TrialFile(const QString& path)
        : m_file(TrialPattern(path).replace(QLatin1Char('*'), QStringLiteral("XXXXXX"))) {}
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

QString Stamp() {
    return CurrentLocalDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

// Gives `from` a dated name beside it that SQLite never reads ("db.mdb-journal.<date>.set-aside"),
// as well (a link) or instead (a rename, so that a run killed half-way leaves one name or the other),
// and never replaces a file that has the name already. Returns the new name, empty on failure.
QString LinkDated(const QString& from, const QString& base, bool move = false) {
    const QString stamp = Stamp();
    const QByteArray source = QFile::encodeName(from);
    for (int n = 1; n < 100; ++n) {
        const QString to =
            QStringLiteral("%1.%2%3.set-aside").arg(base, stamp, n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QByteArray target = QFile::encodeName(to);
        const int rc = move ? ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
                            : ::link(source.constData(), target.constData());
        if (rc == 0)
            return to;
        if (errno != EEXIST)
            return {};
    }
    return {};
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
        const JournalJudgement judgement = JudgeJournal(facts, firstPage, pageSize > 0 ? bytes / pageSize : 0);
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
        QStringList kept;
        {
            // The file as it was is kept before the trial, so that a pass still keeps the way back.
            TrialFile asItWas(m_path);
            if (!asItWas.CopyFrom(m_file, true))
                return Refused(SQLITE_CANTOPEN, QStringLiteral("the file could not be copied before its rollback"));
            if (const Check trial = Trial(); trial != Check::Passed)
                return trial == Check::Failed ? NotRolledBack() : NotChecked();
            kept << LinkDated(asItWas.Path(), m_path);
            kept << (kept[0].isEmpty() ? QString() : LinkDated(m_journal, m_journal));
        }
        if (kept[1].isEmpty()) {
            QFile::remove(kept[0]); // a copy of the file as it is, which is left byte for byte
            return Refused(SQLITE_CANTOPEN, QStringLiteral("the file and its journal could not be kept"));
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
        return Refused(SQLITE_CANTOPEN, QStringLiteral("nothing was done, as the check could not run"));
    }

    // The rollback done first on a copy of the file and of its journal, then SQLite's check of it.
    Check Trial() {
        TrialFile trial(m_path);
        QString verdict = QStringLiteral("the copy could not be made");
        const Check result =
            trial.CopyFrom(m_file, false) && QFile::copy(m_journal, trial.Path() + QStringLiteral("-journal"))
                ? CheckFile(trial.Path(), SQLITE_OPEN_READWRITE, verdict)
                : Check::NotRun;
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

    JournalOutcome SetAside() {
        const QString to = LinkDated(m_journal, m_journal, true);
        if (to.isEmpty())
            return Refused(SQLITE_CANTOPEN, QStringLiteral("the journal could not be moved aside"));
        SyncPath(m_folder, O_RDONLY | O_DIRECTORY); // as above
        return {.verdict = JournalVerdict::SetAside, .kept = {to}, .why = m_why};
    }

    // SQLite plays the journal back at the connection's first read, once the lock is given back.
    JournalOutcome RollBack(JournalVerdict verdict, const QStringList& kept) {
        m_lock.Release();
        const int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return {.verdict = JournalVerdict::Refused,
                    .kept = kept,
                    .why = QString::fromUtf8(sqlite3_errmsg(m_db)),
                    .sqliteCode = rc};
        return {.verdict = verdict, .kept = kept, .why = m_why};
    }

    JournalOutcome Damaged() const {
        return {.verdict = JournalVerdict::Damaged, .kept = {}, .why = m_why, .sqliteCode = SQLITE_CORRUPT};
    }
    JournalOutcome Refused(int code, const QString& why) const {
        return {.verdict = JournalVerdict::Refused,
                .kept = {},
                .why = m_why + QStringLiteral("; ") + why,
                .sqliteCode = code};
    }

    sqlite3* m_db;
    sqlite3_file* m_file;
    QString m_path;
    QString m_journal;
    QString m_folder;
    FileLock& m_lock;
    QString m_why;
};

} // namespace

JournalOutcome SettleHotJournal(sqlite3* db, const QString& given, JournalCheck check) {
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
    FileLock lock(file);
    const JournalOutcome busy{.verdict = JournalVerdict::Refused,
                              .kept = {},
                              .why = QStringLiteral("another program holds the database"),
                              .sqliteCode = SQLITE_BUSY};
    if (!lock.Take(SQLITE_LOCK_SHARED))
        return busy;
    // A journal beside a file that another program is writing is that program's, and not hot.
    int reserved = 0;
    if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK || reserved || !JournalIsSet(journal))
        return {};
    if (!lock.Take(SQLITE_LOCK_EXCLUSIVE))
        return busy;
    if (!JournalIsSet(journal)) // another program settled it while this one waited
        return {};
    return Settler(db, file, path, lock).Decide(check);
}

QString JournalLogLine(const QString& path, const JournalOutcome& outcome) {
    QString line = QStringLiteral("The journal beside %1 was not rolled into it as it was (%2)").arg(path, outcome.why);
    if (!outcome.kept.isEmpty())
        line += QStringLiteral("; kept under dated names: ") + outcome.kept.join(QStringLiteral(", "));
    return line;
}

JournalOutcome SettleHotJournal(const QString& path, JournalCheck check) {
    const QFileInfo file(path);
    const QString target = file.isSymLink() ? file.symLinkTarget() : path;
    struct stat info {};
    if (::stat(QFile::encodeName(target + QStringLiteral("-journal")).constData(), &info) != 0)
        return {};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Connection db(raw);
    if (rc != SQLITE_OK)
        return {.verdict = JournalVerdict::Refused,
                .kept = {},
                .why = QString::fromUtf8(sqlite3_errstr(rc)),
                .sqliteCode = rc};
    sqlite3_busy_timeout(raw, kLockWaitMs);
    return SettleHotJournal(raw, path, check);
}

} // namespace platform
