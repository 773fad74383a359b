#pragma once
// Storage for large tables read at random, such as a big arena's grid: asked of the system in its
// large (2 MB) pages where it offers them, so that reads spread over the whole table do not each
// miss the processor's cache of page addresses. Small tables take ordinary storage.
#include <cstddef>
#include <memory_resource>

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

// For pools of small records (std::pmr::unsynchronized_pool_resource upstream), chosen when the
// pool is made: with `large`, chunks of a large page and more get large pages, smaller ones
// ordinary storage; without, every chunk is ordinary storage. A small pool is better without: a
// large page is resident as a whole from its first use, so the pool's memory would rise 2 MB at a
// time as it grows.
class LargePageResource : public std::pmr::memory_resource {
public:
    explicit LargePageResource(bool large = true) : large_(large) {}
    bool large() const { return large_; }

private:
    void* do_allocate(size_t bytes, size_t) override { return large_ ? AllocateLargePages(bytes) : ::operator new(bytes); }
    void do_deallocate(void* p, size_t bytes, size_t) override {
        if (large_) FreeLargePages(p, bytes);
        else ::operator delete(p);
    }
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }
    const bool large_;
};

}  // namespace engine::platform
