#include "engine/platform/ResidentSize.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine::platform {

size_t ResidentBytes() {
    // The file is kept open and read again from its start (one system call instead of the four of
    // opening, reading and closing it).
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    char text[128];
    const ssize_t n = fd < 0 ? -1 : ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    text[n] = '\0';
    unsigned long size = 0, resident = 0;
    return std::sscanf(text, "%lu %lu", &size, &resident) == 2 ? static_cast<size_t>(resident) * page : 0;
}

}  // namespace engine::platform
