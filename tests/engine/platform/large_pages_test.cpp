// Large tables come on large-page boundaries and hold what is written to them; small ones are
// ordinary blocks; both go back the way they came.
#include "engine/platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
