/*
 * Sets a file aside under a fresh dated name without replacing any file that has the name already,
 * and answers the folder questions (free room, writability, birth time) the journal's decision
 * asks. KeepDated tries candidate names and hands each to KeepAt, which moves by a no-replace
 * rename or copies by link or synced copy, falling back to claiming the name with an exclusive
 * create. Calls a test can replace go through g_calls first; an empty member means the system's
 * call.
 */
#include "platform/data/JournalFiles.h"

#include "platform/data/Clock.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

JournalFileSystem g_calls;

// A rename that never replaces is refused so by file systems that lack it (FUSE, NFS).
bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

int RenameNoReplace(const char* from, const char* to) {
    return g_calls.renameNoReplace ? g_calls.renameNoReplace(from, to)
                                   : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// Takes the name `to` with an empty file of our own; EEXIST when another file has it.
bool Claim(const char* to) {
    // O_EXCL fails with EEXIST when any file has the name, so another's file is never touched;
    // only the name matters, so the file is closed at once.
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// Copies the bytes of `from` into `to`, which was just claimed; synced, so that it outlives a power cut.
bool CopyInto(const char* from, const char* to) {
    QFile source(QFile::decodeName(from));
    QFile target(QFile::decodeName(to));
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    for (;;) {
        // At most 1 MiB per read; an empty chunk ends the loop at end of file or on a read error,
        // which source.error() tells apart afterwards.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty())
            break;
        if (target.write(chunk) != chunk.size())
            return false;
    }
    // flush hands QFile's buffered bytes to the descriptor first, or fsync would miss them.
    return source.error() == QFileDevice::NoError && target.flush() && ::fsync(target.handle()) == 0;
}

// 0, or -1 with errno: EEXIST when the name is taken.
int KeepAt(const char* from, const char* to, Keep how) {
    if (how == Keep::Move) {
        if (RenameNoReplace(from, to) == 0)
            return 0;
        // Only a refused no-replace flag falls back; EEXIST and other errors return as they are.
        if (!Unsupported(errno))
            return -1;
        if (!Claim(to))
            return -1;
        // rename replaces only the empty file just claimed here.
        if (::rename(from, to) == 0)
            return 0;
    } else {
        if (::link(from, to) == 0)
            return 0;
        // These errors would stop a copy too, so none is tried; other link failures fall back to
        // copying.
        if (errno == EEXIST || errno == ENOSPC || errno == EROFS || errno == EDQUOT)
            return -1;
        if (!Claim(to))
            return -1;
        // Cleared so that a copy failure that set no errno reports EIO, not 0.
        errno = 0;
        if (CopyInto(from, to))
            return 0;
        if (errno == 0)
            errno = EIO;
    }
    // Reached only after this code created `to`; errno is kept because unlink may change it.
    const int error = errno;
    ::unlink(to); // the empty or half-copied file of our own
    errno = error;
    return -1;
}

} // namespace

void SetJournalFileSystem(JournalFileSystem calls) {
    g_calls = std::move(calls);
}

qint64 FreeBytes(const QString& folder) {
    if (g_calls.freeBytes)
        return g_calls.freeBytes(folder);
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // Blocks left to unprivileged users, in units of f_frsize: 1000 blocks of 4096 bytes give
    // 4,096,000.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

int FolderWriteError(const QString& folder) {
    if (g_calls.folderWriteError)
        return g_calls.folderWriteError(folder);
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs info {};
    if (::statvfs(name.constData(), &info) == 0 && (info.f_flag & ST_RDONLY))
        return EROFS;
    return ::access(name.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool BornAfterLastWrite(const QString& path, const QString& journal) {
    struct statx file {};
    struct statx written {};
    // A file system without birth times leaves STATX_BTIME out of stx_mask, which gives false.
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &file) != 0 ||
        !(file.stx_mask & STATX_BTIME) ||
        ::statx(AT_FDCWD, QFile::encodeName(journal).constData(), 0, STATX_MTIME, &written) != 0)
        return false;
    const auto at = [](const statx_timestamp& t) { return std::pair(t.tv_sec, t.tv_nsec); };
    // Seconds, then nanoseconds; equal times count as not born after.
    return at(file.stx_btime) > at(written.stx_mtime);
}

QString KeepDated(const QString& from, const QString& base, Keep how, int& error) {
    const QString stamp = CurrentLocalDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QByteArray source = QFile::encodeName(from);
    // Only EEXIST moves on: n = 1 adds no suffix, n = 2 adds "-2" after the stamp, up to -99; any
    // other error ends at once.
    for (int n = 1; n < 100; ++n) {
        const QString to =
            QStringLiteral("%1.%2%3.set-aside").arg(base, stamp, n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (KeepAt(source.constData(), QFile::encodeName(to).constData(), how) == 0)
            return to;
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
    error = EEXIST;
    return {};
}

} // namespace platform
