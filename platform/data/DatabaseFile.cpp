/*
 * Reads a database file's first 100 bytes with plain file reads to tell whether it is a SQLite
 * file of the expected schema, and coordinates programs through an flock on a separate lock file
 * beside the database. DatabaseFileSchemaVersion and DatabaseFileProblem share the header read and
 * the magic check; the latter names the first test that fails. DatabaseLock takes its lock in the
 * constructor and keeps the descriptor, and so the lock, until it is destroyed. SyncPath opens a
 * path only to fsync it.
 */
#include "platform/data/DatabaseFile.h"

#include <QFile>
#include <QThread>
#include <QtEndian>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kHeaderSize = 100;
constexpr int kUserVersionOffset = 60;
constexpr int kRetryMs = 50;

} // namespace

namespace {

QByteArray Header(QFile& file) {
    return file.read(kHeaderSize);
}

bool IsSqliteHeader(const QByteArray& header) {
    // A file shorter than 100 bytes fails this test, so the read at offset 60 never runs past the
    // data.
    return header.size() == kHeaderSize && header.startsWith(QByteArray("SQLite format 3\0", 16));
}

} // namespace

int DatabaseFileSchemaVersion(const QString& path) {
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? Header(file) : QByteArray();
    return IsSqliteHeader(header) ? qFromBigEndian<qint32>(header.constData() + kUserVersionOffset) : -1;
}

QString DatabaseFileProblem(const QString& path, int schemaVersion) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read (%1)").arg(file.errorString());
    const QByteArray header = Header(file);
    // An empty header comes from an empty file or from a read that returned nothing.
    if (header.isEmpty())
        return QStringLiteral("not an Ambrel database (the file is empty)");
    if (!IsSqliteHeader(header))
        return QStringLiteral("not an Ambrel database (not a SQLite database file)");
    const qint32 version = qFromBigEndian<qint32>(header.constData() + kUserVersionOffset);
    if (version != schemaVersion)
        return QStringLiteral("not an Ambrel database (schema version %1, expected %2)")
            .arg(version)
            .arg(schemaVersion);
    return {};
}

QString DatabaseLockPath(const QString& databasePath) {
    return databasePath + QStringLiteral(".lock");
}

DatabaseLock::DatabaseLock(const QString& databasePath, Mode mode, int waitMs) {
    const QByteArray path = QFile::encodeName(DatabaseLockPath(databasePath));
    if (mode == Mode::Exclusive) {
        // NFS takes an exclusive lock only on a file open for writing (it forwards the lock to the
        // server as a write lock); read-only is the way left where the file cannot be written.
        m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0 && errno != ENOENT)
            m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) {
            // With no lock file, no program holds a shared lock, so Exclusive counts as held. Any
            // other open failure leaves the lock not held.
            m_held = errno == ENOENT;
            return;
        }
    } else {
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A folder the user may not write still lets a lock be taken on an existing file.
        if (m_fd < 0)
            m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
    }
    const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    // With waitMs 120, the lock is tried at 0, 50, 100 and 150 ms. After the fourth refusal,
    // waited is 150, which is at least 120, so m_inUse is set. With waitMs 0, one refusal is
    // enough.
    for (int waited = 0;; waited += kRetryMs) {
        if (::flock(m_fd, operation) == 0) {
            m_held = true;
            return;
        }
        // Any error other than contention or an interrupted call leaves both flags false.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        if (errno == EWOULDBLOCK && waited >= waitMs) {
            m_inUse = true;
            return;
        }
        QThread::msleep(kRetryMs);
    }
}

DatabaseLock::~DatabaseLock() {
    // Closing the descriptor also gives back its flock.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace platform
