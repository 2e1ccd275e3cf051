/*
 * Runs one cupsd for the whole test process out of a temporary folder. StartPrivateCups writes the
 * configuration, printer list and drivers into that folder, starts the daemon on a socket there
 * and points CUPS_SERVER at it. TheServer builds a single Server on first use, so every function
 * here works on the same process and files. TakePrintedJob waits for the queue to empty before it
 * moves a printer's output file, and TakeJobLog reads and then empties the page log.
 */
#include "tests/support/PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace test {

namespace {

struct Server {
    // QTemporaryDir deletes the folder and its content when the Server is destroyed, which happens
    // after the destructor body has stopped cupsd.
    QTemporaryDir dir{QStringLiteral("/tmp/ambcups-XXXXXX")}; // a socket's path is short
    QProcess cupsd;
    ~Server() { // before its folder goes
        // waitForFinished blocks, so cupsd has stopped writing into the folder before dir's
        // destructor removes it. On a process that never started, both calls return at once.
        cupsd.terminate();
        cupsd.waitForFinished();
    }
};

Server& TheServer() {
    // A function-local static: built on the first call, so the folder exists even if the server
    // never starts, and destroyed at process exit.
    static Server server;
    return server;
}

// %1 is the server's folder, %2 the printers' driver, whose paper is A4 here, so that a report on Letter
// shows whose paper a job takes.
const struct {
    // Path relative to the server's folder; the ppd/ entries need the folder that StartPrivateCups
    // creates before it writes them.
    const char* name;
    // Template in which %1, %2 and %3 become the folder, the A4 driver, and that driver with
    // grayscale as its default colour model.
    const char* text;
} kFiles[] = {
    {"cupsd.conf", "Listen %1/socket\nPageLogFormat %{sides} %{ColorModel} %{print-color-mode} %{outputorder} "
                   "%{copies} %{multiple-document-handling} %{number-up} %{media}\nDefaultPolicy open\n"
                   "<Policy open>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n"},
    {"cups-files.conf", "ServerRoot %1\nRequestRoot %1\nCacheDir %1\nStateDir %1\nTempDir %1/tmp\nFileDevice Yes\n"
                        "ErrorLog stderr\nAccessLog %1/log\nPageLog %1/pages\n"},
    {"printers.conf",
     "<DefaultPrinter Office>\nDeviceURI file://%1/job.pdf\nState Idle\nAccepting Yes\n</DefaultPrinter>\n"
     "<Printer Colour>\nDeviceURI file://%1/colour.pdf\nState Idle\nAccepting Yes\n</Printer>\n"
     "<Printer Grey>\nDeviceURI file://%1/grey.pdf\nState Idle\nAccepting Yes\n</Printer>\n"},
    {"ppd/Office.ppd", "%2"},
    {"ppd/Colour.ppd", "%2"},
    {"ppd/Grey.ppd", "%3"},
    {"driver.ppd", "%2"}, // for a printer added again
};

} // namespace

QString PrivateCupsFolder() {
    return TheServer().dir.path();
}

QString StartPrivateCups() {
    Server& server = TheServer();
    // A running server counts as success and is left alone. After StopPrivateCups the state is
    // NotRunning, so the next call rewrites the files and starts again.
    if (server.cupsd.state() == QProcess::Running)
        return {};
    const QDir dir(server.dir.path());
    // ppd/ receives three kFiles entries and cups-files.conf names tmp as TempDir, so both must
    // exist before the files are written and cupsd starts.
    dir.mkpath(QStringLiteral("ppd"));
    dir.mkpath(QStringLiteral("tmp"));
    QFile ppd(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
    if (!ppd.open(QIODevice::ReadOnly)) // cups-filters is among the project's packages
        return QStringLiteral("no driver: ") + ppd.fileName();
    const QString driver =
        QString::fromLatin1(ppd.readAll()).replace(QStringLiteral(": Letter"), QStringLiteral(": A4"));
    // The copy keeps driver's default colour; if the line is absent, grey ends up the same as
    // driver.
    const QString grey = QString(driver).replace(QStringLiteral("*DefaultColorModel: color"),
                                                 QStringLiteral("*DefaultColorModel: grayscale"));
    // A leftover socket file would end the wait below at once, before the new cupsd is listening.
    QFile::remove(dir.filePath(QStringLiteral("socket"))); // of a server stopped before
    for (const auto& f : kFiles) {
        QFile file(dir.filePath(QLatin1String(f.name)));
        // Replacements run in the order %1, %2, %3. A failed open, or a write of zero bytes, ends
        // the start with the file's name.
        if (!file.open(QIODevice::WriteOnly) || file.write(QString::fromLatin1(f.text)
                                                               .replace(QStringLiteral("%1"), dir.path())
                                                               .replace(QStringLiteral("%2"), driver)
                                                               .replace(QStringLiteral("%3"), grey)
                                                               .toUtf8()) <= 0)
            return QStringLiteral("cannot write ") + file.fileName();
    }
    server.cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs in the child between fork and exec, so the kernel sends cupsd SIGTERM when the test's
    // thread dies.
    server.cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }); // even if the test is killed
    server.cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                        QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
    // Checks every 100 ms until the socket appears or cupsd exits; there is no overall time limit.
    while (server.cupsd.state() != QProcess::NotRunning && !dir.exists(QStringLiteral("socket")))
        server.cupsd.waitForFinished(100);
    if (server.cupsd.state() == QProcess::NotRunning)
        return QStringLiteral("cupsd did not start: ") + server.cupsd.errorString();
    // Set only once the socket exists, so CUPS clients in this process, and children such as
    // lpstat started later, reach this server.
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("socket")).toLocal8Bit());
    return {};
}

void StopPrivateCups() {
    Server& server = TheServer();
    server.cupsd.terminate();
    server.cupsd.waitForFinished();
}

qint64 PrivateCupsPid() {
    return TheServer().cupsd.processId();
}

bool TakePrintedJob(const QString& path, const char* device) {
    // 600 polls of at least 100 ms each come to about a minute, plus the time lpstat itself takes.
    for (int polls = 0; polls < 600; ++polls) { // a minute
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        // lpstat -o prints one line per pending job, so exit 0 with empty output means the queue
        // is empty. QFile::rename fails if the device file is missing or `path` already exists.
        if (lpstat.waitForFinished() && lpstat.exitCode() == 0 && lpstat.readAllStandardOutput().isEmpty())
            return QFile::rename(QDir(PrivateCupsFolder()).filePath(QLatin1String(device)), path);
        QThread::msleep(100);
    }
    return false;
}

QString TakeJobLog() {
    QFile log(QDir(PrivateCupsFolder()).filePath(QStringLiteral("pages")));
    const QString logged = log.open(QIODevice::ReadWrite) ? QString::fromUtf8(log.readAll()).trimmed() : QString();
    // Emptying the log means the next call returns only the jobs that came after this one.
    log.resize(0);
    return logged;
}

} // namespace test
