// Preloaded into the app by the kill tests: counts the renames by which the app's atomic writer
// puts a file in place in one folder (from its temporary ".<name>.tmp-XXXXXX"; a file moved
// aside or a log passed on does not count) and kills the process with SIGKILL right after the
// N-th, as `kill -9` or a crash would at that moment. It also holds the wall clock
// still, so that runs of one script store the same dates and times.
//   GB_KILL_DIR  the folder whose writes count (the run's data folder)
//   GB_KILL_AT   N; unset or 0: never
//   GB_KILL_LOG  a file that gets one line per counted rename: the file put in place
//   GB_CLOCK     the wall clock's seconds since 1970, for the whole run
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
int g_counted;
}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    const char* dir = std::getenv("GB_KILL_DIR");
    const size_t n = dir ? std::strlen(dir) : 0;
    const char* base = std::strrchr(from, '/');
    base = base ? base + 1 : from;
    const bool written = base[0] == '.' && std::strstr(base, ".tmp-") != nullptr;
    if (result == 0 && written && n > 0 && std::strncmp(to, dir, n) == 0 && to[n] == '/') {
        const char* log = std::getenv("GB_KILL_LOG");
        if (log && *log) {
            const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                const size_t len = std::strlen(to);
                const ssize_t a = write(fd, to, len), b = write(fd, "\n", 1);
                (void)a, (void)b;
                close(fd);
            }
        }
        const char* at = std::getenv("GB_KILL_AT");
        if (at && std::atoi(at) == ++g_counted) kill(getpid(), SIGKILL);
    }
    return result;
}

namespace {
// The still wall clock, or -1 when none is asked for.
long StillClock() {
    static const long seconds = [] {
        const char* v = std::getenv("GB_CLOCK");
        return v && *v ? std::atol(v) : -1L;
    }();
    return seconds;
}
}  // namespace

extern "C" int clock_gettime(clockid_t id, struct timespec* ts) {
    using Get = int (*)(clockid_t, struct timespec*);
    static Get real = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "clock_gettime"));
    if ((id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE) && StillClock() >= 0) {
        ts->tv_sec = StillClock();
        ts->tv_nsec = 0;
        return 0;
    }
    return real(id, ts);
}

extern "C" int gettimeofday(struct timeval* tv, void* tz) {
    using Get = int (*)(struct timeval*, void*);
    static Get real = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "gettimeofday"));
    if (StillClock() >= 0) {
        tv->tv_sec = StillClock();
        tv->tv_usec = 0;
        return 0;
    }
    return real(tv, tz);
}

extern "C" time_t time(time_t* out) {
    using Get = time_t (*)(time_t*);
    static Get real = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "time"));
    if (StillClock() < 0) return real(out);
    if (out) *out = StillClock();
    return StillClock();
}
