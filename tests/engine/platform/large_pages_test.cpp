// Large tables come on large-page boundaries and hold what is written to them; small ones are
// ordinary blocks; both go back the way they came.
#include "engine/platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory_resource>
#include <vector>

namespace {

using engine::platform::kLargePage;
using engine::platform::LargePageAllocator;

TEST(LargePages, TablesOfEverySizeHoldWhatIsWrittenAndLargeOnesStartOnAPage) {
    for (size_t n : {size_t(1), size_t(1000), kLargePage / 8 - 1, kLargePage / 8, kLargePage / 8 + 1, 5 * kLargePage / 8}) {
        std::vector<uint64_t, LargePageAllocator<uint64_t>> table(n);
        for (size_t i = 0; i < n; ++i) table[i] = i * 2654435761u;
        if (n * sizeof(uint64_t) >= kLargePage) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(table.data()) % kLargePage, 0u) << n;
        }
        size_t wrong = 0;
        for (size_t i = 0; i < n; ++i) wrong += table[i] != i * 2654435761u;
        EXPECT_EQ(wrong, 0u) << n;
        table.assign(n / 2 + 1, 7);  // grows or shrinks through the same allocator
        EXPECT_EQ(table.back(), 7u);
    }
}

// A pool over the resource: many small lists, made, grown and given back, hold what is written;
// a list of a large page or more comes straight from the resource, on a page boundary.
TEST(LargePages, APoolOverTheResourceHoldsManyListsAndGivesLargeOnesPages) {
    engine::platform::LargePageResource pages;
    std::pmr::unsynchronized_pool_resource pool{&pages};
    std::vector<std::pmr::vector<uint32_t>> lists;
    for (uint32_t k = 0; k < 3000; ++k) {
        lists.emplace_back(&pool);
        for (uint32_t i = 0; i <= k % 97; ++i) lists.back().push_back(k * 131 + i);
        if (k % 3 == 0) lists[k / 2].clear(), lists[k / 2].shrink_to_fit();
    }
    size_t wrong = 0;
    for (uint32_t k = 0; k < lists.size(); ++k)
        for (uint32_t i = 0; i < lists[k].size(); ++i) wrong += lists[k][i] != k * 131 + i;
    EXPECT_EQ(wrong, 0u);
    std::pmr::vector<uint64_t> large(kLargePage / 8 + 1, 5, &pool);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large.data()) % kLargePage, 0u);
    EXPECT_EQ(large.back(), 5u);
}

}  // namespace
