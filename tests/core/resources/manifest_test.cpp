// Resource manifests: entries, set operations between two manifests, and the file form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "EngineFixture.h"
#include "core/resources/ResUpdate.h"

using ResUpdate::Md5Map;
using ResUpdate::Md5Unit;

namespace {

// Inserts the units in the order given. An empty list calls Insert not once, so the result is the
// same as a default Md5Map, with no file list at all.
Md5Map Make(std::initializer_list<Md5Unit> units) {
    Md5Map m;
    for (auto& u : units) m.Insert(u.fileName, u.md5, u.size, u.needPreLoad);
    return m;
}

// Turns the entries into text in stored order, so one comparison covers names, digests, sizes and
// order. The text has no preload flag, which is why the tests look that up through Find. An absent
// list and an empty one both give an empty vector.
std::vector<std::string> Names(const Md5Map& m) {
    std::vector<std::string> out;
    if (m.GetAllFiles())
        for (auto& u : *m.GetAllFiles()) out.push_back(u.ToString());
    return out;
}

class ManifestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = tmp_.path;
        // The tests start without the folder, so one that writes files has to create it first.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir;
};

TEST_F(ManifestTest, EntriesAreKeyedByNameAndCompareWithoutThePreloadFlag) {
    Md5Map m;
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_FALSE(m.GetAllFiles().has_value());
    EXPECT_EQ(m.Find("a"), nullptr);
    m.Insert("a", "x", 1, false);
    m.Insert("b", "y", 2, true);
    m.Insert("a", "z", 3, true);  // in place
    EXPECT_EQ(Names(m), (std::vector<std::string>{"<fileName:a, md5:z, size:3>", "<fileName:b, md5:y, size:2>"}));
    EXPECT_TRUE(m.Find("a")->needPreLoad);
    m.Remove("a");
    // Removing a name that is not listed is allowed and changes nothing.
    m.Remove("missing");
    EXPECT_EQ(Names(m), (std::vector<std::string>{"<fileName:b, md5:y, size:2>"}));

    // The cases each differ from this unit in a single field. The first differs in the flag alone
    // and still counts as equal; "D" against "d" shows that digests compare with case.
    Md5Unit u = Md5Unit::Create("f", "d", 5, false);
    struct Case {
        Md5Unit other;
        bool equal;
    } cases[] = {{Md5Unit::Create("f", "d", 5, true), true}, {Md5Unit::Create("g", "d", 5, false), false},
                 {Md5Unit::Create("f", "D", 5, false), false}, {Md5Unit::Create("f", "d", 6, false), false}};
    for (auto& c : cases) EXPECT_EQ(u.Equals(&c.other), c.equal) << c.other.ToString();
    EXPECT_FALSE(u.Equals(nullptr));
}

TEST_F(ManifestTest, SetOperations) {
    Md5Map local = Make({{"a", "1", 10, true}, {"b", "2", 20, false}, {"c", "3", 30, false}});
    Md5Map remote = Make({{"a", "1", 10, false}, {"b", "9", 21, true}, {"d", "4", 40, true}});

    Md5Map changed = remote;  // what the update has to fetch
    // Drops the entries that local holds with the same name, md5 and size. Here a goes although
    // its flag differs, b stays because 9/21 is not 2/20, d stays because local lacks it, and c
    // never appears, being local only.
    changed.Reject(&local);
    EXPECT_EQ(Names(changed), (std::vector<std::string>{"<fileName:b, md5:9, size:21>", "<fileName:d, md5:4, size:40>"}));
    Md5Map same = local;
    same.Reject(&local);
    EXPECT_TRUE(same.IsEmpty());

    Md5Map merged = local;
    // On a shared name the argument's md5 and size win, so b turns from 2/20 into 9/21. Names
    // found on one side only, c and d, are kept or added.
    merged.Combine(&remote);
    EXPECT_EQ(Names(merged), (std::vector<std::string>{"<fileName:a, md5:1, size:10>", "<fileName:b, md5:9, size:21>",
                                                       "<fileName:c, md5:3, size:30>", "<fileName:d, md5:4, size:40>"}));
    EXPECT_TRUE(merged.Find("a")->needPreLoad);   // this manifest's flag stays
    // The remote b has the flag set, so false here shows that Combine took its md5 and size but
    // not its flag.
    EXPECT_FALSE(merged.Find("b")->needPreLoad);
    EXPECT_THROW(merged.Combine(nullptr), std::invalid_argument);

    Md5Map filled = local;
    // The opposite preference to Combine: names already present stay as they are and missing ones
    // are added, so d arrives with its flag.
    filled.CopyFrom(&remote);
    EXPECT_EQ(filled.Find("b")->md5, "2");  // this manifest wins
    ASSERT_NE(filled.Find("d"), nullptr);
    EXPECT_TRUE(filled.Find("d")->needPreLoad);
    // Null is ignored here, whereas Combine throws on it.
    filled.CopyFrom(nullptr);
    EXPECT_EQ(filled.GetAllFiles()->size(), 4u);
}

TEST_F(ManifestTest, CombineCopiesSoTheManifestsStayApart) {
    // The first manifest has no list yet, so Combine has to make one. If it shared the list or the
    // units with the source, the edits below would show up on both sides.
    Md5Map empty, other = Make({{"a", "1", 1, false}});
    empty.Combine(&other);
    other.Insert("b", "2", 2, false);
    // Find returns a pointer to the stored entry, so this assignment changes the manifest itself.
    other.Find("a")->md5 = "changed";
    empty.Insert("c", "3", 3, false);
    EXPECT_EQ(Names(empty), (std::vector<std::string>{"<fileName:a, md5:1, size:1>", "<fileName:c, md5:3, size:3>"}));
    EXPECT_EQ(other.GetAllFiles()->size(), 2u);

    Md5Map self = Make({{"a", "1", 1, false}});
    // Source and target are the same list here. The entry must be neither doubled nor lost.
    self.Combine(&self);
    EXPECT_EQ(self.GetAllFiles()->size(), 1u);
}

TEST_F(ManifestTest, PlatformComparison) {
    Md5Map a, b;
    // An absent platform matches nothing, not even another absent one, so both sides must be set
    // before they can be equal.
    EXPECT_FALSE(a.IsSamePlatform(&b));  // both absent
    EXPECT_FALSE(a.IsSamePlatform(""));
    b.SetPlatform("Android");
    EXPECT_FALSE(a.IsSamePlatform(&b));
    a.SetPlatform("Android");
    EXPECT_TRUE(a.IsSamePlatform(&b));
    EXPECT_TRUE(a.IsSamePlatform("Android"));
    EXPECT_FALSE(a.IsSamePlatform(nullptr));
    EXPECT_EQ(a.GetPlatformStr(), "Android");
}

TEST_F(ManifestTest, SaveAndParseRoundTrip) {
    ASSERT_TRUE(ResUpdate::ResUpdateUtils::CreateDirectory(dir / "x" / "y"));
    // Values that are hard on the file form: a slash and a space in a name, quotes and a line
    // break in the digest, a name outside ASCII, a negative size and the largest 32-bit size.
    Md5Map m = Make({{"ui/a b.png", "\"q\"\n", -1, true}, {"名.bin", "d", INT32_MAX, false}});
    m.SetPlatform("Linux");
    auto path = dir / "x" / "y" / "files.json";
    m.Save(path);
    auto back = Md5Map::Parse(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(Names(*back), Names(m));
    EXPECT_TRUE(back->Find("ui/a b.png")->needPreLoad);
    EXPECT_TRUE(back->IsSamePlatform("Linux"));

    // Absent has to come back as absent, not as an empty list or empty text. Saving to the same
    // path also shows that the earlier content is replaced.
    Md5Map none;  // no list, no platform
    none.Save(path);
    back = Md5Map::Parse(path);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->GetAllFiles().has_value());
    EXPECT_FALSE(back->GetPlatformStr().has_value());

    // The stream form returns the manifest itself and reports failure by throwing; the path and
    // text forms return an empty result instead.
    std::istringstream stream(m.Serialize());
    EXPECT_EQ(Names(Md5Map::Parse(stream)), Names(m));
    // Save does not create missing folders, so callers must make them first.
    EXPECT_THROW(m.Save(dir / "missing-folder" / "f.json"), std::runtime_error);
}

TEST_F(ManifestTest, ParseRejectsWhatIsNotAManifest) {
    // Most entries break one rule of an otherwise valid manifest: a wrong type, a fraction, a
    // missing or unknown key, or text after the end. The size 2147483648 is one more than a 32-bit
    // int can hold.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"files": {}, "m_platform": null})",
        R"({"files": [{"fileName": "a", "md5": "b", "size": "3", "needPreLoad": false}]})",
        R"({"files": [{"fileName": "a", "md5": "b", "size": 1.5, "needPreLoad": false}]})",
        R"({"files": [{"fileName": "a", "md5": "b", "size": 2147483648, "needPreLoad": false}]})",
        R"({"files": [{"fileName": "a", "md5": "b", "size": 1, "needPreLoad": 0}]})",
        R"({"files": [{"fileName": "a", "md5": "b", "size": 1}]})",
        R"({"files": [{"fileName": "a", "md5": "b", "size": 1, "needPreLoad": true, "x": 1}]})",
        R"({"files": [], "m_platform": 3})",
        R"({"files": [], "extra": 1})",
        R"({"files": []} trailing)",
    };
    for (const char* text : bad) {
        // Cleared for each text, or the message of an earlier one would satisfy the check for the
        // rest.
        logs.clear();
        EXPECT_FALSE(Md5Map::Parse(std::string_view(text))) << text;
        EXPECT_FALSE(logs.empty()) << text;
        std::istringstream stream(text);
        EXPECT_THROW(Md5Map::Parse(stream), std::runtime_error) << text;
    }
    logs.clear();
    EXPECT_FALSE(Md5Map::Parse(dir / "no-such-file.json"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no-such-file.json"));
}

}  // namespace
