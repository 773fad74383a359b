/*
 * Drives the settings panel through its real buttons: login bonus, login texts, logging out and
 * switching the language. Two further tests cover several hall panels at once, one with their
 * children absent and one following the pop-in animation. The stored login sits in Prefs and the
 * current one in ReliveData; showing the panel copies the first to the second and pays the bonus
 * if it is due. Tests therefore store a login, build the panel hidden and then show it. The bonus
 * opens a tip, which has to be confirmed before the panel is used further.
 */
#include <gtest/gtest.h>

#include "HallPanelFixture.h"
#include "core/language/LanguageDefine.h"
#include "engine/ui/Dropdown.h"
#include "hall/panels/HallPanels.h"
#include "hall/panels/SettingUI.h"
#include "hall/panels/ShopUI.h"
#include "hall/panels/SignUI.h"
#include "hall/panels/StoreUI.h"
#include "hall/playagain/UIPlayAgainBase.h"

using engine::Prefs;

namespace {

class SettingTest : public hall_test::HallPanelTest {
protected:
    // The hall builds the panel hidden and shows it from its settings button.
    void Build() {
        // The earlier panel is destroyed first, so a test may build repeatedly without stacking
        // panels on the canvas. Pointers taken from the old panel are invalid afterwards.
        if (panel) world().DestroyImmediate(panel);
        panel = MiniGamesHall::BuildSettingPanel(canvas->transform());
        setting = panel->GetComponent<SettingUI>();
        panel->SetActive(false);
    }
    void Show() {
        // Switching off first makes the next call a real change of state. On a panel that is
        // already open, SetActive(true) alone would not run its opening code again.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    void LogIn(const std::string& name) {
        // Writes only the stored login. ReliveData::isLogin follows when the panel is next shown.
        Prefs::SetInt("IsLogin", 1);
        Prefs::SetString("PlayerName", name);
    }
    engine::GameObject* panel = nullptr;
    SettingUI* setting = nullptr;
};

TEST_F(SettingTest, LoginBonusOncePerLoginDayAndStoredAtOnce) {
    LogIn("Ana");
    Build();
    EXPECT_EQ(Coin(), 0) << "the hall keeps the panel hidden until its settings button";
    Show();
    EXPECT_EQ(Coin(), 20);
    EXPECT_EQ(Prefs::GetInt("Coin"), 20) << "the bonus is stored with the balance at once";
    EXPECT_EQ(Prefs::GetInt("Login"), 1);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "登陆成功,获得20金币");
    Click(tip->buttonConfirm());
    EXPECT_FALSE(TipShown());
    Show();  // closed and opened again
    // The balance and the day of the last bonus are stored, so a restart on the same day pays
    // nothing more and the coins stay at 20.
    Restart();  // the same day in a later run
    Build();
    Show();
    EXPECT_EQ(Coin(), 20);
    // The new day makes the bonus due once more: 20 + 20 = 40.
    NextDay();
    Restart();
    Build();
    Show();
    EXPECT_EQ(Coin(), 40);
    EXPECT_EQ(Prefs::GetInt("Coin"), 40);
}

TEST_F(SettingTest, LoginStateDecidesTexts) {
    struct Case {
        int isLogin;
        const char* name;
        bool loggedIn;
    };
    // A login needs both the flag and a name that is not empty; either one alone reads as logged
    // out.
    for (Case c : {Case{1, "Ana", true}, Case{0, "Ana", false}, Case{1, "", false}}) {
        Restart();
        Prefs::SetInt("IsLogin", c.isLogin);
        Prefs::SetString("PlayerName", c.name);
        // Coins from the first case survive the restart, so the bonus is measured as a difference:
        // 20 for the first case and 0 for the others.
        int before = Coin();
        Build();
        Show();
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.isLogin));
        EXPECT_EQ(ReliveData::isLogin, c.loggedIn);
        EXPECT_EQ(Coin() - before, c.loggedIn ? 20 : 0);
        EXPECT_EQ(setting->textState()->text(), LanguageDefine::Get(c.loggedIn ? LanguageKey::HasLogined : LanguageKey::Landing));
        EXPECT_EQ(setting->textContent()->text(), c.loggedIn ? "用户名：Ana" : LanguageDefine::Get(LanguageKey::LandingToGet));
        auto* coinText = setting->buttonLogin()->transform()->Find("Content/TextCoin");
        ASSERT_NE(coinText, nullptr);
        EXPECT_EQ(coinText->gameObject()->activeSelf(), !c.loggedIn);
        // Only the case with a bonus opens a tip. It is closed here so that it does not stay up
        // into the next case.
        if (TipShown()) Click(tip->buttonConfirm());
    }
}

TEST_F(SettingTest, LogOutKeepsTheStoredLogin) {
    LogIn("Ana");
    Build();
    Show();
    // Closes the bonus tip, so that the tip checked next can only come from the login button.
    Click(tip->buttonConfirm());
    Click(setting->buttonLogin());
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), LanguageDefine::Get(LanguageKey::QuitLanding));
    // Confirming logs out in memory alone. "IsLogin" stays 1 in Prefs, which is why Show() below
    // finds the player logged in again, and the bonus already taken today keeps the balance at 20.
    Click(tip->buttonPositive());
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(ReliveData::isLogin);
    EXPECT_EQ(setting->textState()->text(), LanguageDefine::Get(LanguageKey::Landing));
    EXPECT_EQ(setting->textName()->text(), LanguageDefine::Get(LanguageKey::LandingToGet));
    Click(setting->buttonLogin());  // not logged in: nothing
    EXPECT_FALSE(TipShown());
    Show();
    EXPECT_TRUE(ReliveData::isLogin);
    EXPECT_EQ(Coin(), 20) << "no second bonus";
}

TEST_F(SettingTest, LanguageDropdownRedrawsTheTexts) {
    Build();
    Show();
    auto* dropdownAt = panel->transform()->Find("Content/Dropdown");
    ASSERT_NE(dropdownAt, nullptr);
    auto* dropdown = dropdownAt->gameObject()->GetComponent<engine::ui::Dropdown>();
    ASSERT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->options[0].text, "中文");
    EXPECT_EQ(dropdown->options[1].text, "English");
    EXPECT_EQ(dropdown->options[2].text, "Tiếng Việt");
    Frames(1);
    EXPECT_EQ(setting->textState()->text(), "登陆");
    // The option's index is the language value: 1 selects English. No frame is run before the
    // checks, so the texts have to change within this call.
    dropdown->setValue(1);
    EXPECT_EQ(ReliveData::lanuageValue, 1);
    EXPECT_EQ(Prefs::GetString("Language"), "English");
    EXPECT_EQ(setting->textState()->text(), "login");
    EXPECT_EQ(setting->textContent()->text(), "Login to get");
    auto* title = panel->transform()->Find("Head/TextTitle")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(title->text(), "Settings");
    // The title pointer from before is used again: labels are rewritten in place, not rebuilt.
    dropdown->setValue(0);
    EXPECT_EQ(title->text(), "设置");
}

// Every panel copes with a tree that lacks its children: each missing one is logged, nothing
// is dereferenced.
TEST_F(SettingTest, PanelsWithMissingChildrenLogAndCarryOn) {
    struct Case {
        const char* what;
        void (*run)(engine::GameObject*);
        const char* logged;
    };
    // Each entry adds a controller to an object without children, mostly followed by a call that
    // needs one of them. The last field is the child path that the error has to mention.
    const Case cases[] = {
        {"SignUI", [](engine::GameObject* go) { go->AddComponent<SignUI>(); }, "Panel/ButtonSign"},
        {"SettingUI", [](engine::GameObject* go) { go->AddComponent<SettingUI>()->ButtonLogin_OnClick(); }, "Content/ButtonLogin"},
        {"ShopUI", [](engine::GameObject* go) { go->AddComponent<ShopUI>()->InitLookAdCount(5); }, "Content/ButtonAddCoin"},
        {"StoreUI", [](engine::GameObject* go) { go->AddComponent<StoreUI>()->LoadAds(); }, "ButtonClickAds"},
        {"UIPlayAgainBase", [](engine::GameObject* go) { go->AddComponent<UIPlayAgainBase>()->Init(); }, "ButtonPlayAgain"},
    };
    for (const Case& c : cases) {
        // Clears the previous panel's errors, so that a match must come from this one.
        logs.clear();
        auto* go = engine::GameObject::Create(c.what, canvas->transform());
        EXPECT_NO_FATAL_FAILURE(c.run(go));
        // Hiding and showing takes the bare panel through its disable and enable code as well, not
        // just its creation.
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.logged)) << c.what;
        world().DestroyImmediate(go);
    }
}

// The settings, shop and store panels keep their head and content beside the card, where their
// controllers find them: while the card pops in they grow and move with it as one picture, and
// they are back exactly where they were once it is done, also after a show cut short by another.
TEST_F(SettingTest, HeadAndContentPopInWithTheCardAndComeBackToRest) {
    using Builder = engine::GameObject* (*)(engine::Transform*);
    for (Builder build : {Builder(MiniGamesHall::BuildSettingPanel), Builder(MiniGamesHall::BuildShopPanel),
                          Builder(MiniGamesHall::BuildStorePanel)}) {
        engine::GameObject* go = build(canvas->transform());
        go->SetActive(false);
        engine::Transform* card = go->transform()->Find("Card");
        engine::Transform* head = go->transform()->Find("Head");
        engine::Transform* content = go->transform()->Find("Content");
        ASSERT_TRUE(card && head && content) << go->name;
        // Resting places are noted before the first show, because the animation moves head and
        // content. Later checks compare with these values.
        const engine::Vec3 centre = card->localPosition(), headAt = head->localPosition(), contentAt = content->localPosition();
        // 0 is a plain show. 2 interrupts the running animation with a second show and then lets
        // two frames pass, so a controller that took the half-way positions for the resting ones
        // would fail at the end.
        for (int cut : {0, 2}) {
            go->SetActive(true);
            Frames(2);
            if (cut) {  // shown again while it pops in
                go->SetActive(false);
                go->SetActive(true);
                Frames(cut);
            }
            const float s = card->localScale().x;
            // Makes sure the animation is still under way; at full size the checks below would
            // prove nothing.
            EXPECT_LT(s, 0.99f) << go->name;
            for (auto [t, at] : {std::pair{head, headAt}, std::pair{content, contentAt}}) {
                EXPECT_NEAR(t->localScale().x, s, 1e-4f) << go->name << "/" << t->gameObject()->name;
                // Head and content are scaled about the card's centre, not their own. With the
                // centre at y 0, a head resting at 400 stands at 200 while the scale is 0.5.
                EXPECT_NEAR(t->localPosition().y, centre.y + (at.y - centre.y) * s, 0.05f) << go->name << "/" << t->gameObject()->name;
            }
            // Long enough for the animation to end. The comparisons are then exact, so the resting
            // values must be restored and not merely approached.
            Frames(30);
            EXPECT_EQ(card->localScale().x, 1.0f);
            for (auto [t, at] : {std::pair{head, headAt}, std::pair{content, contentAt}}) {
                EXPECT_EQ(t->localScale(), engine::Vec3(1)) << go->name;
                EXPECT_EQ(t->localPosition(), at) << go->name;
            }
            // Hidden again, so that the next round's SetActive(true) starts a new animation.
            go->SetActive(false);
        }
        world().DestroyImmediate(go);
    }
}

TEST_F(SettingTest, Look) {
    // Takes pictures for a person to look at and compares nothing, so it is skipped unless a
    // folder for them is given.
    if (!ShotsDir()) GTEST_SKIP() << "GB_SHOTS_DIR not set";
    ASSERT_TRUE(StartDrawing());
    Build();
    Show();
    Shoot("setting_zh");
    // Login and language are set before the rebuild, so the second picture shows both.
    LogIn("Ana");
    ReliveData::lanuageValue = 1;
    Build();
    Show();
    // The bonus tip would otherwise cover the panel in the picture.
    Click(tip->buttonConfirm());
    Shoot("setting_en_loggedin");
    panel->transform()->Find("Content/Dropdown")->gameObject()->GetComponent<engine::ui::Dropdown>()->Show();
    Shoot("setting_en_dropdown");
}

}  // namespace
