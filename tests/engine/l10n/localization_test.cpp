// Language search with region suffixes, the current language and term lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "EngineFixture.h"
#include "engine/data/Files.h"
#include "engine/l10n/Localization.h"

namespace l10n = engine::l10n;

namespace {

// Runs the localization module on in-memory files and, in the last test, on the packed ones.
// InitWith hands a map such as this one to l10n::Init as its file reader; the module then lists
// the languages, picks a current one and looks terms up in that language's table. The module's
// state is global, so a test starts with an Init and TearDown ends with one. The entries here
// include faults on purpose: a disabled language, one without a code, a number in place of a text
// and a Russian table cut off in the middle.
const std::map<std::string, std::string> kFiles = {
    {"l10n/languages.json", R"j({"languages": [
        {"name": "Chinese (Simplified)", "code": "zh-CN"},
        {"name": "English (United States)", "code": "en-US"},
        {"name": "Vietnamese", "code": "vi-VN", "enabled": false},
        {"name": "Russian (Russia)", "code": "ru-RU"},
        {"name": "no code"}]})j"},
    {"l10n/en-US.json", R"j({
        "Drimbel/最高分:{0}": "Best: {0}",
        "Snake//提示": "Swipe to steer",
        "超越了小伙伴": "Ahead of {0} of players",
        "Kettrin/领取奖励": "Claim",
        "Tower/领取奖励": "Claim (tower)",
        "Kettrin/count": 3})j"},
    {"l10n/zh-CN.json", R"j({"Drimbel/最高分:{0}": "最高分:{0}"})j"},
    {"l10n/ru-RU.json", R"j({"Drimbel/最高分:{0}": )j"},
};

class LocalizationTest : public testing_support::EngineTest {
protected:
    // The start language depends on the locale variables, so they are cleared to keep the
    // machine's own locale out of the results.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* old = std::getenv(v)) saved_[v] = old;
            unsetenv(v);
        }
    }
    void TearDown() override {
        // Everything is unset first, so a variable that did not exist before the test does not
        // stay behind. The old values must be back before Init, which reads them.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
        for (auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
        l10n::Init();
        EngineTest::TearDown();
    }
    void InitWith(std::map<std::string, std::string> files) {
        // The reader keeps its own copy of the map, so it stays valid after InitWith returns. A
        // path not in the map gives nullopt, which differs from an empty file.
        l10n::Init([files](const std::string& p) -> std::optional<std::string> {
            auto it = files.find(p);
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }
    // Holds only the variables that were set; an absent one has no entry.
    std::map<std::string, std::string> saved_;
};

TEST_F(LocalizationTest, LanguagesAreFoundWithOrWithoutTheirRegionAndDisabledOnesAreSkipped) {
    InitWith(kFiles);
    // Five entries are listed and four remain: the disabled Vietnamese still counts here, though
    // FindLanguage does not return it.
    EXPECT_EQ(l10n::Languages().size(), 4u);  // the entry without a code is left out
    struct Case {
        const char* asked;
        std::optional<std::string> found;
    } cases[] = {
        {"English", "English (United States)"},
        {"english (united states)", "English (United States)"},
        {"English (Canada)", "English (United States)"},
        {"en", "English (United States)"},
        {"zh-CN", "Chinese (Simplified)"},
        {"Chinese", "Chinese (Simplified)"},
        {"Russian", "Russian (Russia)"},
        {"Vietnamese", std::nullopt},  // listed but disabled
        {"French", std::nullopt},
        {"中文", std::nullopt},
        {"", std::nullopt},
    };
    // A full name, a name without its region or a code will do, in any case for names. An unknown
    // region falls back to the same language: "English (Canada)" finds "English (United States)".
    for (auto& c : cases) EXPECT_EQ(l10n::FindLanguage(c.asked), c.found) << c.asked;
}

TEST_F(LocalizationTest, CurrentLanguageStartsFromTheDesktopAndChangesOnlyToKnownOnes) {
    // Set before InitWith, as the language is chosen during Init; zh_CN.UTF-8 has to match the
    // code zh-CN despite the underscore and the encoding.
    setenv("LANG", "zh_CN.UTF-8", 1);
    InitWith(kFiles);
    EXPECT_EQ(l10n::CurrentLanguage(), "Chinese (Simplified)");
    setenv("LANG", "fr_FR.UTF-8", 1);
    InitWith(kFiles);
    EXPECT_EQ(l10n::CurrentLanguage(), "Chinese (Simplified)");  // not listed: the first enabled one

    EXPECT_TRUE(l10n::SetCurrentLanguage("English"));
    EXPECT_EQ(l10n::CurrentLanguage(), "English (United States)");
    EXPECT_EQ(l10n::CurrentLanguageCode(), "en-US");
    for (const char* refused : {"Vietnamese", "Klingon", "中文"}) {
        EXPECT_FALSE(l10n::SetCurrentLanguage(refused)) << refused;
        EXPECT_EQ(l10n::CurrentLanguage(), "English (United States)");
    }
}

TEST_F(LocalizationTest, TermsAreLookedUpByCategoryAndKeyOrByKeyAlone) {
    InitWith(kFiles);
    ASSERT_TRUE(l10n::SetCurrentLanguage("en-US"));
    struct Case {
        const char* term;
        std::optional<std::string> text;
    } cases[] = {
        {"Drimbel/最高分:{0}", "Best: {0}"},
        {"Snake//提示", "Swipe to steer"},        // the key itself starts with a slash
        {"超越了小伙伴", "Ahead of {0} of players"},  // a term without a category
        {"领取奖励", "Claim"},                      // key alone: the first category that has it
        {"Drimbel/领取奖励", std::nullopt},         // a category never borrows another's key
        {"Kettrin/count", std::nullopt},            // not a text
        {"Kettrin/", std::nullopt},
    };
    // The category ends at the first slash, so "Snake//提示" is the key "/提示" in Snake. TryTranslate
    // reports a miss as nullopt, where Translate gives the term back.
    for (auto& c : cases) EXPECT_EQ(l10n::TryTranslate(c.term), c.text) << c.term;

    EXPECT_EQ(l10n::Translate("Kettrin/你获得了{0}个苹果"), "Kettrin/你获得了{0}个苹果");
    // The second miss of the same term must add no second warning, hence the count of 1 below.
    l10n::Translate("Kettrin/你获得了{0}个苹果");
    int warned = 0;
    for (auto& l : logs) warned += l.second.find("no translation of Kettrin/你获得了") != std::string::npos;
    EXPECT_EQ(warned, 1);

    ASSERT_TRUE(l10n::SetCurrentLanguage("Chinese"));
    EXPECT_EQ(l10n::Translate("Drimbel/最高分:{0}"), "最高分:{0}");
}

TEST_F(LocalizationTest, DamagedOrMissingFilesLeaveEmptyTablesAndNeverStopTheApp) {
    InitWith(kFiles);
    // A language can be chosen although its table is damaged, because the list naming it is
    // intact; its terms are then simply not found.
    ASSERT_TRUE(l10n::SetCurrentLanguage("Russian"));
    EXPECT_EQ(l10n::TryTranslate("Drimbel/最高分:{0}"), std::nullopt);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "ru-RU.json"));

    // An empty file, a list without the outer object, and a number where the array belongs.
    for (const char* list : {"", "[1, 2]", "{\"languages\": 7}"}) {
        InitWith({{"l10n/languages.json", list}});
        EXPECT_TRUE(l10n::Languages().empty()) << list;
        EXPECT_EQ(l10n::CurrentLanguage(), "");
        EXPECT_EQ(l10n::Translate("Tower/关卡 {0}"), "Tower/关卡 {0}");
    }
    InitWith({});
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "languages.json is missing"));
    EXPECT_FALSE(l10n::HasLanguage("English"));
}

// The placeholders ({0}, {1} ...) a text uses.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    // In "Best: {0}" the braces are at 6 and 8, so three characters, "{0}", are taken. A brace
    // that is never closed adds nothing. The set ignores order and repeats, which translations may
    // change freely.
    for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1))
        if (auto j = text.find('}', i); j != std::string::npos) out.insert(text.substr(i, j - i + 1));
    return out;
}

TEST_F(LocalizationTest, PackedTablesHaveTheHallLanguagesAndAgreeOnTermsAndPlaceholders) {
    l10n::Init();
    for (const char* hallLanguage : {"Chinese", "English", "Vietnamese"})
        EXPECT_TRUE(l10n::HasLanguage(hallLanguage)) << hallLanguage;
    std::map<std::string, std::set<std::string>> reference;  // term -> placeholders
    for (auto& lang : l10n::Languages()) {
        SCOPED_TRACE(lang.name);
        auto text = engine::files::ReadAsset("l10n/" + lang.code + ".json");
        ASSERT_TRUE(text);
        auto table = nlohmann::json::parse(*text);
        // Must succeed for each listed language, so a disabled entry in the packed list would fail
        // the test here.
        ASSERT_TRUE(l10n::SetCurrentLanguage(lang.code));
        std::map<std::string, std::set<std::string>> terms;
        for (auto& [term, value] : table.items()) {
            ASSERT_TRUE(value.is_string()) << term;
            EXPECT_EQ(l10n::TryTranslate(term), value.get<std::string>()) << term;
            terms[term] = Placeholders(value.get<std::string>());
        }
        // The first table becomes the measure for the others: a term missing, added or using other
        // placeholders in one language fails the comparison.
        if (reference.empty()) reference = terms;
        EXPECT_EQ(terms, reference);
    }
    // With no languages listed the loop would compare nothing and pass.
    EXPECT_FALSE(reference.empty());
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "l10n"));
}

}  // namespace
