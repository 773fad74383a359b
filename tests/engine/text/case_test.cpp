// Texts shown in upper case keep every letter's accent and script.
#include <gtest/gtest.h>

#include "engine/text/Case.h"

namespace {

TEST(TextCase, UpperCaseFollowsUnicodeForEveryScript) {
    const struct {
        const char* text;
        const char* language;
        const char* upper;
    } cases[] = {
        {"Xây tổng cộng 10 khối (0/10)", "vi", "XÂY TỔNG CỘNG 10 KHỐI (0/10)"},
        {"Build 10 blocks in total", "", "BUILD 10 BLOCKS IN TOTAL"},
        {"straße", "de", "STRASSE"},
        {"Лучший результат", "ru", "ЛУЧШИЙ РЕЗУЛЬТАТ"},
        {"istanbul", "tr", "İSTANBUL"},
        {"累计建造 10", "zh", "累计建造 10"},
        {"", "", ""},
        {"bad \xff byte", "", "BAD \xff BYTE"},  // a malformed byte passes through
    };
    for (const auto& c : cases) EXPECT_EQ(engine::text::ToUpper(c.text, c.language), c.upper) << c.text;
}

}  // namespace
