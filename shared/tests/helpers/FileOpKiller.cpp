// Preloaded into a kill test's helper (LD_PRELOAD): counts the calls by
// which the program changes files, and can kill the program just before
// one of them, so that a test sees the files as they are at every step of
// a run.
//
//   TESSEL_KILL_AT_FILE_OP=n   SIGKILL just before the n-th change (1-based);
//                              the change is named on stdout first
//   TESSEL_FILE_OP_COUNT=path  at exit, the number of changes is written to path
//   TESSEL_FILE_OP_TRACE=path  every change is named in path, one a line
//   TESSEL_FILE_OP_SERVER=1    the program's main runs once per line read
//                              from stdin, each time in a child forked from
//                              the loaded program (no new start): "run n"
//                              runs it killed before its n-th change (0:
//                              not killed), reported as "started <pid>" and
//                              "ended <wait status>" on stdout; the end of
//                              stdin ends the program
//   TESSEL_FILE_OP_UNSUPPORTED=renameat2,link
//                              the calls named fail as on a file system
//                              that lacks them (SMB/CIFS, several FUSE file
//                              systems): a rename that keeps an existing
//                              name (renameat2 with flags) with EINVAL,
//                              link and linkat with EPERM; such a call
//                              changes nothing and is not counted
//
// A change: creating a file, truncating one, writing to a regular file,
// renaming, linking, removing, copying between files. The writes to one
// file up to its next sync (one commit of a database, say) are one change,
// killed before its first write: the kills between them are left to the
// database's own log, and to the tests' kills at random moments. Syncs
// are not counted: a killed program loses nothing that a sync would have
// kept (the kernel still writes its pages).

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<long> g_changes{0};
long g_killAt = 0;
const char *g_countFile = nullptr;
int g_trace = -1;
// The file the last writes went to, while no other change or sync came
// between.
bool g_writing = false;
bool g_noRenameFlags = false;
bool g_noLinks = false;
dev_t g_writingDevice = 0;
ino_t g_writingInode = 0;


template <typename F>
F real(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The next definition of a call, looked up once per call site.
#define NEXT(type, name) ([] { static const auto next = real<type>(name); return next; }())

void say(int fd, const char *call, const char *name)
{
    char line[600];
    const int length = std::snprintf(line, sizeof line, "change %ld: %s %s\n", g_changes.load(), call, name ? name : "");
    if (length > 0)
        real<ssize_t (*)(int, const void *, size_t)>("write")(fd, line, std::min(size_t(length), sizeof line - 1));
}

// One change, by a call on a path or on a file descriptor (fd >= 0).
void change(const char *call, const char *path, int fd = -1)
{
    char name[512] = "";
    if (fd >= 0 && (g_trace >= 0 || g_killAt > 0)) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, name, sizeof name - 1);
        name[n > 0 ? n : 0] = '\0';
        path = name;
    }
    g_writing = false;
    const long n = ++g_changes;
    if (g_trace >= 0)
        say(g_trace, call, path);
    if (g_killAt > 0 && n == g_killAt) {
        say(STDOUT_FILENO, call, path);
        ::raise(SIGKILL);
    }
}

bool regularFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A write to a regular file: a change unless it goes on the writes before.
void written(const char *call, int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const bool more = g_writing && st.st_dev == g_writingDevice && st.st_ino == g_writingInode;
    if (!more)
        change(call, nullptr, fd);
    g_writing = true;
    g_writingDevice = st.st_dev;
    g_writingInode = st.st_ino;
}

// An open that creates a file that is not there, or truncates one.
bool openChanges(int dirfd, const char *path, int flags)
{
    if (flags & O_TRUNC)
        return true;
    return (flags & O_CREAT) && ::faccessat(dirfd, path, F_OK, 0) != 0;
}

__attribute__((constructor)) void start()
{
    if (const char *at = std::getenv("TESSEL_KILL_AT_FILE_OP"))
        g_killAt = std::atol(at);
    g_countFile = std::getenv("TESSEL_FILE_OP_COUNT");
    if (const char *trace = std::getenv("TESSEL_FILE_OP_TRACE"))
        g_trace = real<int (*)(const char *, int, ...)>("open")(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (const char *unsupported = std::getenv("TESSEL_FILE_OP_UNSUPPORTED")) {
        const std::string calls = std::string(",") + unsupported + ",";
        g_noRenameFlags = calls.find(",renameat2,") != std::string::npos;
        g_noLinks = calls.find(",link,") != std::string::npos;
    }
}

__attribute__((destructor)) void finish()
{
    if (!g_countFile)
        return;
    const long n = g_changes.load();
    // Through the real calls: the count is not a change of the program's.
    const int fd = real<int (*)(const char *, int, ...)>("open")(g_countFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", n);
    real<ssize_t (*)(int, const void *, size_t)>("write")(fd, text, size_t(length));
    ::close(fd);
}

mode_t modeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openChanges(AT_FDCWD, path, flags))
        change("open", path);
    return NEXT(int (*)(const char *, int, ...), "open")(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openChanges(AT_FDCWD, path, flags))
        change("open", path);
    return NEXT(int (*)(const char *, int, ...), "open64")(path, flags, mode);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openChanges(dirfd, path, flags))
        change("openat", path);
    return NEXT(int (*)(int, const char *, int, ...), "openat")(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openChanges(dirfd, path, flags))
        change("openat", path);
    return NEXT(int (*)(int, const char *, int, ...), "openat64")(dirfd, path, flags, mode);
}

int creat(const char *path, mode_t mode)
{
    change("creat", path);
    return NEXT(int (*)(const char *, mode_t), "creat")(path, mode);
}

int creat64(const char *path, mode_t mode)
{
    change("creat", path);
    return NEXT(int (*)(const char *, mode_t), "creat64")(path, mode);
}

int mkostemp(char *pattern, int flags)
{
    change("mkostemp", pattern);
    return NEXT(int (*)(char *, int), "mkostemp")(pattern, flags);
}

int mkstemp(char *pattern)
{
    change("mkstemp", pattern);
    return NEXT(int (*)(char *), "mkstemp")(pattern);
}

ssize_t write(int fd, const void *buffer, size_t count)
{
    written("write", fd);
    return NEXT(ssize_t (*)(int, const void *, size_t), "write")(fd, buffer, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    written("pwrite", fd);
    return NEXT(ssize_t (*)(int, const void *, size_t, off_t), "pwrite")(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    written("pwrite64", fd);
    return NEXT(ssize_t (*)(int, const void *, size_t, off64_t), "pwrite64")(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec *vector, int count)
{
    written("writev", fd);
    return NEXT(ssize_t (*)(int, const struct iovec *, int), "writev")(fd, vector, count);
}

ssize_t pwritev(int fd, const struct iovec *vector, int count, off_t offset)
{
    written("pwritev", fd);
    return NEXT(ssize_t (*)(int, const struct iovec *, int, off_t), "pwritev")(fd, vector, count, offset);
}

int fsync(int fd)
{
    g_writing = false;
    return NEXT(int (*)(int), "fsync")(fd);
}

int fdatasync(int fd)
{
    g_writing = false;
    return NEXT(int (*)(int), "fdatasync")(fd);
}

int ftruncate(int fd, off_t length)
{
    change("ftruncate", nullptr, fd);
    return NEXT(int (*)(int, off_t), "ftruncate")(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    change("ftruncate", nullptr, fd);
    return NEXT(int (*)(int, off64_t), "ftruncate64")(fd, length);
}

int truncate(const char *path, off_t length)
{
    change("truncate", path);
    return NEXT(int (*)(const char *, off_t), "truncate")(path, length);
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    change("fallocate", nullptr, fd);
    return NEXT(int (*)(int, int, off_t, off_t), "fallocate")(fd, mode, offset, length);
}

int posix_fallocate(int fd, off_t offset, off_t length)
{
    change("posix_fallocate", nullptr, fd);
    return NEXT(int (*)(int, off_t, off_t), "posix_fallocate")(fd, offset, length);
}

int rename(const char *from, const char *to)
{
    change("rename", from);
    return NEXT(int (*)(const char *, const char *), "rename")(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    change("renameat", from);
    return NEXT(int (*)(int, const char *, int, const char *), "renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (g_noRenameFlags && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    change("renameat2", from);
    return NEXT(int (*)(int, const char *, int, const char *, unsigned int), "renameat2")(fromDir, from, toDir, to,
                                                                                        flags);
}

int link(const char *from, const char *to)
{
    if (g_noLinks) {
        errno = EPERM;
        return -1;
    }
    change("link", from);
    return NEXT(int (*)(const char *, const char *), "link")(from, to);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    if (g_noLinks) {
        errno = EPERM;
        return -1;
    }
    change("linkat", from);
    return NEXT(int (*)(int, const char *, int, const char *, int), "linkat")(fromDir, from, toDir, to, flags);
}

int unlink(const char *path)
{
    change("unlink", path);
    return NEXT(int (*)(const char *), "unlink")(path);
}

int unlinkat(int dirfd, const char *path, int flags)
{
    change("unlinkat", path);
    return NEXT(int (*)(int, const char *, int), "unlinkat")(dirfd, path, flags);
}

int remove(const char *path)
{
    change("remove", path);
    return NEXT(int (*)(const char *), "remove")(path);
}

ssize_t copy_file_range(int in, off64_t *inOffset, int out, off64_t *outOffset, size_t length, unsigned int flags)
{
    change("copy_file_range", nullptr, out);
    return NEXT(ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned int), "copy_file_range")(
        in, inOffset, out, outOffset, length, flags);
}

ssize_t sendfile(int out, int in, off_t *offset, size_t count)
{
    if (regularFile(out))
        change("sendfile", nullptr, out);
    return NEXT(ssize_t (*)(int, int, off_t *, size_t), "sendfile")(out, in, offset, count);
}

ssize_t sendfile64(int out, int in, off64_t *offset, size_t count)
{
    if (regularFile(out))
        change("sendfile", nullptr, out);
    return NEXT(ssize_t (*)(int, int, off64_t *, size_t), "sendfile64")(out, in, offset, count);
}

} // extern "C"

namespace {

using Main = int (*)(int, char **, char **);
Main g_main = nullptr;

void report(const char *what, long value)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %ld\n", what, value);
    NEXT(ssize_t (*)(int, const void *, size_t), "write")(STDOUT_FILENO, line, size_t(length));
}

int serve(int argc, char **argv, char **envp)
{
    std::string pending;
    char buffer[256];
    // A run that ended is reaped only when the next request comes: until
    // then its number cannot go to another process, so the test may still
    // send it a SIGKILL that comes too late.
    pid_t ended = -1;
    for (;;) {
        const size_t end = pending.find('\n');
        if (end == std::string::npos) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, size_t(n));
            continue;
        }
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line.rfind("run ", 0) != 0)
            continue;
        if (ended > 0)
            ::waitpid(ended, nullptr, 0);
        const pid_t child = ::fork();
        if (child == 0) {
            g_killAt = std::atol(line.c_str() + 4);
            g_changes = 0;
            g_writing = false;
            std::exit(g_main(argc, argv, envp));
        }
        report("started", long(child));
        siginfo_t info = {};
        ::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT);
        ended = child;
        // The status as waitpid gives it.
        const long status = info.si_code == CLD_EXITED ? long(info.si_status) << 8 : long(info.si_status);
        report("ended", status);
    }
    if (ended > 0)
        ::waitpid(ended, nullptr, 0);
    return 0;
}

} // namespace

extern "C" int __libc_start_main(Main main, int argc, char **argv, void (*init)(), void (*fini)(),
                                 void (*rtldFini)(), void *stackEnd)
{
    using Start = int (*)(Main, int, char **, void (*)(), void (*)(), void (*)(), void *);
    static const Start start = NEXT(Start, "__libc_start_main");
    if (!std::getenv("TESSEL_FILE_OP_SERVER"))
        return start(main, argc, argv, init, fini, rtldFini, stackEnd);
    g_main = main;
    return start(serve, argc, argv, init, fini, rtldFini, stackEnd);
}
