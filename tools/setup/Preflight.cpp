/*
 * Read-only checks that RunSetup makes before any step runs: whether the registry roots can be
 * opened, whether a new application folder would leave an installed database behind, whether an
 * existing db.mdb has the schema version this program knows, and whether an installed folder
 * without its database looks like an unconnected share. Each returns false with its message in
 * `error`, and RunSetup then stops. SameFolder decides whether the chosen folder is the installed
 * one.
 */
#include "tools/setup/Preflight.h"

#include "database/DatabaseSchema.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/MountLocks.h"
#include "platform/registry/Registry.h"
#include "tools/setup/Terminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace amb::setup {

namespace reg = platform::registry;

namespace {

const QString kDatabaseName = QStringLiteral("db.mdb");

// The schema version of the database at `path`, read from its header with plain file reads: SQLite
// would refuse a read-only look at a file with a hot journal beside it, which only the open decides.
int ReadSchemaVersion(const QString& path, QString& error) {
    // A negative version means the header was not recognised; the size then tells an empty file
    // apart from some other file.
    const int version = platform::DatabaseFileSchemaVersion(path);
    if (version < 0)
        error = QFileInfo(path).size() == 0 ? QStringLiteral("the file is empty")
                                            : QStringLiteral("file is not a database");
    return version;
}

// Equal cleaned paths cover folders that do not exist yet, whose canonical paths are empty;
// canonical paths catch links and other spellings. For example "/a/./b" and "/a/b" match by
// cleaned path alone.
bool SameFolder(const QString& a, const QString& b) {
    const QString left = QFileInfo(a).canonicalFilePath();
    const QString right = QFileInfo(b).canonicalFilePath();
    return QDir::cleanPath(a) == QDir::cleanPath(b) || (!left.isEmpty() && left == right);
}

} // namespace

bool CheckRegistryFiles(QString& error) {
    // FileNotFound is accepted as a first installation with no settings yet; any other failure
    // stops the run, so an unreadable file is not taken for a missing one.
    for (const reg::Key root : {reg::LocalMachine, reg::ClassesRoot}) {
        reg::ScopedKey key;
        const int32_t status = reg::OpenKey(root, QString(), key.Receive());
        if (status != reg::Status::Success && status != reg::Status::FileNotFound) {
            error = QStringLiteral("the settings of %1 cannot be read: %2. Correct or restore that file; nothing "
                                   "was changed")
                        .arg(reg::RootName(root), reg::DescribeFailure(root, status));
            return false;
        }
    }
    return true;
}

bool CheckAppDirSwitch(const SetupContext& context, const QString& installedAppDir, bool switchAllowed, QString& error,
                       QString& note) {
    // No earlier installation, or the same folder: no data can be left behind.
    if (installedAppDir.isEmpty() || SameFolder(installedAppDir, context.appDir))
        return true;
    const QString database = QDir(installedAppDir).filePath(kDatabaseName);
    // An earlier folder without a database leaves nothing behind, so the switch needs no
    // --switch-appdir.
    if (!QFileInfo::exists(database))
        return true;
    if (!switchAllowed) {
        error = QStringLiteral("the current installation is in %1, and its database is %2. To install into %3 "
                               "instead, run again with --switch-appdir (the database stays where it is); nothing "
                               "was changed")
                    .arg(installedAppDir, database, context.appDir);
        return false;
    }
    note = QStringLiteral("the database of the earlier installation stays in %1").arg(database);
    return true;
}

bool CheckShareConnected(const SetupContext& context, const QString& installedAppDir, QString& error) {
    // Applies only to a reinstallation into the installed folder, when that folder exists but
    // holds no db.mdb.
    if (installedAppDir.isEmpty() || !SameFolder(installedAppDir, context.appDir) ||
        QFileInfo::exists(QDir(context.appDir).filePath(kDatabaseName)) || !QFileInfo(context.appDir).isDir())
        return true;
    const platform::ShareFolder look = platform::LookAtShareFolder(context.appDir);
    // A folder with content that is not a mount point is taken as an installation whose database
    // is simply missing, so a new one may be made.
    if (!look.empty && !look.mountPoint)
        return true;
    const QString what = QStringLiteral("the installed application folder %1 holds no database and is %2")
                             .arg(context.appDir, look.empty ? QStringLiteral("empty")
                                                             : QStringLiteral("where %1 is mounted").arg(look.source));
    if (AtTerminal()) {
        QString answer;
        const QByteArray prompt = (what + QStringLiteral(". If it is on a network share, is the share connected? Make "
                                                         "a new, empty database there (yes/no)? "))
                                      .toLocal8Bit();
        // Only "yes" or "y", case ignored and trimmed, goes on; any other answer, or a failed
        // read, falls through to the refusal.
        if (ReadLine(prompt.constData(), false, answer) &&
            (answer.trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
             answer.trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0))
            return true;
    }
    error = what + QStringLiteral(": if it is on a network share, connect the share and run again (to make a new, "
                                  "empty database there, run again at a terminal and answer yes); nothing was changed");
    return false;
}

bool CheckExistingDatabase(const SetupContext& context, QString& error) {
    const QString path = QDir(context.appDir).filePath(kDatabaseName);
    const QFileInfo file(path);
    // As in the database step, a dangling link is caught here and refused by the isFile test.
    if (!file.exists() && !file.isSymLink())
        return true;
    if (!file.isFile()) {
        error = QStringLiteral("%1 is not a database file; nothing was changed").arg(path);
        return false;
    }
    QString problem;
    const int version = ReadSchemaVersion(path, problem);
    if (version < 0) {
        error = QStringLiteral("%1 is not an Ambrel database (%2); it is left as it is and nothing was changed")
                    .arg(path, problem);
        return false;
    }
    // Both an older and a newer version are refused; only an exact match passes.
    if (version != amb::database::kSchemaVersion) {
        error = QStringLiteral("%1 has schema version %2; this program knows version %3. The file is left as it is "
                               "and nothing was changed")
                    .arg(path)
                    .arg(version)
                    .arg(amb::database::kSchemaVersion);
        return false;
    }
    return true;
}

} // namespace amb::setup
