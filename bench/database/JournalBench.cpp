// Times the decision over a hot journal beside a database of 50,000 persons: none beside the file,
// the file's own journal (page 1 in it), a journal beside an earlier copy of the file, and a journal
// without page 1 (the only case that copies and checks the whole file). Each journal is made by a
// child process killed inside its transaction. The floor of each is SQLite's own rollback of the
// same journal beside the same file, run in the same run: an open and its first read.
//   AmbJournalBench [--persons 50000]   (or AMB_BENCH_PERSONS)

#include "bench/BenchOutput.h"
#include "database/DatabaseSchema.h"
#include "platform/data/HotJournal.h"
#include "tests/support/PersonData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A child that runs `sql` inside a transaction and is killed before it ends, leaving a hot journal.
bool Crash(const QString& path, const char* sql) {
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const bool ran = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        const char done = ran ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char done = 'n';
    const bool ran = ::read(ready[0], &done, 1) == 1 && done == 'y';
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    return ran && QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

bool Commit(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    const bool ran =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ran;
}

// SQLite's own way with the journal: it plays it back at the first read, unasked.
void SqliteRollsBack(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

bool Copy(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

struct Scene {
    const char* name;
    QString file;
    QString journal;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(bench::PersonsOption(50000));
    parser.process(app);
    const int persons = std::max(1000, bench::Persons(parser));
    QTemporaryDir dir;
    dir.setAutoRemove(!qEnvironmentVariableIsSet("AMB_BENCH_KEEP"));
    const QDir folder(dir.path());
    const QString base = folder.filePath(QStringLiteral("base.mdb"));
    amb::database::CreateDatabase(base, 1033);
    test::FillDatabase(base, persons);
    bench::Print(
        QStringLiteral("%1 persons, db.mdb of %2 MB").arg(persons).arg(QFileInfo(base).size() / 1e6, 0, 'f', 1));

    // Changes of many persons with a cache small enough that pages reach the file early; the second
    // changes rows in place (the values 2 and 3 take one byte each), so page 1 stays out of its journal.
    const char* own = "PRAGMA cache_size=50; BEGIN; CREATE TABLE Marker(a); UPDATE Person SET Note=hex(randomblob(40)) "
                      "WHERE ID % 10 = 0;";
    const char* inPlace = "PRAGMA cache_size=50; BEGIN; UPDATE Person SET SexID=3 WHERE SexID=2;";
    std::vector<Scene> scenes;
    const auto make = [&](const char* name, const char* sql, bool earlierFile) {
        const QString file = folder.filePath(QLatin1String(name) + QStringLiteral(".mdb"));
        const QString work = folder.filePath(QStringLiteral("work.mdb"));
        QFile::remove(work + QStringLiteral("-journal"));
        // The earlier copy misses a change that the crashed file had committed.
        if (!Copy(base, work) || (earlierFile && !Commit(work, "UPDATE Person SET Note='later' WHERE ID=1;")) ||
            !Crash(work, sql))
            return false;
        if (!Copy(earlierFile ? base : work, file) ||
            !Copy(work + QStringLiteral("-journal"), file + QStringLiteral(".journal")))
            return false;
        scenes.push_back({name, file, file + QStringLiteral(".journal")});
        return true;
    };
    scenes.push_back({"no journal", base, QString()});
    if (!make("own", own, false) || !make("beside an earlier copy", own, true) || !make("no page 1", inPlace, false)) {
        bench::Print(QStringLiteral("a crash could not be made"));
        return 1;
    }
    const QString path = folder.filePath(QStringLiteral("db.mdb"));
    const auto place = [&](const Scene& scene) {
        for (const QString& name : folder.entryList({QStringLiteral("db.mdb*")}, QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(name));
        return Copy(scene.file, path) &&
               (scene.journal.isEmpty() || Copy(scene.journal, path + QStringLiteral("-journal")));
    };
    for (const Scene& scene : scenes) {
        std::vector<double> ms;
        std::vector<double> floorMs;
        platform::JournalOutcome outcome;
        for (int run = 0; run < 5; ++run) {
            if (!place(scene))
                return 1;
            auto start = Clock::now();
            outcome = platform::SettleHotJournal(path);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!place(scene))
                return 1;
            start = Clock::now();
            SqliteRollsBack(path);
            floorMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        bench::Print(QStringLiteral("%1: journal %2 MB, verdict %3 (%4), %5")
                         .arg(QLatin1String(scene.name))
                         .arg(scene.journal.isEmpty() ? 0.0 : QFileInfo(scene.journal).size() / 1e6, 0, 'f', 2)
                         .arg(static_cast<int>(outcome.verdict))
                         .arg(outcome.why)
                         .arg(bench::AgainstFloor(ms, floorMs, 3)));
    }
    return 0;
}
