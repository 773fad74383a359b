/*
 * Chooses between operator new and page-aligned blocks by the requested size alone.
 */
#include "engine/platform/LargePages.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::platform {

namespace {
size_t Rounded(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
}  // namespace

void* AllocateLargePages(size_t bytes) {
    if (bytes < kLargePage) return ::operator new(bytes);
    void* p = nullptr;
    const size_t size = Rounded(bytes);
    // Whole pages are taken, so 3 MB becomes 4 MB.
    if (posix_memalign(&p, kLargePage, size) != 0) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, size, MADV_HUGEPAGE);  // advice only: without large pages the table works the same
#endif
    return p;
}

void FreeLargePages(void* p, size_t bytes) {
    if (!p) return;
    // Repeats the allocation's test, so the size must be the one first asked for: each kind of
    // block has its own release.
    if (bytes < kLargePage) ::operator delete(p);
    else std::free(p);
}

}  // namespace engine::platform
