/*
 * Keeps one settings file parsed in memory and writes changes back under a lock shared by
 * processes. Refresh compares the file's device, inode, size and modification time with those of
 * the last load and parses again only when they differ. Modify locks a sibling ".lock" file,
 * refreshes, lets the caller change a copy of the root, and Write replaces the file through a
 * temporary file, fsync and rename. A file that fails to parse is left untouched and reported as
 * InvalidData, with its bad line, until it changes.
 */
#include "platform/registry/HiveFile.h"

#include "platform/posix/FileDescriptor.h"
#include "platform/registry/HiveFormat.h"
#include "platform/registry/Status.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {

namespace {

// Permission and read-only file system errors become AccessDenied; anything else falls back to a
// read or write failure, chosen by the caller's direction.
int32_t StatusFromErrno(int error, bool writing) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return Status::AccessDenied;
    case ENOMEM:
        return Status::OutOfMemory;
    default:
        return writing ? Status::CannotWrite : Status::CannotRead;
    }
}

// Makes missing parents first, each with mode 0700. For "/a/b" it recurses to "/a", where the
// slash sits at index 0, so the recursion stops there. EEXIST counts as success because another
// process may make the folder between stat and mkdir.
int32_t MakeFolder(const QByteArray& folder) {
    struct stat st {};
    if (::stat(folder.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? Status::Success : Status::CannotWrite;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0) {
        if (const int32_t status = MakeFolder(folder.left(slash)); status != Status::Success)
            return status;
    }
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return StatusFromErrno(errno, true);
    return Status::Success;
}

// A write may take only part of the bytes, so the loop goes on from where it stopped, and an
// interrupted call is retried.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Reads in 16 KiB chunks until read returns 0, the end of the file.
bool ReadAll(int fd, QByteArray& bytes) {
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (count == 0)
            return true;
        bytes.append(buffer, count);
    }
}

} // namespace

HiveFile::HiveFile(QString path, QString title) : m_path(std::move(path)), m_title(std::move(title)) {}

HiveFile::~HiveFile() {
    Forget();
}

// The modification time is folded into nanoseconds: 5 s and 7 ns give 5000000007.
HiveFile::Identity HiveFile::IdentityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void HiveFile::Forget() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_identity = Identity();
    m_loaded = false;
    m_loadStatus = Status::Success;
    m_damagedLine = -1;
    m_root = HiveKey();
}

// A failing stat that is not "no such file" sets the damaged line to 0 as a marker and keeps the
// previous state.
int32_t HiveFile::Refresh() {
    const QByteArray path = QFile::encodeName(m_path);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            m_damagedLine = 0;
            return StatusFromErrno(errno, false);
        }
        // No file yet: an empty root.
        Forget();
        m_loaded = true;
        return Status::Success;
    }
    const Identity now = IdentityOf(st);
    // An unchanged file returns the stored status, so a damaged file keeps reporting InvalidData
    // without being parsed again.
    if (m_loaded && m_fd >= 0 && now == m_identity)
        return m_loadStatus;
    const int32_t status = Load();
    if (status != Status::Success && m_damagedLine < 0)
        m_damagedLine = 0;
    return status;
}

int32_t HiveFile::Load() {
    Forget();
    FileDescriptor fd(::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // The file may vanish between Refresh's stat and this open; it is then an empty root.
        if (errno == ENOENT) {
            m_loaded = true;
            return Status::Success;
        }
        return StatusFromErrno(errno, false);
    }
    struct stat st {};
    QByteArray bytes;
    if (::fstat(fd.Get(), &st) != 0 || !ReadAll(fd.Get(), bytes))
        return StatusFromErrno(errno, false);
    HiveKey root;
    int badLine = 0;
    const bool parsed = HiveFormat::Parse(bytes, root, badLine);
    // The descriptor and identity are kept even when parsing fails, so that Refresh recognises the
    // same damaged file.
    m_fd = fd.Release();
    m_identity = IdentityOf(st);
    m_loaded = true;
    // A damaged file stays as it is for a person to repair; until it changes every call reports it.
    m_loadStatus = parsed ? Status::Success : Status::InvalidData;
    if (parsed)
        m_root = std::move(root);
    else
        m_damagedLine = badLine;
    return m_loadStatus;
}

int32_t HiveFile::Modify(const Change& change) {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (const int32_t status = MakeFolder(QFile::encodeName(folder)); status != Status::Success)
        return status;
    FileDescriptor lock(
        ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.Get() < 0)
        return StatusFromErrno(errno, true);
    // The lock is held until `lock` closes on return, so writers in other processes wait here.
    // Refresh then runs under it, so the change applies to the latest content.
    while (::flock(lock.Get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return StatusFromErrno(errno, true);
    }
    if (const int32_t status = Refresh(); status != Status::Success)
        return status;
    // The change works on a copy: a failing or empty change leaves m_root as it was and writes
    // nothing.
    HiveKey root = m_root;
    bool changed = false;
    const int32_t status = change(root, changed);
    if (status != Status::Success || !changed)
        return status;
    return Write(root);
}

int32_t HiveFile::Write(const HiveKey& root) {
    const QByteArray bytes = HiveFormat::Serialize(root, m_title);
    const QByteArray path = QFile::encodeName(m_path);
    // Only the holder of the lock writes this name, so a leftover from a killed writer is stale.
    const QByteArray temporary = path + ".tmp";
    ::unlink(temporary.constData());
    // Settings hold recent searches (persons' names): private to their owner, as a new file each time.
    FileDescriptor fd(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0)
        return StatusFromErrno(errno, true);
    struct stat st {};
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || ::fstat(fd.Get(), &st) != 0 ||
        ::rename(temporary.constData(), path.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return StatusFromErrno(error, true);
    }
    FileDescriptor folder(
        ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Syncing the folder makes the rename itself durable.
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    Forget();
    m_fd = fd.Release();
    // The identity comes from the temporary file before its rename, which is the inode now at the
    // path, so the next Refresh does not reload what was just written.
    m_identity = IdentityOf(st);
    m_loaded = true;
    m_root = root;
    return Status::Success;
}

} // namespace platform::registry
