#include "tools/setup/Modes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace amb::setup {

namespace {

mode_t PrivateMode(const QString& relative, mode_t current) {
    static const QRegularExpression backup(QStringLiteral("^BackUp/\\d+\\.mdb$"));
    if (backup.match(relative).hasMatch())
        return 0400;
    if (relative == QLatin1String("db.mdb") || relative == QLatin1String("Log.txt") ||
        relative == QLatin1String("Trace.txt"))
        return 0600;
    return current & 0700;
}

// "-rw-r--r--", as ls shows a file's mode.
QString ModeText(mode_t mode) {
    QString text = S_ISDIR(mode) ? QStringLiteral("d") : QStringLiteral("-");
    const char* const letters = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400 >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
    return text;
}

// Gives the file at `path` (no link followed) `mode`. A file system that takes the change but keeps
// modes of its own (a Windows share) leaves the file as it was: its name and the mode it really has
// are added to `kept`.
bool SetMode(const QString& path, mode_t mode, QStringList& kept, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return true;
    if ((st.st_mode & 07777) != mode && ::chmod(name.constData(), mode) != 0) {
        error = QStringLiteral("cannot make %1 private: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::lstat(name.constData(), &st) == 0 && (st.st_mode & 07777) != mode)
        kept << QFileInfo(path).fileName() + QLatin1Char(' ') + ModeText(st.st_mode);
    return true;
}

// What the modes really are now, read back from the files; the database is named first.
void TellModes(SetupContext& context, const QString& what, const QString& privately, QStringList kept) {
    std::stable_partition(kept.begin(), kept.end(),
                          [](const QString& entry) { return entry.startsWith(QLatin1String("db.mdb ")); });
    constexpr qsizetype kNamed = 4;
    context.out << "  " << what;
    if (kept.isEmpty()) {
        context.out << ' ' << privately << Qt::endl;
        return;
    }
    context.out << ": not private, as its file system keeps modes of its own ("
                << kept.mid(0, kNamed).join(QStringLiteral(", "));
    if (kept.size() > kNamed)
        context.out << ", and " << kept.size() - kNamed << " more";
    context.out << ')' << Qt::endl;
}

} // namespace

bool MakePrivate(SetupContext& context, QString& error) {
    // An application folder given as a link is the folder it points to: that folder gets the modes,
    // links inside it are left alone.
    const QFileInfo given(context.appDir);
    const QString folder = given.isSymLink() ? given.canonicalFilePath() : context.appDir;
    if (folder.isEmpty()) {
        error = QStringLiteral("cannot make %1 private: the link points to no folder").arg(context.appDir);
        return false;
    }
    const QDir appDir(folder);
    QStringList kept;
    if (!SetMode(folder, 0700, kept, error))
        return false;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isSymLink())
            continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        const mode_t mode = S_ISDIR(st.st_mode) ? 0700 : PrivateMode(appDir.relativeFilePath(path), st.st_mode & 07777);
        if (!SetMode(path, mode, kept, error))
            return false;
    }
    QString what = context.appDir;
    if (folder != context.appDir)
        what += QStringLiteral(" (a link to ") + folder + QLatin1Char(')');
    TellModes(context, what, QStringLiteral("is readable by its owner only"), kept);
    return true;
}

bool MakeSettingsPrivate(SetupContext& context, QString& error) {
    // The settings files and their lock files, as an older program or installer may have left them;
    // the folder may be one of the user's own, so nothing else in it is touched.
    const QDir folder(context.registryDir);
    const QStringList patterns{QStringLiteral("*.reg"), QStringLiteral("*.reg.lock"), QStringLiteral("*.reg.tmp")};
    QStringList kept;
    for (const QString& name : folder.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!SetMode(folder.filePath(name), 0600, kept, error))
            return false;
    }
    TellModes(context, QStringLiteral("the settings files in ") + context.registryDir,
              QStringLiteral("are readable by their owner only"), kept);
    return true;
}

} // namespace amb::setup
