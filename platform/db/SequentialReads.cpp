// A file layer over the engine's own for connections that read a file's pages mostly in order
// (a scan's read-ahead): a page read right after the one before it brings the next pages into a
// block of its own in the same call, and the pages that follow come from the block. A call into
// the system costs several times what copying a page does, and a scan reads tens of thousands.
// It sits only under the connections that scan: read-only ones (most often a scan's read-ahead
// workers), which read ahead always, and writable ones opened to scan (OpenOptions::scans, such
// as the program connection a code look-up searches through), which pass every call straight on
// except while "PRAGMA qv_read_ahead = 1" holds, for one scan. Every other connection is on the
// engine's own layer: nothing of this one comes between it and its file.
#include "platform/db/SequentialReads.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace qv::detail {
namespace {

constexpr const char* LayerName = "qv-sequential";
constexpr int BlockBytes = 64 * 1024;
constexpr const char* ReadAheadPragma = "qv_read_ahead";

struct File {
    sqlite3_file base;   // first, as the engine sees it
    sqlite3_file* real;
    bool database;
    bool readAhead;   // a database file whose in-order reads read ahead now
    // The pages read ahead, good only until the lock changes: no program can change the file
    // under a reader's lock, which the engine takes anew for every read of its own.
    char* block;
    sqlite3_int64 blockStart;
    int blockLength;
    sqlite3_int64 nextInOrder;   // where the page after the last one read begins
};

sqlite3_vfs* lower = nullptr;

File* file(sqlite3_file* engineFile) {
    return reinterpret_cast<File*>(engineFile);
}
const sqlite3_io_methods* realMethods(sqlite3_file* engineFile) {
    return file(engineFile)->real->pMethods;
}

void forget(File& f) {
    f.blockLength = 0;
}

int closeFile(sqlite3_file* engineFile) {
    File& f = *file(engineFile);
    const int rc = f.real->pMethods != nullptr ? f.real->pMethods->xClose(f.real) : SQLITE_OK;
    std::free(f.block);
    f.block = nullptr;
    return rc;
}

int readFile(sqlite3_file* engineFile, void* into, int amount, sqlite3_int64 offset) {
    File& f = *file(engineFile);
    // Pages only: the engine's small reads (the header it checks at each lock) go straight on.
    if (!f.readAhead || amount < 512 || offset % amount != 0 || amount > BlockBytes) {
        return f.real->pMethods->xRead(f.real, into, amount, offset);
    }
    if (f.blockLength > 0 && offset >= f.blockStart && offset + amount <= f.blockStart + f.blockLength) {
        std::memcpy(into, f.block + (offset - f.blockStart), static_cast<std::size_t>(amount));
        f.nextInOrder = offset + amount;
        return SQLITE_OK;
    }
    const bool inOrder = offset == f.nextInOrder;
    f.nextInOrder = offset + amount;
    if (inOrder) {
        if (f.block == nullptr) f.block = static_cast<char*>(std::malloc(BlockBytes));
        if (f.block != nullptr) {
            const int rc = f.real->pMethods->xRead(f.real, f.block, BlockBytes, offset);
            if (rc == SQLITE_OK) {
                f.blockStart = offset;
                f.blockLength = BlockBytes;
                std::memcpy(into, f.block, static_cast<std::size_t>(amount));
                return SQLITE_OK;
            }
            forget(f);
            // Near the end of the file the block comes up short: the page alone is read below.
            if (rc != SQLITE_IOERR_SHORT_READ) return rc;
        }
    }
    return f.real->pMethods->xRead(f.real, into, amount, offset);
}

int writeFile(sqlite3_file* engineFile, const void* from, int amount, sqlite3_int64 offset) {
    forget(*file(engineFile));
    return realMethods(engineFile)->xWrite(file(engineFile)->real, from, amount, offset);
}

int truncateFile(sqlite3_file* engineFile, sqlite3_int64 size) {
    forget(*file(engineFile));
    return realMethods(engineFile)->xTruncate(file(engineFile)->real, size);
}

int syncFile(sqlite3_file* engineFile, int flags) {
    return realMethods(engineFile)->xSync(file(engineFile)->real, flags);
}

int sizeOfFile(sqlite3_file* engineFile, sqlite3_int64* size) {
    return realMethods(engineFile)->xFileSize(file(engineFile)->real, size);
}

int lockFile(sqlite3_file* engineFile, int level) {
    // What was read ahead before the lock may be out of date by now.
    forget(*file(engineFile));
    return realMethods(engineFile)->xLock(file(engineFile)->real, level);
}

int unlockFile(sqlite3_file* engineFile, int level) {
    // Unlocked, the file may change at any time: what was read ahead is let go.
    if (level == SQLITE_LOCK_NONE) forget(*file(engineFile));
    return realMethods(engineFile)->xUnlock(file(engineFile)->real, level);
}

int checkReserved(sqlite3_file* engineFile, int* reserved) {
    return realMethods(engineFile)->xCheckReservedLock(file(engineFile)->real, reserved);
}

int controlFile(sqlite3_file* engineFile, int operation, void* argument) {
    File& f = *file(engineFile);
    if (operation == SQLITE_FCNTL_PRAGMA && f.database) {
        // words: [0] the result, [1] the pragma's name, [2] its value or NULL when read.
        char** words = static_cast<char**>(argument);
        if (sqlite3_stricmp(words[1], ReadAheadPragma) == 0) {
            if (words[2] != nullptr) {
                f.readAhead = std::strcmp(words[2], "0") != 0;
                forget(f);
            }
            words[0] = sqlite3_mprintf("%d", f.readAhead ? 1 : 0);
            return SQLITE_OK;
        }
    }
    return f.real->pMethods->xFileControl(f.real, operation, argument);
}

int sectorSizeOf(sqlite3_file* engineFile) {
    return realMethods(engineFile)->xSectorSize(file(engineFile)->real);
}

int characteristics(sqlite3_file* engineFile) {
    return realMethods(engineFile)->xDeviceCharacteristics(file(engineFile)->real);
}

int mapShared(sqlite3_file* engineFile, int region, int size, int extend, void volatile** memory) {
    return realMethods(engineFile)->xShmMap(file(engineFile)->real, region, size, extend, memory);
}

int lockShared(sqlite3_file* engineFile, int offset, int count, int flags) {
    // A file kept in write-ahead mode begins each read here instead.
    forget(*file(engineFile));
    return realMethods(engineFile)->xShmLock(file(engineFile)->real, offset, count, flags);
}

void barrierShared(sqlite3_file* engineFile) {
    realMethods(engineFile)->xShmBarrier(file(engineFile)->real);
}

int unmapShared(sqlite3_file* engineFile, int deleteFlag) {
    return realMethods(engineFile)->xShmUnmap(file(engineFile)->real, deleteFlag);
}

// The pages of a memory-mapped file never pass through read: nothing is read ahead for them.
int fetchPage(sqlite3_file* engineFile, sqlite3_int64 offset, int amount, void** page) {
    return realMethods(engineFile)->xFetch(file(engineFile)->real, offset, amount, page);
}

int unfetchPage(sqlite3_file* engineFile, sqlite3_int64 offset, void* page) {
    return realMethods(engineFile)->xUnfetch(file(engineFile)->real, offset, page);
}

const sqlite3_io_methods methods = {
    3,           closeFile,      readFile,     writeFile,     truncateFile,  syncFile,   sizeOfFile,
    lockFile,    unlockFile,     checkReserved, controlFile,  sectorSizeOf,  characteristics,
    mapShared,   lockShared,     barrierShared, unmapShared,  fetchPage,     unfetchPage,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* engineFile, int flags, int* outFlags) {
    File& f = *new (engineFile) File{};
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f.readAhead = f.database && (flags & SQLITE_OPEN_READONLY) != 0;
    f.nextInOrder = -1;
    const int rc = lower->xOpen(lower, name, f.real, flags, outFlags);
    // The engine calls close only on a file whose methods are set; a failed open closes itself.
    f.base.pMethods = f.real->pMethods != nullptr ? &methods : nullptr;
    return rc;
}

int removeFile(sqlite3_vfs*, const char* name, int syncDirectory) {
    return lower->xDelete(lower, name, syncDirectory);
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* result) {
    return lower->xAccess(lower, name, flags, result);
}

int fullPath(sqlite3_vfs*, const char* name, int size, char* into) {
    return lower->xFullPathname(lower, name, size, into);
}

void* openLibrary(sqlite3_vfs*, const char* name) {
    return lower->xDlOpen(lower, name);
}

void libraryError(sqlite3_vfs*, int size, char* message) {
    lower->xDlError(lower, size, message);
}

void (*librarySymbol(sqlite3_vfs*, void* library, const char* symbol))(void) {
    return lower->xDlSym(lower, library, symbol);
}

void closeLibrary(sqlite3_vfs*, void* library) {
    lower->xDlClose(lower, library);
}

int randomBytes(sqlite3_vfs*, int size, char* into) {
    return lower->xRandomness(lower, size, into);
}

int sleepFor(sqlite3_vfs*, int microseconds) {
    return lower->xSleep(lower, microseconds);
}

int timeNow(sqlite3_vfs*, double* now) {
    return lower->xCurrentTime(lower, now);
}

int lastErrorOf(sqlite3_vfs*, int size, char* message) {
    return lower->xGetLastError != nullptr ? lower->xGetLastError(lower, size, message) : 0;
}

int timeNowInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return lower->xCurrentTimeInt64(lower, now);
}

}  // namespace

const char* sequentialReadLayer() {
    static std::once_flag registered;
    static sqlite3_vfs layer{};
    std::call_once(registered, [] {
        lower = sqlite3_vfs_find(nullptr);
        layer.iVersion = 2;
        layer.szOsFile = static_cast<int>(sizeof(File)) + lower->szOsFile;
        layer.mxPathname = lower->mxPathname;
        layer.zName = LayerName;
        layer.xOpen = openFile;
        layer.xDelete = removeFile;
        layer.xAccess = accessFile;
        layer.xFullPathname = fullPath;
        layer.xDlOpen = openLibrary;
        layer.xDlError = libraryError;
        layer.xDlSym = librarySymbol;
        layer.xDlClose = closeLibrary;
        layer.xRandomness = randomBytes;
        layer.xSleep = sleepFor;
        layer.xCurrentTime = timeNow;
        layer.xGetLastError = lastErrorOf;
        layer.xCurrentTimeInt64 = timeNowInt64;
        sqlite3_vfs_register(&layer, 0);
    });
    return LayerName;
}

}  // namespace qv::detail
