// A second program on a database file, stopped by the test at a known point:
//   journal PATH  inside a transaction of 10,000 rows, with pages already written to the file
//   update PATH   the same inside a transaction that changes every row in place: page 1 stays as it was
//   large PATH    the same after a new table, so that the journal holds page 1 and every row's page
//   wal PATH      in write-ahead-log mode with committed rows not yet copied into the file
//   hold PATH     holding the file under an exclusive lock
//   commit PATH   at the end of a commit that changed every row: each page written, the journal not yet deleted
//   pagesize PATH N  inside a change of the page size to 1024 (VACUUM), at its Nth write into the file,
//                 or at the end of its commit when N is 0
//   slow PATH     inside a transaction of 10,000 rows holding the exclusive lock; it commits 3 s after
//                 "ready", prints "committed" and ends
// It prints "ready" and waits for the test to kill it.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// A file system layer over SQLite's own that stops the program at a chosen write into the database
// or at the deletion of its journal, as a kill at that moment would.
struct Stops {
    const char* database = nullptr; // the name SQLite opens, compared by its end
    int atWrite = -1;               // the write into the database to stop at (counted from 1)
    bool atJournalDelete = false;
    int writes = 0;
} g_stops;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;

struct StopFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool database;
};

[[noreturn]] void Stop() {
    std::printf("ready\n");
    std::fflush(stdout);
    std::getchar();
    std::_Exit(3);
}

bool EndsWith(const char* name, const char* end) {
    const size_t a = std::strlen(name);
    const size_t b = std::strlen(end);
    return a >= b && std::strcmp(name + a - b, end) == 0;
}

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<StopFile*>(file)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, size, offset);
}
int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    if (reinterpret_cast<StopFile*>(f)->database && ++g_stops.writes == g_stops.atWrite)
        Stop();
    return Real(f)->pMethods->xWrite(Real(f), data, size, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReserved(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int Control(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int Characteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* stop = reinterpret_cast<StopFile*>(file);
    stop->real = reinterpret_cast<sqlite3_file*>(stop + 1);
    stop->database = name && (flags & SQLITE_OPEN_MAIN_DB) && EndsWith(name, g_stops.database);
    const int rc = g_real->xOpen(g_real, name, stop->real, flags, outFlags);
    stop->base.pMethods = stop->real->pMethods ? &g_io : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int sync) {
    if (g_stops.atJournalDelete && EndsWith(name, "-journal"))
        Stop();
    return g_real->xDelete(g_real, name, sync);
}

void InstallStops(const char* database, int atWrite) {
    g_stops.database = std::strrchr(database, '/') ? std::strrchr(database, '/') + 1 : database;
    g_stops.atWrite = atWrite;
    g_stops.atJournalDelete = atWrite == 0;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.iVersion = 1;
    g_vfs.zName = "stops";
    g_vfs.szOsFile = static_cast<int>(sizeof(StopFile)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_io = {.iVersion = 1,
            .xClose = Close,
            .xRead = Read,
            .xWrite = Write,
            .xTruncate = Truncate,
            .xSync = Sync,
            .xFileSize = FileSize,
            .xLock = Lock,
            .xUnlock = Unlock,
            .xCheckReservedLock = CheckReserved,
            .xFileControl = Control,
            .xSectorSize = SectorSize,
            .xDeviceCharacteristics = Characteristics,
            .xShmMap = nullptr,
            .xShmLock = nullptr,
            .xShmBarrier = nullptr,
            .xShmUnmap = nullptr,
            .xFetch = nullptr,
            .xUnfetch = nullptr};
    sqlite3_vfs_register(&g_vfs, 1);
}

bool Run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, message ? message : "?");
    sqlite3_free(message);
    return false;
}

const char* ScriptFor(const char* mode) {
    if (std::strcmp(mode, "journal") == 0)
        // A tiny cache makes SQLite write changed pages into the file before the commit.
        return "PRAGMA cache_size=5; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
               "WHERE i<10000) INSERT INTO Filler SELECT i, randomblob(300) FROM n;";
    if (std::strcmp(mode, "update") == 0)
        return "PRAGMA cache_size=5; BEGIN; UPDATE Filler SET pad=randomblob(300);";
    if (std::strcmp(mode, "large") == 0)
        return "PRAGMA cache_size=100; BEGIN; CREATE TABLE Marker(a); UPDATE Filler SET pad=randomblob(300);";
    if (std::strcmp(mode, "wal") == 0)
        return "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
               "SELECT i+1 FROM n WHERE i<50) INSERT INTO Filler SELECT i, randomblob(300) FROM n;";
    if (std::strcmp(mode, "hold") == 0)
        return "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT COUNT(*) FROM Filler;";
    if (std::strcmp(mode, "commit") == 0)
        return "UPDATE Filler SET n=n+1000;";
    if (std::strcmp(mode, "pagesize") == 0)
        return "PRAGMA page_size=1024; VACUUM;";
    if (std::strcmp(mode, "slow") == 0)
        return "PRAGMA cache_size=5; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
               "WHERE i<10000) INSERT INTO Filler SELECT i, randomblob(300) FROM n;";
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* script = argc >= 3 ? ScriptFor(argv[1]) : nullptr;
    if (script && std::strcmp(argv[1], "commit") == 0)
        InstallStops(argv[2], 0);
    if (script && std::strcmp(argv[1], "pagesize") == 0)
        InstallStops(argv[2], argc == 4 ? std::atoi(argv[3]) : 0);
    sqlite3* db = nullptr;
    if (!script || sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !Run(db, script))
        return 2;
    if (std::strcmp(argv[1], "slow") == 0) {
        std::printf("ready\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        if (!Run(db, "COMMIT;"))
            return 2;
        std::printf("committed\n");
        std::fflush(stdout);
        return 0;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::getchar();
    return 3;
}
