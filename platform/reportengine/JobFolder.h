#pragma once

#include "platform/reportengine/PrintService.h"

#include <QTemporaryDir>

#include <optional>

namespace platform::reportengine {

// The job's pages as Print to File writes them, into a folder of the program's own in the temporary
// folder ("ambrel-job-*"), readable by this user alone (the pages hold members' names and addresses); a
// full disk there is told as for any report file. The folder is held (a lock on it) while this object
// lives and goes with it.
class JobFile final {
public:
    JobFile(const PrintJob& job, const PagedReport& report);
    ~JobFile();
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;
    QString Path() const { return m_folder->filePath(QStringLiteral("job.pdf")); }

private:
    // Holds the folder until this object goes; false when it was removed meanwhile.
    bool Hold();

    struct Lock {
        int fd = -1;
        Lock() = default;
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };

    Lock m_lock; // released once the folder is gone
    std::optional<QTemporaryDir> m_folder;
};

// Removes the job folders that a print killed while it wrote or handed over its job left in the
// temporary folder: only this user's, and only those that no running print holds.
void RemoveLeftJobFolders();

} // namespace platform::reportengine
