/*
 * Runs the repair tool: finds the database files, repairs each through FixDatabase, tallies the
 * outcomes and shows one message summing them up, then returns the exit status. Run takes the
 * message target as a callable so Main can drop the message in silent runs, and an exception from
 * finding or fixing becomes a Critical message with status 1. KeptText and NoRoomText build the
 * English notes that FixDatabase puts into a file's reason.
 */
#include "fixdb/MainModule.h"

#include "platform/com/Error.h"

#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace amb::fixdb {

namespace {

const QString kFixTitle = QStringLiteral("Ambrel Database Fix");
const QString kStatusTitle = QStringLiteral("Status");

// Tally of FixDatabase outcomes over all paths; Run picks the heading and the exit status from it.
struct Counts {
    int repaired = 0;
    int missing = 0;
    int failed = 0;
};

// One line per file: its path and what was found.
QString FixEach(const QStringList& paths, Counts& counts) {
    QStringList lines;
    for (const QString& path : paths) {
        QString reason;
        switch (FixDatabase(path, reason)) {
        case kRepaired:
            ++counts.repaired;
            lines << path + QStringLiteral(": repaired") +
                         (reason.isEmpty() ? QString() : QStringLiteral("; ") + reason);
            break;
        case kMissing:
            ++counts.missing;
            lines << path + QStringLiteral(": missing");
            break;
        // Any result other than kRepaired or kMissing counts as failed.
        default:
            ++counts.failed;
            // SQLite's descriptions may span lines; the report keeps one line per file.
            lines << path + QStringLiteral(": failed: ") + reason.simplified();
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Returns the exit status; `show` is called once unless the run is silent.
template <typename Show> int Run(Show&& show) {
    try {
        const QStringList paths = FindDatabases();
        if (paths.isEmpty()) {
            show(QStringLiteral("There were no database (s) to fix!"), MessageIcon::Information, kStatusTitle);
            return 0;
        }
        Counts counts;
        const QString lines = FixEach(paths, counts);
        // Success needs no failure and at least one repair: 2 repaired and 1 missing shows this
        // and returns 0, while 3 missing falls through and returns 1.
        if (counts.failed == 0 && counts.repaired > 0) {
            show(QStringLiteral("The Ambrel database fixed successfully!\n") + lines, MessageIcon::Information,
                 kFixTitle);
            return 0;
        }
        // With no repair and no failure every file was missing, so the heading says none was
        // found.
        const QString heading = counts.repaired + counts.failed == 0
                                    ? QStringLiteral("No Ambrel database file was found.\n")
                                    : QStringLiteral("Not every Ambrel database could be fixed.\n");
        show(heading + lines, MessageIcon::Critical, kFixTitle);
        return 1;
    } catch (const platform::Error& error) {
        show(QStringLiteral("System error occured during application execution: \n\n") + error.Description(),
             MessageIcon::Critical, kStatusTitle);
    } catch (const std::exception& error) {
        show(QStringLiteral("System error occured during application execution: \n\n") +
                 QString::fromLocal8Bit(error.what()),
             MessageIcon::Critical, kStatusTitle);
    }
    // Reached only after one of the catches above.
    return 1;
}

} // namespace

// The icon is not written; only the title and the prompt reach standard error.
void StandardErrorMessages::Show(const QString& prompt, MessageIcon, const QString& title) {
    std::fprintf(stderr, "%s\n%s\n", title.toLocal8Bit().constData(), prompt.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The English text of string 392: the repair tool reports in English, as its other lines do.
QString KeptText(const QStringList& kept) {
    QStringList names;
    for (const QString& path : kept)
        names << QFileInfo(path).fileName();
    return QStringLiteral("a journal beside it was not shown to be its own; kept under dated names: %1")
        .arg(names.join(QStringLiteral(", ")));
}

// The English text of string 398, as the start shows it.
QString NoRoomText(const QString& folder, qint64 bytes) {
    // Bytes are rounded up to whole megabytes of 1000000: 1 byte shows as 1, 1000001 as 2.
    return QStringLiteral(
               "The disk that holds %1 is full: about %2 MB must be free there to settle the unfinished save beside "
               "the database. The database is not damaged; do not restore a backup. Free some space, then try again.")
        .arg(folder, QString::number((bytes + 999999) / 1000000));
}

bool IsSilent(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' ')).toLower().contains(QStringLiteral("/s"));
}

int Main(const QStringList& arguments, IMessageBoxes& messages) {
    const bool silent = IsSilent(arguments);
    // In a silent run the lambda drops the message, yet Run still returns the same exit status.
    return Run([&](const QString& prompt, MessageIcon icon, const QString& title) {
        if (!silent)
            messages.Show(prompt, icon, title);
    });
}

} // namespace amb::fixdb
