// Scene text and picture switching by the phone's language.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "EngineFixture.h"
#include "core/language/LanguageManager.h"
#include "engine/data/Files.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// The sprite covers a whole texture of the given size, so tests can tell two sprites of the same
// name apart by their width.
ui::Sprite NamedSprite(const std::string& name, int w, int h) {
    auto tex = engine::render::Texture::Create(std::make_shared<engine::render::Image>(w, h));
    ui::Sprite s = ui::Sprite::Whole(tex);
    s.name = name;
    return s;
}

// The manager, the guoneishow flag and the file tool keep static state that outlives a test, so it
// is put back to known values here. Tests that loop over cases have to repeat the resets they
// depend on.
class LanguageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // In these tests 2 stands for scenes written in English and 1 for scenes written in
        // Chinese.
        LanguageManager::changeType = 2;
        guoneishow::hasshow = false;
        FileManager::addht.clear();
        FileManager::outputPath.clear();
    }
    void TearDown() override {
        // Drops the scripted host, so its language answer does not reach the next test.
        engine::host::Install(nullptr);
        LanguageManager::changeType = 2;
        EngineTest::TearDown();
    }
    // phoneAnswer is the host's raw answer, not a language index: 1 is Chinese and 0 is English.
    // The host is installed before the component is added, because the manager takes its language
    // from the host's answer.
    LanguageManager* Manager(int32_t phoneAnswer, bool scenesChinese = false) {
        auto host = std::make_unique<engine::ScriptedHost>();
        host->SetResult(engine::host::kGetLanguageType, engine::HostValue::Int(phoneAnswer));
        engine::host::Install(std::move(host));
        // Set before the manager wakes, as a scene would.
        if (scenesChinese) LanguageManager::changeType = 1;
        auto* m = GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        m->isChinese = scenesChinese;
        return m;
    }
};

TEST(LanguageIndex, HostAnswersMapToIndices) {
    // The result is the column used in the language table. Answer 10 gives 4, for example, while
    // the unlisted 4, -1 and 77 fall back to 2, the English column.
    std::pair<int32_t, int32_t> cases[] = {{1, 1}, {0, 2}, {2, 3}, {10, 4}, {9, 5}, {3, 6},
                                           {13, 7}, {8, 8}, {4, 2}, {-1, 2}, {77, 2}};
    for (auto [answer, index] : cases) EXPECT_EQ(LanguageManager::IndexOf(answer), index) << answer;
}

TEST_F(LanguageTest, TableShape) {
    const auto& rows = LanguageConfig::languageArray();
    // Stops here on a wrong size, because fixed rows up to 154 are read below.
    ASSERT_EQ(rows.size(), 155u);
    for (auto& r : rows) EXPECT_EQ(r[0], "1.0");
    EXPECT_EQ(rows[0][1], "树叶伪装");
    EXPECT_EQ(rows[25][2], "PAUSE");
    // In this row the Chinese text sits in column 2 and "BG" in column 1. The first case of the
    // next test relies on it: an English scene showing "加载" turns into "BG" on a Chinese phone.
    EXPECT_EQ(rows[29][1], "BG");
    EXPECT_EQ(rows[29][2], "加载");
    EXPECT_EQ(rows[154][2], "Sun Glasses");
    EXPECT_TRUE(LanguageConfig::arlarr().empty());
}

TEST_F(LanguageTest, SceneTextsSwitchToThePhonesLanguage) {
    struct Case {
        const char* name;
        int32_t answer;
        bool scenesChinese;
        // Entry i of after is what label i must show once the text has been switched. A text is
        // looked up in the column of the scene's own language, so "PAUSE" in a Chinese scene stays
        // as it is, and so does "Hello", which the table does not list.
        std::vector<const char*> before, after;
    } cases[] = {
        {"english scene, chinese phone", 1, false, {"PAUSE", "Leaf camouflage", "Hello", "加载"}, {"暂停", "树叶伪装", "Hello", "BG"}},
        {"english scene, english phone", 0, false, {"PAUSE", "Pistol"}, {"PAUSE", "Pistol"}},
        {"english scene, unlisted answer", 77, false, {"PAUSE"}, {"PAUSE"}},
        {"chinese scene, english phone", 0, true, {"简单", "暂停", "PAUSE"}, {"Easy Room", "PAUSE", "PAUSE"}},
        {"chinese scene, chinese phone", 1, true, {"简单"}, {"简单"}},
        {"chinese scene, no such column", 2, true, {"简单", "暂停"}, {"简单", "暂停"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is a singleton and a second one gets destroyed, so each case needs a fresh
        // world before it creates its own.
        engine::World::Reset();
        LanguageManager::changeType = 2;
        auto* m = Manager(c.answer, c.scenesChinese);
        m->font = "wenquanyi";
        std::vector<ui::Text*> labels;
        {
            auto* canvas = GameObject::Create("Canvas");
            for (const char* t : c.before) {
                auto* go = GameObject::Create(t, canvas->transform());
                labels.push_back(go->AddComponent<ui::Text>());
                labels.back()->setText(t);
            }
            // The last label is hidden to prove that inactive objects are translated too. In the
            // cases with a single text, that is the one label checked.
            labels.back()->gameObject()->SetActive(false);
        }
        m->changeText();
        for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), c.after[i]);
        // The font is replaced exactly when the resulting language differs from the scene's; a
        // phone that matches the scene leaves it alone.
        bool switched = LanguageManager::getLanguageType() != (c.scenesChinese ? 1 : 2);
        EXPECT_EQ(labels[0]->font == "wenquanyi", switched);
    }
}

TEST_F(LanguageTest, WithoutAHostTheAnswerIsChinese) {
    engine::host::Install(nullptr);
    auto* m = GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    // Having no host differs from having an unknown answer: the first gives 1, the second gives 2.
    EXPECT_EQ(m->languagType, 1);
    EXPECT_EQ(LanguageManager::getLanguageType(), 1);
}

TEST_F(LanguageTest, ASecondManagerIsDestroyedAndDoesNothingElse) {
    auto* first = Manager(0);
    auto* again = GameObject::Create("Again");
    // The handle turns false once the object is destroyed, so it can still be tested when the raw
    // pointer no longer may be used.
    engine::Handle<GameObject> gone = again;
    again->AddComponent<LanguageManager>();
    // The first manager must remain the instance at once, not just after the duplicate is gone.
    EXPECT_EQ(LanguageManager::_instance.get(), first);
    Frames(1);
    EXPECT_FALSE(gone);
    int awakeLines = 0;
    // Adds 1 for each log line holding the manager's wake-up text. A total of 1 means the
    // duplicate stopped before writing its own.
    for (auto& l : logs) awakeLines += l.second.find("====Awake===000=") != std::string::npos;
    EXPECT_EQ(awakeLines, 1);
    EXPECT_EQ(LanguageManager::_instance.get(), first);
}

TEST_F(LanguageTest, PicturesAndSpriteSwapButtonsTakeReplacementSprites) {
    auto* m = Manager(1);
    // The matching sprite is second, so taking the first entry blindly would fail the width check.
    m->spriteArr = {NamedSprite("other", 4, 4), NamedSprite("title", 8, 8)};
    // Keys here are the sprite's name, width and height joined by underscores: "btn" at 120 by 60
    // looks for "btn_120_60". The replacement has another name, so the swap is visible.
    m->ht["btn_120_60"] = NamedSprite("btn_cn", 120, 60);

    auto* root = GameObject::Create("Panel");
    auto* picture = GameObject::Create("Title", root->transform())->AddComponent<ui::Image>();
    picture->sprite = NamedSprite("title", 2, 2);
    auto* unknown = GameObject::Create("Unknown", root->transform())->AddComponent<ui::Image>();
    unknown->sprite = NamedSprite("nothing", 2, 2);
    auto* button = GameObject::Create("Button", root->transform())->AddComponent<ui::Button>();
    button->transition = ui::Transition::SpriteSwap;
    button->spriteState.pressedSprite = NamedSprite("btn", 120, 60);
    button->spriteState.highlightedSprite = NamedSprite("btn", 100, 60);

    m->changeTextPart(root);
    EXPECT_EQ(picture->sprite.name, "title");
    // Both sprites are named "title"; the width going from 2 to 8 proves the swap.
    EXPECT_EQ(picture->sprite.w, 8);
    EXPECT_EQ(unknown->sprite.w, 2);
    EXPECT_EQ(button->spriteState.pressedSprite.name, "btn_cn");
    EXPECT_EQ(button->spriteState.highlightedSprite.name, "btn");  // no btn_100_60
    // A button state that had no sprite stays empty.
    EXPECT_FALSE(button->spriteState.disabledSprite);
}

TEST_F(LanguageTest, ShowAndHideByLanguage) {
    for (int32_t answer : {1, 0}) {
        SCOPED_TRACE(answer);
        engine::World::Reset();
        // The flag lets the loading picture show once per run, so it is cleared for each language.
        guoneishow::hasshow = false;
        Manager(answer);
        bool chinese = answer == 1;
        // Set up inactive and then shown, as a scene's object would be.
        auto* cn = GameObject::Create("cn");
        cn->SetActive(false);
        cn->AddComponent<Chinese_show>()->chinaShow = Chinese_show::showType::chinese_show;
        cn->SetActive(true);
        auto* en = GameObject::Create("en");
        en->SetActive(false);
        en->AddComponent<Chinese_show>()->chinaShow = Chinese_show::showType::english_show;
        en->SetActive(true);

        auto* loading = GameObject::Create("loading");
        loading->SetActive(false);
        // The two passes act as two scene visits. On a Chinese phone the loading picture comes up
        // in the first pass only, because hasshow stays set.
        for (int scene = 0; scene < 2; ++scene) {
            auto* g = GameObject::Create("guonei");
            g->AddComponent<guoneishow>()->loading = loading;
            Frames(1);
            EXPECT_EQ(g->activeSelf(), chinese);
            EXPECT_EQ(loading->activeSelf(), chinese && scene == 0) << scene;
            // Hidden again, so the next pass can tell whether it was switched on anew.
            loading->SetActive(false);
        }
        EXPECT_EQ(cn->activeSelf(), chinese);
        EXPECT_EQ(en->activeSelf(), !chinese);
    }
}

TEST_F(LanguageTest, FixedReplacementOnlyWhenTheSceneIsNotInThePhonesLanguage) {
    // Each entry holds the answer, whether the scene is Chinese, and whether the text is replaced.
    // Replacement happens when the two languages disagree: answer 1 in an English scene, or 0 in a
    // Chinese one. Naming std::tuple once fixes the type for the bare entries.
    for (auto [answer, scenesChinese, replaced] : {std::tuple{1, false, true}, {0, false, false}, {0, true, true}, {1, true, false}}) {
        engine::World::Reset();
        LanguageManager::changeType = 2;
        Manager(answer, scenesChinese);
        auto* go = GameObject::Create("Item");
        auto* label = go->AddComponent<ui::Text>();
        label->setText("Bat");
        auto* item = go->AddComponent<ItemTransalte>();
        item->transstr = "球棒";
        // transstr is set after the component was added, so the replacement has to happen during
        // this frame and not on waking.
        Frames(1);
        EXPECT_EQ(label->text(), replaced ? "球棒" : "Bat") << answer << scenesChinese;
    }
}

TEST_F(LanguageTest, IsNumeric) {
    // Accepted is one optional sign, then digits with at most one dot. The digits may be absent,
    // which is why "" and "." count as numeric, while a second sign, a second dot, a space or a
    // letter does not.
    std::pair<const char*, bool> cases[] = {{"12", true}, {"-3.5", true}, {".", true}, {"", true}, {"+7.", true},
                                            {"2x", false}, {"1.2.3", false}, {"--1", false}, {" 1", false}};
    for (auto [text, numeric] : cases) EXPECT_EQ(FileManager::IsNumeric(text), numeric) << text;
}

TEST_F(LanguageTest, FileToolWritesRowsOnlyToItsConfiguredPath) {
    // The manager is needed because its printTextArrr flag decides whether the tool writes at all.
    auto* m = Manager(1);
    auto* root = GameObject::Create("Root");
    for (const char* t : {"Play", "12", "Play", "Quit"})
        GameObject::Create(t, root->transform())->AddComponent<ui::Text>()->setText(t);
    auto* tool = root->AddComponent<FileManager>();

    tool->partText(root);  // no path: nothing written anywhere
    // addht remembers texts already collected. Without clearing it, the next pass would find
    // nothing new and the check for a missing file would prove nothing.
    FileManager::addht.clear();
    testing_support::TempDir tmp;
    const auto path = tmp.path / "gb_languageconfig_test.txt";
    FileManager::outputPath = path;
    tool->partText(root);  // printTextArrr off
    EXPECT_FALSE(std::filesystem::exists(path));

    FileManager::addht.clear();
    m->printTextArrr = true;
    tool->partText(root);
    // Four labels give two rows: "12" is numeric and the second "Play" is a repeat. The text goes
    // into the English column, and the Chinese one is left empty.
    EXPECT_EQ(engine::files::ReadFile(path).value_or(""), "{\"1.0\",\"\",\"Play\"},\n{\"1.0\",\"\",\"Quit\"},\n");

    // Quotes, backslashes and line breaks are escaped: each label stays one row of the table.
    std::filesystem::remove(path);
    GameObject::Create("Odd", root->transform())->AddComponent<ui::Text>()->setText("Say \"hi\"\\\nnow");
    // addht is not cleared this time, so the earlier labels are skipped and the new file holds
    // just the odd one.
    tool->partText(root);
    // Inside the raw string, \n is a backslash and a letter; the row's real line break comes from
    // the ordinary string after it.
    EXPECT_EQ(engine::files::ReadFile(path).value_or(""), R"({"1.0","","Say \"hi\"\\\nnow"},)" "\n");
    // Leaves no file at the path, although the pass before had just written one.
    tool->addRootText();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
