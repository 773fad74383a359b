// The toolkit's XML string tables: good, missing and damaged files.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/l10n/StringTable.h"

using engine::l10n::StringTable;

namespace {

// Feeds XML text to StringTable::Parse and checks what can be looked up afterwards. A faulty entry
// in a sound document costs only that entry and a warning, while a document that is broken as a
// whole gives an empty table and an error naming it. LoadAsset instead returns an optional, so a
// missing asset can be told from an empty table.
class StringTableTest : public testing_support::EngineTest {};

TEST_F(StringTableTest, ReadsNamedStringsAndSkipsTheRest) {
    auto t = StringTable::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <!-- the star game's main window -->
  <string name="UIMain.LabelTip">点击开始</string>
  <string name="UIMain.Title">Stars &amp; &lt;more&gt;</string>
  <string name="UIMain.Multi">line one
line two</string>
  <string name="Raw"><![CDATA[<b>bold</b>]]></string>
  <string name="Empty"></string>
  <string>no name</string>
  <string name="UIMain.LabelTip">second copy</string>
  <other name="x">not a string</other>
</resources>)",
                                "Languages/Chinese");
    // LabelTip, Title, Multi, Raw and Empty; the unnamed string, the second LabelTip and the other
    // element do not count.
    EXPECT_EQ(t.size(), 5u);
    EXPECT_EQ(t.Get("UIMain.LabelTip"), "点击开始");  // the first copy wins
    EXPECT_EQ(t.Get("UIMain.Title"), "Stars & <more>");
    EXPECT_EQ(t.Get("UIMain.Multi"), "line one\nline two");
    EXPECT_EQ(t.Get("Raw"), "<b>bold</b>");
    // Find returns a pointer so that an empty text, as here, differs from an absent name, which
    // gives null.
    ASSERT_NE(t.Find("Empty"), nullptr);
    EXPECT_EQ(*t.Find("Empty"), "");
    EXPECT_EQ(t.Find("x"), nullptr);
    EXPECT_EQ(t.Get("missing", "fallback"), "fallback");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "without a name"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "UIMain.LabelTip given twice"));
}

TEST_F(StringTableTest, DamagedTablesAreLoggedAndEmpty) {
    const char* damaged[] = {
        "",
        "plain text, no markup",
        "<resources><string name=\"a\">open</resources>",
        "<resources><string name=\"a\">x</string>",  // never closed
        "<strings><string name=\"a\">wrong root</string></strings>",
        "\xff\xfe<\0r\0",
    };
    for (const char* xml : damaged) {
        logs.clear();
        // Nothing is kept from a damaged document: the fourth case holds one complete string, yet
        // its table must be empty because the root never closes.
        auto t = StringTable::Parse(xml, "Languages/Broken");
        EXPECT_TRUE(t.empty()) << xml;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "Languages/Broken")) << xml;
    }
}

TEST_F(StringTableTest, AMissingAssetIsNothingRatherThanAnEmptyTable) {
    EXPECT_FALSE(StringTable::LoadAsset("Languages/NoSuchLanguage").has_value());
    EXPECT_FALSE(StringTable::LoadAsset("../etc/passwd").has_value());
}

}  // namespace
