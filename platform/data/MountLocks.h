#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace platform {

// The mount that holds a file, as /proc/self/mountinfo lists it, and whether the file locks taken on
// it reach the other computers that use the same files. SQLite keeps two programs from saving at once
// by such locks; where they stay on this computer, two computers saving at once lose saves.
struct MountLocks {
    QString mountPoint; // empty when no mount holds the path
    QString fsType;     // "cifs", "nfs4", "fuse.sshfs", ...
    QString source;     // "//server/share", "server:/export", ...
    QString cause;      // the option or file system that keeps the locks local; empty when they reach the server
    bool LocksStayLocal() const { return !cause.isEmpty(); }
    // "/mnt/office (//server/share, cifs, nobrl)", for the log and the message.
    QString Description() const;
};

// Of `mountinfo` (the text of /proc/self/mountinfo), the mount whose mount point is the longest
// leading part of `realPath` (a path without links), the later one where mounts are stacked.
MountLocks MountLocksOf(QStringView mountinfo, const QString& realPath);

// The same for the file or folder at `path` on this computer: its links resolved (a missing file is
// looked for through its folder), read from /proc/self/mountinfo. Empty when that cannot be read.
MountLocks MountLocksOfPath(const QString& path);

// Replaces the text of /proc/self/mountinfo that MountLocksOfPath reads (tests put a folder on a
// share); an empty function brings back the system's. One copy per process: this library is shared.
void SetMountInfo(std::function<QString()> mountinfo);

// Mounts of a test's own for the lifetime of the scope, read before the system's.
class MountInfoScope {
public:
    explicit MountInfoScope(const QString& lines);
    ~MountInfoScope() { SetMountInfo({}); }
    MountInfoScope(const MountInfoScope&) = delete;
    MountInfoScope& operator=(const MountInfoScope&) = delete;
};

// What the folder that should hold a missing file says of a network share: it is empty (but for the
// Log.txt and Trace.txt a start writes), as a share not connected leaves the folder it mounts on; or it
// is itself a mount point, of `source`.
struct ShareFolder {
    bool empty = false;
    bool mountPoint = false;
    QString source;
};
ShareFolder LookAtShareFolder(const QString& folder);

} // namespace platform
