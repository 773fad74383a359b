// Composite formats and number patterns in the invariant culture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/text/Format.h"

using engine::text::Format;
using engine::text::FormatArg;
using engine::text::FormatNumber;

namespace {

struct Case {
    FormatArg value;
    const char* format;
    const char* want;
};

TEST(NumberFormat, CustomPatternsRoundHalvesAwayFromZero) {
    const Case cases[] = {
        {0.25, "0.0", "0.3"},        // printf's "%.1f" gives 0.2
        {0.35, "0.0", "0.4"},        // 0.34999... in binary, 0.35 at 15 digits
        {-0.25, "0.0", "-0.3"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.04, "0.0", "0.0"},       // rounds to zero: no minus sign
        {37.3411f, "0.0", "37.3"},
        {99.9f, "0.0", "99.9"},      // a float is read at 7 digits, not as 99.90000152...
        {7.0, "0.0", "7.0"},
        {1234.5678, "0.00", "1234.57"},
        {0.5, "#.##", ".5"},
        {0.0, "#", ""},
        {3.0, "0.##", "3"},
        {3.1, "0.0#", "3.1"},
        {5, "00", "05"},
        {7.6, "00", "08"},
        {123, "00", "123"},          // digits beyond the pattern still show
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,##0,", "1,235"},  // a comma before the end divides by a thousand
        {0.256, "0.0%", "25.6%"},
        {12345, "0.0E+0", "1.2E+4"},
        {0.00123, "0.00e0", "1.23e-3"},
        {42, "'#'0", "#42"},
        {42, "\\#0 pts", "#42 pts"},
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;zero", "zero"},
        {0.004, "0.00;-0.00;nil", "nil"},  // the zero section also takes what rounds to zero
        {int64_t(-9007199254740993), "0", "-9007199254740993"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.want) << c.format << " " << c.want;
}

TEST(NumberFormat, StandardFormats) {
    const Case cases[] = {
        {5, "D2", "05"},
        {-5, "D3", "-005"},
        {1234, "D", "1234"},
        {1234567, "N0", "1,234,567"},
        {1234.565, "N2", "1,234.57"},
        {-0.5, "N0", "-1"},
        {2.675, "F2", "2.68"},
        {3, "F", "3.00"},
        {0.125, "P1", "12.5 %"},
        {1234.5678, "E2", "1.23E+003"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},       // a 32-bit value in 32 bits
        {0.1, "G", "0.1"},
        {1e15, "G", "1E+15"},
        {123.456, "G4", "123.5"},
        {0.1f, "R", "0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.want) << c.format << " " << c.want;
}

TEST(NumberFormat, PlainValues) {
    const Case cases[] = {
        {0.1, "", "0.1"},
        {0.1f, "", "0.1"},           // the float's own shortest digits, not 0.100000001
        {1.0 / 3, "", "0.3333333333333333"},
        {100.0, "", "100"},
        {1e-5, "", "1E-05"},
        {-0.0, "", "0"},             // zero has no sign
        {0.0001, "", "0.0001"},
        {std::nan(""), "0.0", "NaN"},
        {-INFINITY, "", "-Infinity"},
        {true, "", "True"},
        {'x', "", "x"},
        {uint64_t(18446744073709551615u), "", "18446744073709551615"},
        {"text", "0.0", "text"},     // a text ignores the pattern
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.want) << c.want;
}

TEST(CompositeFormat, FillsItemsWithFormatsAndAlignment) {
    EXPECT_EQ(Format("{0:0.0}", 0.25), "0.3");
    EXPECT_EQ(Format("超越了{0:0.0}%的小伙伴", 66.4f), "超越了66.4%的小伙伴");
    EXPECT_EQ(Format("{0:00}:{1:00}", std::floor(125.0 / 60), std::fmod(125.6, 60)), "02:06");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
    EXPECT_EQ(Format("{1} before {0}", "a", std::string("b")), "b before a");
    EXPECT_EQ(Format("[{0,5}|{0,-5}]", 42), "[   42|42   ]");
    EXPECT_EQ(Format("{{0}} is {0}", 7), "{0} is 7");
    EXPECT_EQ(Format("{0:0.0} {0:0.00}", 1.005f), "1.0 1.01");  // float 1.005 is 1.00499999..., 1.005000 at 7 digits
}

TEST(CompositeFormat, KeepsWhatItCannotFill) {
    EXPECT_EQ(Format("{1} and {0}", "a"), "{1} and a");  // no such argument
    EXPECT_EQ(Format("{0} and {0}", "{0}"), "{0} and {0}");  // an argument is never read as an item
    EXPECT_EQ(Format("open { and {x} and {0", 1), "open { and {x} and {0");
    EXPECT_EQ(Format("{0:0.0}"), "{0:0.0}");
}

}  // namespace
