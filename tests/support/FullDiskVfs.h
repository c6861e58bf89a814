/*
 * Registers a copy of SQLite's default file layer as the new default, with its own open call, so
 * that each opened file is a small wrapper followed in memory by the real file. Calls on the
 * wrapper are passed on to the real file, apart from memory mapping, which is declined, and
 * writes, which are numbered and may be refused. Create the object before opening connections and
 * close them before it is destroyed, since open files point back to it.
 */
#pragma once
// Stands in for a disk that fills up: every SQLite connection opened while it lives goes through
// the default file layer, except that the writes it numbers from `failFrom` on, until
// `failUntil`, fail as writes to a full disk do (SQLITE_FULL, errno ENOSPC).
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace testing_support {

class FullDiskVfs {
public:
    FullDiskVfs() {
        // Has to come before the registration below, or the lookup could return this layer itself.
        // Copying the whole struct keeps the base's other entry points, such as delete and path
        // lookup.
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "full-disk";
        // SQLite allocates this many bytes per file, so it must cover both parts. With two 8-byte
        // pointers in File and a base size of 120, that gives 136, the real file starting at
        // offset 16.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the base again with 1 makes it the default once more.
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData holds this, so a copy would still refer to
    // the first object.
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // Writes are numbered from 1 in the order they come, from every connection and thread.
    std::atomic<long> writes{0};
    std::atomic<long> failed{0};
    // The failing range includes failFrom and excludes failUntil; at LONG_MAX no write fails.
    std::atomic<long> failFrom{LONG_MAX};
    std::atomic<long> failUntil{LONG_MAX};

    // From the next write on, until `count` writes have failed (or for good).
    void FillUp(long count = LONG_MAX / 2) {
        // With 10 writes done, FillUp(3) sets 11 and 14: writes 11, 12 and 13 fail and 14 goes
        // through. Very large counts become LONG_MAX, which also keeps the sum from overflowing.
        failFrom = writes + 1;
        failUntil = count >= LONG_MAX / 2 ? LONG_MAX : writes + 1 + count;
    }

private:
    struct File {
        // Must stay the first member, because SQLite hands back a pointer to it and Of casts that
        // to File.
        sqlite3_file base;
        FullDiskVfs* vfs;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
        File* ours = Of(file);
        ours->vfs = self;
        // SQLite closes a file only if its pMethods is set, so it stays null until the real open
        // has succeeded.
        ours->base.pMethods = nullptr;
        // Passes base_ rather than vfs, since pAppData in the copy has been replaced and the base
        // must see its own.
        const int rc = self->base_->xOpen(self->base_, name, ours->real(), flags, outFlags);
        if (rc == SQLITE_OK && ours->real()->pMethods) ours->base.pMethods = &kMethods;
        return rc;
    }

    static int Close(sqlite3_file* f) {
        sqlite3_file* real = Of(f)->real();
        return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Of(f)->real()->pMethods->xRead(Of(f)->real(), b, n, o);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        FullDiskVfs* self = Of(f)->vfs;
        // The atomic increment gives each write its own number, even across threads. Refused
        // writes count too, so a limited failure ends by itself as writing is retried.
        const long number = ++self->writes;
        if (number >= self->failFrom && number < self->failUntil) {
            ++self->failed;
            errno = ENOSPC;
            return SQLITE_FULL;
        }
        return Of(f)->real()->pMethods->xWrite(Of(f)->real(), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), level); }
    static int Unlock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    }
    // The shared-memory calls serve write-ahead logging. Changes made through the mapped memory
    // don't pass through Write, so they are neither numbered nor refused.
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), deleteFlag);
    }
    // No memory-mapped reads: every page goes through Read.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // Success with a null pointer tells SQLite that no mapping is available, so it falls back
        // to xRead.
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // The entries are positional and must follow the order of sqlite3_io_methods. Version 3
    // announces that the shared-memory and fetch entries are present.
    static constexpr sqlite3_io_methods kMethods = {
        3,        &Close,  &Read,        &Write,   &Truncate, &Sync,       &FileSize,
        &Lock,    &Unlock, &CheckReservedLock,     &FileControl, &SectorSize, &DeviceCharacteristics,
        &ShmMap,  &ShmLock, &ShmBarrier, &ShmUnmap, &Fetch,   &Unfetch,
    };

    // Owned by SQLite; kept for forwarding opens and for restoring the default.
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
};

} // namespace testing_support
