#include "common/BackupFiles.h"
#include "platform/posix/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

namespace amb {

namespace {

// A new name is tried this often when other backups keep removing the file just made (never, unless
// something is badly wrong), and this many numbers are passed by when other backups keep taking them.
constexpr int kNameTries = 10;
constexpr int kNumberTries = 100;

std::function<int(FileStep)>& Fault() {
    static std::function<int(FileStep)> fault;
    return fault;
}

// Only the first byte is locked: SQLite locks bytes of its own (from 1 GiB on) in the same file, which a
// lock of the whole file would stop. The lock belongs to the open file, not to the process, so that two
// backups in one program keep off each other's copies too, and SQLite closing its own descriptor of
// the file never drops it.
bool LockFirstByte(int fd, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    int rc = 0;
    while ((rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

struct NumberedFile {
    qint64 number;
    QString name;
};

// Files named by a number and ".mdb" are the backups; nothing else in the folder is ours.
std::vector<NumberedFile> NumberedBackups(const QDir& folder) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})\\.mdb$"));
    std::vector<NumberedFile> files;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto match = pattern.match(entry.fileName());
        if (match.hasMatch())
            files.push_back({match.captured(1).toLongLong(), entry.fileName()});
    }
    std::sort(files.begin(), files.end(), [](const NumberedFile& a, const NumberedFile& b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    return files;
}

qint64 NextNumber(const QDir& folder) {
    const std::vector<NumberedFile> existing = NumberedBackups(folder);
    return existing.empty() ? 1 : existing.back().number + 1;
}

int ErrorOf(int rc) {
    return rc == 0 ? 0 : errno;
}

int WriteAll(int fd, const char* data, ssize_t size) {
    for (ssize_t done = 0; done < size;) {
        const ssize_t written = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (written < 0 && errno != EINTR)
            return errno;
        done += std::max<ssize_t>(written, 0);
    }
    return 0;
}

int CopyInto(int from, int to) {
    std::vector<char> buffer(1 << 20);
    for (off_t offset = 0;;) {
        const ssize_t read = ::pread(from, buffer.data(), buffer.size(), offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            return ErrorOf(::fsync(to));
        if (const int error = WriteAll(to, buffer.data(), read); error != 0)
            return error;
        offset += read;
    }
}

int ByLink(int, const QByteArray& from, const QByteArray& target) {
    return ErrorOf(::link(from.constData(), target.constData()));
}

int ByRename(int, const QByteArray& from, const QByteArray& target) {
    return ErrorOf(::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE));
}

// The target is created only where no file has its name, so it is ours to remove when the copy fails.
int ByCopy(int fd, const QByteArray&, const QByteArray& target) {
    const platform::FileDescriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0400));
    if (out.Get() < 0)
        return errno;
    const int error = CopyInto(fd, out.Get());
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

struct Way {
    FileStep step;
    int (*publish)(int fd, const QByteArray& from, const QByteArray& target);
    bool movesTheCopy; // the temporary name is gone once it is done
};

constexpr Way kWays[] = {
    {.step = FileStep::Link, .publish = &ByLink, .movesTheCopy = false},
    {.step = FileStep::Rename, .publish = &ByRename, .movesTheCopy = true},
    {.step = FileStep::Copy, .publish = &ByCopy, .movesTheCopy = false},
};
constexpr bool WaysInOrder() {
    for (size_t i = 0; i < std::size(kWays); ++i) {
        if (kWays[i].step != static_cast<FileStep>(i))
            return false;
    }
    return true;
}
static_assert(WaysInOrder(), "kWays holds the ways of FileStep, in their order");

// What a file system says when it cannot do this at all (FAT and exFAT make no hard links, nor does an
// SMB share without Unix extensions; some make no rename that refuses to replace).
bool CannotDoIt(int error) {
    return error == EPERM || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

} // namespace

std::unique_ptr<UnfinishedCopy> UnfinishedCopy::Create(const QString& folder, int& error) {
    for (int tried = 0; tried < kNameTries; ++tried) {
        QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".db.mdb.XXXXXX.tmp")));
        const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            return nullptr;
        }
        std::unique_ptr<UnfinishedCopy> copy(new UnfinishedCopy(QFile::decodeName(name), fd));
        if (Fault())
            (void)Fault()(FileStep::Made);
        // Before the lock was held, another backup may have taken the new file for a leftover and removed
        // it: then the copy starts again under a new name. Where the file system keeps no locks, no other
        // backup gets one either, so none removes this file.
        const bool locked = LockFirstByte(fd, F_WRLCK, true);
        struct stat info {};
        if (!locked || ::fstat(fd, &info) != 0 || info.st_nlink > 0)
            return copy;
        copy->m_named = false;
    }
    error = EEXIST;
    return nullptr;
}

UnfinishedCopy::~UnfinishedCopy() {
    if (m_named) {
        // The journal first: a journal whose copy is gone is nobody's.
        QFile::remove(m_path + QStringLiteral("-journal"));
        QFile::remove(m_path);
    }
    ::close(m_fd); // releases the lock once the name is gone
}

int UnfinishedCopy::MakeReadOnly() {
    const int fault = Fault() ? Fault()(FileStep::ReadOnly) : 0;
    const int error = fault != 0 ? fault : ErrorOf(::fchmod(m_fd, 0400));
    return CannotDoIt(error) ? 0 : error;
}

int UnfinishedCopy::PublishAs(const QByteArray& target) {
    const QByteArray from = QFile::encodeName(m_path);
    for (;; ++m_way) {
        const Way& way = kWays[m_way];
        const int fault = Fault() ? Fault()(way.step) : 0;
        const int error = fault != 0 ? fault : way.publish(m_fd, from, target);
        if (error == 0 && way.movesTheCopy)
            m_named = false;
        if (!CannotDoIt(error) || m_way + 1 == static_cast<int>(std::size(kWays)))
            return error;
    }
}

Publication UnfinishedCopy::Publish(const QString& folder) {
    const QDir dir(folder);
    Publication publication;
    qint64 number = NextNumber(dir);
    for (int tried = 0; tried < kNumberTries; ++tried) {
        publication.target = dir.filePath(QStringLiteral("%1.mdb").arg(number, 3, 10, QLatin1Char('0')));
        publication.error = PublishAs(QFile::encodeName(publication.target));
        if (publication.error != EEXIST)
            break;
        // Another backup took that number meanwhile.
        number = std::max(number + 1, NextNumber(dir));
    }
    return publication;
}

void RemoveLeftoverCopies(const QString& folder) {
    const QDir dir(folder);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::CaseSensitive;
    for (const QString& name : dir.entryList({QStringLiteral(".db.mdb.*.tmp")}, files)) {
        const QString path = dir.filePath(name);
        const platform::FileDescriptor fd(
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        // Closing this descriptor drops the locks that SQLite (in this program) holds on a copy being
        // written; nobody but its own backup opens that copy, so nothing relies on them.
        if (fd.Get() < 0 || !LockFirstByte(fd.Get(), F_RDLCK, false))
            continue; // being written, or nothing can tell: left alone
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path);
    }
    for (const QString& name : dir.entryList({QStringLiteral(".db.mdb.*.tmp-journal")}, files)) {
        const QString path = dir.filePath(name);
        if (!QFileInfo::exists(path.chopped(8)))
            QFile::remove(path);
    }
}

void PruneBackups(const QString& folder, int keep) {
    const QDir dir(folder);
    const std::vector<NumberedFile> all = NumberedBackups(dir);
    for (size_t i = 0; i + static_cast<size_t>(keep) < all.size(); ++i)
        QFile::remove(dir.filePath(all[i].name));
}

void SetFileFaultForTesting(std::function<int(FileStep)> fault) {
    Fault() = std::move(fault);
}

} // namespace amb
