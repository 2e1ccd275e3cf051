// A second program on a database file, stopped by the test at a known point:
//   journal PATH  inside a transaction of 10,000 rows, with pages already written to the file
//   update PATH   the same inside a transaction that changes every row in place: page 1 stays as it was
//   large PATH    the same after a new table, so that the journal holds page 1 and every row's page
//   wal PATH      in write-ahead-log mode with committed rows not yet copied into the file
//   hold PATH     holding the file under an exclusive lock
//   commit PATH   at the end of a commit that changed every row, the journal not yet deleted
//   pagesize PATH N  inside a change of the page size to 1024 (VACUUM) at its Nth write into the file (0: commit)
//   slow PATH     as journal, but it commits 3 s after "ready", prints "committed" and ends
// It prints "ready" and waits for the test to kill it.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// A layer over SQLite's own file system that stops the program at the Nth write into the database,
// or with 0 at the deletion of its journal, as a kill at that moment would.
int g_stopAt = -1;
int g_writes = 0;
sqlite3_vfs* g_real = nullptr;
const sqlite3_io_methods* g_realIo = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;

[[noreturn]] void Stop() {
    std::printf("ready\n");
    std::fflush(stdout);
    std::getchar();
    std::_Exit(3);
}

int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    if (++g_writes == g_stopAt)
        Stop();
    return g_realIo->xWrite(f, data, size, offset);
}
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = g_real->xOpen(g_real, name, file, flags, outFlags);
    if (rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_DB)) { // the database's writes pass through Write
        g_realIo = file->pMethods;
        g_io = *g_realIo;
        g_io.xWrite = Write;
        file->pMethods = &g_io;
    }
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int sync) {
    if (g_stopAt == 0 && std::strstr(name, "-journal"))
        Stop();
    return g_real->xDelete(g_real, name, sync);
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
    if (std::strcmp(mode, "journal") == 0 || std::strcmp(mode, "slow") == 0)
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
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* script = argc >= 3 ? ScriptFor(argv[1]) : nullptr;
    if (script && (std::strcmp(argv[1], "commit") == 0 || std::strcmp(argv[1], "pagesize") == 0)) {
        g_stopAt = argc == 4 ? std::atoi(argv[3]) : 0;
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.zName = "stops";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        sqlite3_vfs_register(&g_vfs, 1);
    }
    sqlite3* db = nullptr;
    if (!script || sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !Run(db, script))
        return 2;
    if (std::strcmp(argv[1], "slow") != 0)
        Stop();
    std::printf("ready\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    if (!Run(db, "COMMIT;"))
        return 2;
    std::printf("committed\n");
    return 0;
}
