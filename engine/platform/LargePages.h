#pragma once
// Storage for large tables read at random, such as a big arena's grid: asked of the system in its
// large (2 MB) pages where it offers them, so that reads spread over the whole table do not each
// miss the processor's cache of page addresses. Small tables take ordinary storage.
#include <cstddef>

namespace engine::platform {

// The size from which a table is given large pages.
inline constexpr size_t kLargePage = size_t(2) << 20;

// Never null (std::bad_alloc when the system has no memory); free with the same size.
void* AllocateLargePages(size_t bytes);
void FreeLargePages(void* p, size_t bytes);

// For containers: std::vector<T, LargePageAllocator<T>>.
template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateLargePages(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeLargePages(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::platform
