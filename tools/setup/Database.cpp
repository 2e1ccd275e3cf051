/*
 * Makes db.mdb in the application folder with the schema in the chosen GUI locale, or, when a
 * regular file is already there, keeps its data and only renames the report names of an earlier
 * installation. Before either, it tells when the folder lies on a mount whose file locks stay on
 * this computer. Failures of the database layer arrive as platform::Error and become the step's
 * error text.
 */
#include "tools/setup/Database.h"

#include "database/DatabaseSchema.h"
#include "platform/com/Error.h"
#include "platform/data/MountLocks.h"

#include <QDir>
#include <QFileInfo>

namespace amb::setup {

namespace {

// The report list of an earlier installation gets the names its reports print now.
bool RenameFormerReportNames(SetupContext& context, const QString& path, QString& error) {
    // A count is printed only when at least one report was renamed; any platform::Error becomes
    // the error, naming the file.
    try {
        const auto connection = platform::SqliteConnection::Open(path);
        if (const int renamed = amb::database::RenameFormerKoreanReportNames(*connection); renamed > 0)
            context.out << "  renamed " << renamed << " reports of the Korean report list" << Qt::endl;
    } catch (const platform::Error& e) {
        error = QStringLiteral("cannot rename the reports of %1: %2").arg(path, e.Description());
        return false;
    }
    return true;
}

// Where the file locks stay on this computer, the database must not be open on two computers at once.
void TellLocalLocks(SetupContext& context) {
    const QString path = QDir(context.appDir).filePath(QStringLiteral("db.mdb"));
    const platform::MountLocks mount = platform::MountLocksOfPath(path);
    // No note for mounts whose locks reach other computers.
    if (!mount.LocksStayLocal())
        return;
    context.out << "  Note: " << path << " lies on " << mount.Description()
                << ", whose file locks stay on this computer: while Ambrel has the database open here, Ambrel on no "
                   "other computer may open it (the help names the shares that two computers can use)"
                << Qt::endl;
}

} // namespace

bool CreateDatabaseFile(SetupContext& context, QString& error) {
    const QString path = QDir(context.appDir).filePath(QStringLiteral("db.mdb"));
    TellLocalLocks(context);
    const QFileInfo existing(path);
    // A dangling link reports exists() as false; isSymLink catches it, so it fails the isFile test
    // below instead of being replaced by a new file.
    if (existing.exists() || existing.isSymLink()) {
        if (!existing.isFile()) {
            error = QStringLiteral("%1 is not a database file").arg(path);
            return false;
        }
        context.out << "  " << path << " exists; its data is kept" << Qt::endl;
        return RenameFormerReportNames(context, path, error);
    }
    try {
        // guiLocaleID is 1033 unless RunSetup took another from --language or from the installed
        // settings.
        amb::database::CreateDatabase(path, context.guiLocaleID);
    } catch (const platform::Error& e) {
        error = e.Description();
        return false;
    }
    context.out << "  created " << path << Qt::endl;
    return true;
}

} // namespace amb::setup
