// Preloaded into the game (LD_PRELOAD) by the save trials: makes the file calls on paths containing
// $VELMORA_FAULT_MATCH fail, as a full disk or a read-only folder would, without root.
//
//   VELMORA_FAULT_MATCH  part of the path of the files concerned (the shim does nothing without it)
//   VELMORA_FAULT_CALLS  which calls fail: a comma list of create, write, fsync, rename, and open
//                        (an open for reading) and read (default: create, write, fsync, rename)
//   VELMORA_FAULT_ERRNO  ENOSPC, EROFS, EIO, EMFILE, ENFILE, EACCES, EINTR or ENOMEM (default ENOSPC)
//   VELMORA_FAULT_AFTER  how many of those calls succeed before the later ones fail (default 0)
//   VELMORA_FAULT_TIMES  how many fail then, before the calls succeed again (default: all, for good)
//   VELMORA_FAULT_KEEP   a folder: each file renamed onto a matching path is first hard-linked there
//                        as 000000, 000001, ... (what every save wrote, for the trials' reference run)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { kCreate = 1, kWrite = 2, kFsync = 4, kRename = 8, kOpen = 16, kRead = 32, kMaxFds = 4096 };

static const char* match;
static const char* keep;
static int calls = kCreate | kWrite | kFsync | kRename;
static int failErrno = ENOSPC;
static long after;
static long times = -1;  // every call after `after` fails
static atomic_long seen;
static atomic_long kept;
static atomic_bool tracked[kMaxFds];  // fds opened on matching paths

__attribute__((constructor)) static void Configure(void) {
    match = getenv("VELMORA_FAULT_MATCH");
    if (match && !*match) match = NULL;
    keep = getenv("VELMORA_FAULT_KEEP");
    const char* list = getenv("VELMORA_FAULT_CALLS");
    if (list && *list) {
        calls = 0;
        if (strstr(list, "create")) calls |= kCreate;
        if (strstr(list, "write")) calls |= kWrite;
        if (strstr(list, "fsync")) calls |= kFsync;
        if (strstr(list, "rename")) calls |= kRename;
        if (strstr(list, "open")) calls |= kOpen;
        if (strstr(list, "read")) calls |= kRead;
    }
    static const struct {
        const char* name;
        int code;
    } codes[] = {{"ENOSPC", ENOSPC}, {"EROFS", EROFS}, {"EIO", EIO},       {"EMFILE", EMFILE},
                 {"ENFILE", ENFILE}, {"EACCES", EACCES}, {"EINTR", EINTR}, {"ENOMEM", ENOMEM}};
    const char* code = getenv("VELMORA_FAULT_ERRNO");
    for (size_t i = 0; code && i < sizeof codes / sizeof codes[0]; ++i)
        if (strcmp(code, codes[i].name) == 0) failErrno = codes[i].code;
    const char* count = getenv("VELMORA_FAULT_AFTER");
    if (count) after = strtol(count, NULL, 10);
    const char* limit = getenv("VELMORA_FAULT_TIMES");
    if (limit && *limit) times = strtol(limit, NULL, 10);
}

static int Matches(const char* path) { return match && path && strstr(path, match) != NULL; }

// True when this call of a chosen kind is to fail (errno is set).
static int Fails(int kind) {
    if (!(calls & kind)) return 0;
    const long call = atomic_fetch_add(&seen, 1);
    if (call < after || (times >= 0 && call >= after + times)) return 0;
    errno = failErrno;
    return 1;
}

static int IsTracked(int fd) { return fd >= 0 && fd < kMaxFds && atomic_load(&tracked[fd]); }

static void Track(int fd, const char* path) {
    if (fd >= 0 && fd < kMaxFds) atomic_store(&tracked[fd], Matches(path));
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static mode_t ModeOf(int flags, va_list args) { return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0; }

// The game opens its files with open(); openat() is there for libraries that use it.
int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (Matches(path) && Fails((flags & O_CREAT) ? kCreate : kOpen)) return -1;
    const int fd = NEXT(open)(path, flags, mode);
    Track(fd, path);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (Matches(path) && Fails((flags & O_CREAT) ? kCreate : kOpen)) return -1;
    const int fd = NEXT(openat)(dir, path, flags, mode);
    Track(fd, path);
    return fd;
}

int close(int fd) {
    if (fd >= 0 && fd < kMaxFds) atomic_store(&tracked[fd], 0);
    return NEXT(close)(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (IsTracked(fd) && Fails(kWrite)) return -1;
    return NEXT(write)(fd, data, size);
}

ssize_t read(int fd, void* data, size_t size) {
    if (IsTracked(fd) && Fails(kRead)) return -1;
    return NEXT(read)(fd, data, size);
}

int fsync(int fd) {
    if (IsTracked(fd) && Fails(kFsync)) return -1;
    return NEXT(fsync)(fd);
}

int rename(const char* from, const char* to) {
    if (Matches(to)) {
        if (Fails(kRename)) return -1;
        if (keep && *keep) {
            char copy[4096];
            snprintf(copy, sizeof copy, "%s/%06ld", keep, atomic_fetch_add(&kept, 1));
            link(from, copy);
        }
    }
    return NEXT(rename)(from, to);
}
