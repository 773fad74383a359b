#pragma once
// The process's resident memory, read from the system.
#include <cstddef>

namespace engine::platform {

// Resident memory of the process now, in bytes (0 when it cannot be read). A system call, and the
// kernel formats a small text: about 10 us, so callers read it only as often as they need.
size_t ResidentBytes();

}  // namespace engine::platform
