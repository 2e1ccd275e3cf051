#include "platform/data/MountLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// File systems whose file locks may stay on this computer.
struct LockRule {
    std::string_view fsType;
    // Also "fsType.<name>": FUSE file systems are named by their program (fuse.sshfs, fuse.gvfsd-fuse).
    bool withSubtypes = false;
    // The mount options that keep the locks here; none: every mount of the kind keeps them here.
    std::array<std::string_view, 4> localOptions = {};
};

constexpr std::array<std::string_view, 4> kSmbLocalOptions = {"nobrl", "nolock"};
// nolock, and local_lock for all or some kinds of lock, leave the locks with this computer's kernel.
constexpr std::array<std::string_view, 4> kNfsLocalOptions = {"nolock", "local_lock=all", "local_lock=posix",
                                                              "local_lock=flock"};

constexpr LockRule kRules[] = {
    {.fsType = "cifs", .localOptions = kSmbLocalOptions},
    {.fsType = "smb3", .localOptions = kSmbLocalOptions},
    {.fsType = "nfs", .localOptions = kNfsLocalOptions},
    {.fsType = "nfs4", .localOptions = kNfsLocalOptions},
    // A FUSE program (sshfs, gvfs, smbnetfs, rclone, cloud clients) keeps the locks to itself; "fuseblk",
    // a local disk's file system, is another type and is not matched.
    {.fsType = "fuse", .withSubtypes = true},
};

bool Matches(const LockRule& rule, const QString& fsType) {
    const QLatin1StringView type(rule.fsType.data(), static_cast<qsizetype>(rule.fsType.size()));
    return fsType == type || (rule.withSubtypes && fsType.startsWith(type + QLatin1Char('.')));
}

// Why the locks of a mount of `fsType` with `options` stay here, or "" when they reach the server.
QString LocalCause(const QString& fsType, const QStringList& options) {
    for (const LockRule& rule : kRules) {
        if (!Matches(rule, fsType))
            continue;
        if (rule.localOptions[0].empty())
            return fsType;
        for (const QString& option : options)
            for (const std::string_view local : rule.localOptions)
                if (!local.empty() && option == QLatin1StringView(local.data(), static_cast<qsizetype>(local.size())))
                    return option;
    }
    return QString();
}

// mountinfo writes a space, tab, newline and backslash of a path as \040, \011, \012 and \134.
QString Unescaped(QStringView field) {
    QString path;
    path.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            const int code = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                path += QChar(code);
                i += 3;
            }
        }
        if (!octal)
            path += field[i];
    }
    return path;
}

bool Holds(const QString& mountPoint, const QString& path) {
    return mountPoint == QLatin1String("/") || path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

// The path without links; a path that does not exist yet is resolved through its nearest folder that does.
QString RealPath(const QString& path) {
    QString tail;
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    for (;;) {
        const QString real = info.canonicalFilePath();
        if (!real.isEmpty())
            return tail.isEmpty() ? real : QDir(real).filePath(tail);
        const QString parent = info.path();
        if (parent == info.filePath())
            return info.filePath();
        tail = tail.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + tail;
        info = QFileInfo(parent);
    }
}

} // namespace

QString MountLocks::Description() const {
    QString what = source + QStringLiteral(", ") + fsType;
    if (!cause.isEmpty() && cause != fsType)
        what += QStringLiteral(", ") + cause;
    return QStringLiteral("%1 (%2)").arg(mountPoint, what);
}

MountLocks MountLocksOf(QStringView mountinfo, const QString& realPath) {
    MountLocks found;
    for (const QStringView line : mountinfo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        const QList<QStringView> fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype separator = fields.indexOf(QStringView(u"-"));
        if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = Unescaped(fields[4]);
        // Of stacked mounts the later one is seen; a longer mount point lies inside a shorter one.
        if (!Holds(mountPoint, realPath) || mountPoint.size() < found.mountPoint.size())
            continue;
        QStringList options = fields[5].toString().split(QLatin1Char(','));
        if (separator + 3 < fields.size())
            options += fields[separator + 3].toString().split(QLatin1Char(','));
        found.mountPoint = mountPoint;
        found.fsType = fields[separator + 1].toString();
        found.source = Unescaped(fields[separator + 2]);
        found.cause = LocalCause(found.fsType, options);
    }
    return found;
}

ShareFolder LookAtShareFolder(const QString& folder) {
    ShareFolder look;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    look.empty = QFileInfo(folder).isDir() && std::all_of(entries.begin(), entries.end(), [](const QString& name) {
                     return name == QLatin1String("Log.txt") || name == QLatin1String("Trace.txt");
                 });
    const QString real = QFileInfo(folder).canonicalFilePath();
    const MountLocks mount = MountLocksOfPath(folder);
    look.mountPoint = !real.isEmpty() && real != QLatin1String("/") && mount.mountPoint == real;
    look.source = mount.source;
    return look;
}

namespace {

QString SystemMountInfo() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    // The kernel writes the file as it is read, so its size is not known in advance.
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

std::function<QString()>& MountInfoSource() {
    static std::function<QString()> source;
    return source;
}

} // namespace

void SetMountInfo(std::function<QString()> mountinfo) {
    MountInfoSource() = std::move(mountinfo);
}

MountInfoScope::MountInfoScope(const QString& lines) {
    // Later lines are the mounts on top, so the test's own come after the system's.
    SetMountInfo([lines]() -> QString { return SystemMountInfo() + QLatin1Char('\n') + lines; });
}

MountLocks MountLocksOfPath(const QString& path) {
    const QString mountinfo = MountInfoSource() ? MountInfoSource()() : SystemMountInfo();
    return MountLocksOf(mountinfo, RealPath(path));
}

} // namespace platform
