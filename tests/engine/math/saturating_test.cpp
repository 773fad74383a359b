// Counters that stop at the ends of the 32-bit range instead of wrapping.
#include <gtest/gtest.h>

#include <climits>

#include "engine/math/Saturating.h"

namespace {

TEST(Saturating, SumsDifferencesAndProductsStopAtTheRangeEnds) {
    // Each row gives a, b and then the expected a + b, a - b and a * b. 65536 * 65536 is 2^32,
    // whose low 32 bits are 0, so a wrapping product would read 0 where INT_MAX is wanted.
    struct Case {
        int32_t a, b, sum, difference, product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, 0, INT_MAX},
        {INT_MAX, INT_MIN, -1, INT_MAX, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX, 0},
        {65536, 65536, 131072, 0, INT_MAX},
        {-65536, 65536, 0, -131072, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
        EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(engine::SaturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(engine::SaturatingMul(c.a, c.b), c.product);
    }
    // Signed overflow is not allowed in a constant expression, so this line builds only if the add
    // avoids it.
    static_assert(engine::SaturatingAdd(INT_MAX, 1) == INT_MAX, "usable in constant expressions");
}

}  // namespace
