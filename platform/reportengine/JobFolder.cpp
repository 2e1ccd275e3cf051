#include "platform/reportengine/JobFolder.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::reportengine {

namespace {

const QString kPattern = QStringLiteral("ambrel-job-");

QString TempFolder() {
    return QDir::toNativeSeparators(QDir::tempPath());
}

// The folder opened for its lock, never through a link.
int OpenFolder(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

JobFile::JobFile(const PrintJob& job, const PagedReport& report) {
    // A print that cleans up at the same moment may take a folder just made; another is made then.
    for (int tries = 0;; ++tries) {
        m_folder.emplace(QDir(QDir::tempPath()).filePath(kPattern + QStringLiteral("XXXXXX")));
        if (!m_folder->isValid()) {
            const int cause = errno; // mkdtemp's
            throw PrintRefused(
                cause == ENOSPC || cause == EDQUOT ? ErrorNumber::DiskFull : ErrorNumber::PathNotFound,
                QStringLiteral("Cannot make a folder in %1: %2").arg(QDir::tempPath(), m_folder->errorString()),
                {TempFolder()});
        }
        if (Hold() || tries == 2)
            break;
    }
    try {
        WriteJobPdf(job, report, Output::Printer, Path());
    } catch (const PrintRefused& refused) {
        // The folder the person can free is the temporary folder, not the job's own, which goes.
        throw PrintRefused(refused.Number(), refused.Description(), {TempFolder()});
    }
}

bool JobFile::Hold() {
    m_lock.fd = OpenFolder(m_folder->path());
    struct stat held {};
    if (m_lock.fd < 0 || ::flock(m_lock.fd, LOCK_EX) != 0 || ::fstat(m_lock.fd, &held) != 0) {
        qWarning("The print job's folder %s cannot be held: %s", qPrintable(m_folder->path()), strerror(errno));
        return true; // written all the same; only a later print's clean-up could take it
    }
    if (held.st_nlink > 0)
        return true;
    ::close(std::exchange(m_lock.fd, -1));
    return false;
}

JobFile::~JobFile() {
    if (!m_folder->remove())
        qWarning("The print job's folder %s could not be removed", qPrintable(m_folder->path()));
}

JobFile::Lock::~Lock() {
    if (fd >= 0)
        ::close(fd);
}

void RemoveLeftJobFolders() {
    const QDir temp(QDir::tempPath());
    const QStringList left = temp.entryList({kPattern + u'*'}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : left) {
        const QString path = temp.filePath(name);
        const int fd = OpenFolder(path);
        if (fd < 0)
            continue;
        struct stat folder {};
        // Held by a running print, or another user's: left alone. One that another print's clean-up removed
        // meanwhile is removed already, which Qt answers as done.
        if (::fstat(fd, &folder) == 0 && folder.st_uid == ::getuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            !QDir(path).removeRecursively())
            qWarning("The folder %s that an interrupted print left could not be removed", qPrintable(path));
        ::close(fd);
    }
}

} // namespace platform::reportengine
