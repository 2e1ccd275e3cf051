#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace amb {

// Where a new backup's number went: the file's path, and the errno of the step that failed (0 when
// the copy has its number).
struct Publication {
    QString target;
    int error = 0;
};

// One backup's copy while it is written and checked: a file of its own in the backup folder
// (".db.mdb.XXXXXX.tmp", made with O_EXCL, so no other program takes its name) on which an advisory
// lock is held for as long as the object lives, so that no other backup takes it for a leftover.
// The file goes when the object ends, unless it was published by renaming it.
class UnfinishedCopy {
public:
    // Nothing (with the errno in `error`) when no file can be made in `folder`.
    static std::unique_ptr<UnfinishedCopy> Create(const QString& folder, int& error);
    ~UnfinishedCopy();
    UnfinishedCopy(const UnfinishedCopy&) = delete;
    UnfinishedCopy& operator=(const UnfinishedCopy&) = delete;

    const QString& Path() const { return m_path; }
    // Makes the copy read-only; 0, or the errno. A file system that keeps no modes (a FAT image
    // mounted by FUSE) is no failure: the copy stays as it can be.
    int MakeReadOnly();
    // Gives the finished copy the next number of `folder` that no file has ("001.mdb", ...), and never
    // replaces a file: a number another backup took meanwhile is passed by. A hard link where the
    // folder can make one; else a rename that refuses to replace; else a copy into a file created
    // only where none exists.
    Publication Publish(const QString& folder);

private:
    UnfinishedCopy(QString path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    int PublishAs(const QByteArray& target);

    QString m_path;
    int m_fd;
    bool m_named = true; // false once the temporary name is no longer this copy's
    int m_way = 0;       // the first way of publishing that this folder has not refused
};

// Removes the unfinished copies that no backup is writing any more (a program killed while it backed
// up): those whose lock can be taken. A copy whose lock cannot be asked for is left alone.
void RemoveLeftoverCopies(const QString& folder);

// Removes the oldest numbered backups, in numeric order, so that at most `keep` remain. A backup that
// cannot be removed stays; the next run tries again.
void PruneBackups(const QString& folder, int keep);

// The steps of the file system that a copy takes: the ways it gets its number (in the order tried),
// its read-only mode, and the moment its file is made but not yet locked.
enum class FileStep { Link, Rename, Copy, ReadOnly, Made };
// For tests: a nonzero errno returned for a step makes that step fail with it, as a file system that
// cannot do it would; an empty function ends the fault.
void SetFileFaultForTesting(std::function<int(FileStep)> fault);

} // namespace amb
