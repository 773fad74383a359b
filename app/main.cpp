#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "app/App.h"
#include "engine/platform/HeapTrim.h"

namespace {
// Runs before any library's initialisers. The kernel's count of the time this thread has run and
// waited to run since it was made (the fork before the exec) dates the process's start to a few
// microseconds: so far it has hardly slept.
void NoteProcessStart(int, char**, char**) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    double nowMs = t.tv_sec * 1e3 + t.tv_nsec / 1e6, sinceMs = 0;
    int fd = open("/proc/self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buf[128] = {};
        unsigned long long ran = 0, waited = 0;
        if (read(fd, buf, sizeof buf - 1) > 0 && std::sscanf(buf, "%llu %llu", &ran, &waited) == 2)
            sinceMs = (ran + waited) / 1e6;
        close(fd);
    }
    app::SetProcessStart(nowMs - sinceMs);
}
__attribute__((section(".preinit_array"), used)) void (*const g_noteProcessStart)(int, char**, char**) = NoteProcessStart;
}  // namespace

int main(int argc, char** argv) {
    engine::platform::SetHeapBounds();  // before the program allocates much
    return app::Run(argc, argv);
}
