// The hall at creation: language, start-up variants, panels, coin label and its listeners.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBackend.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/screen/HallArt.h"
#include "hall/screen/HallText.h"

using namespace testing_support;
using GameCore::EMessageType;
using MiniGamesHall::UIHall;

namespace {
std::string TextOf(const std::string& path) {
    engine::Transform* t = UIHall::instance->transform()->Find(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<none>";
}
}  // namespace

TEST_F(HallTest, LanguageAtCreationFollowsTheStoredChoice) {
    struct Case { const char* stored; int before; const char* kept; int value; const char* label; bool warned; };
    // Each row gives the stored choice, the language value before, then the expected stored text,
    // value, button label and warning. With nothing stored, 中文 is written and the value goes from
    // 1 to 0. A nullptr label means that the label is not checked.
    const Case cases[] = {
        {nullptr, 1, "中文", 0, "方块跳跃", false},
        {"中文", 1, "中文", 0, "方块跳跃", false},
        {"English", 0, "English", 1, "Block Hopper", false},
        // Neither value nor language changes, with a warning (it used to say nothing).
        {"Vietnamese", 1, "Vietnamese", 1, nullptr, true},
        {"x", 0, "x", 0, "方块跳跃", true},
        {"Tiếng Việt", 0, "Tiếng Việt", 2, nullptr, false},  // what the settings store for Vietnamese
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Each row needs a clean start, or the choice stored by the row before would decide the
        // language.
        Clean();
        if (c.stored) engine::Prefs::SetString("Language", c.stored);
        // In the rows with a known language this differs from the expected value, so the hall must
        // have set it. In the two unknown ones it is equal, so it must have been left alone.
        ReliveData::lanuageValue = c.before;
        // Drops earlier messages, so a warning found below comes from this creation of the hall.
        logs.clear();
        EnterHall();
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "\"Language\""), c.warned);
        EXPECT_EQ(engine::Prefs::GetString("Language"), c.kept);
        EXPECT_EQ(ReliveData::languageStr, c.kept);
        EXPECT_EQ(ReliveData::lanuageValue, c.value);
        if (c.label) {
            EXPECT_EQ(TextOf("Scroll View/Viewport/Content/ButtonJump/Text"), c.label);
        }
    }
}

TEST_F(HallTest, DropdownSwitchesTheLanguageByLookupOnly) {
    UIHall* hall = EnterHall();
    ASSERT_TRUE(hall->_dpList);
    hall->OnDropDownListValChanged(1);
    EXPECT_EQ(engine::l10n::CurrentLanguageCode(), "en-US");
    EXPECT_EQ(TextOf("Scroll View/Viewport/Content/ButtonKnife/Text"), "Knife Wheel");
    // Setting the dropdown's value must reach the same handler by itself, without the direct call
    // used above.
    hall->_dpList->setValue(2);  // a player's pick goes the same way
    EXPECT_EQ(engine::l10n::CurrentLanguageCode(), "vi-VN");
    EXPECT_EQ(TextOf("Scroll View/Viewport/Content/ButtonJump/Text"), "Nhảy Khối");
    hall->OnDropDownListValChanged(7);
    // An unknown index must be looked up without being inserted; a plain operator[] on a map would
    // leave four entries here.
    EXPECT_EQ(hall->_dicIndexLang.size(), 3u);
    EXPECT_EQ(engine::l10n::CurrentLanguageCode(), "vi-VN");
    // The warning names the index that was refused.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "7"));
}

TEST_F(HallTest, StartUpVariantsShowTheirGroups) {
    struct Case {
        // The start-up type and IsFirstPanel are the inputs; the flags after them tell which
        // groups must be visible.
        E_StartUpType type;
        bool firstFlag;
        bool jumpHall, vintrel, vorrigan, image, first, sign, secondList;
    };
    // No stored sign-in date: a new day, so the sign-in opens by itself except for Addit.
    const Case cases[] = {
        {E_StartUpType::Addit, false, true, false, false, false, false, false, false},
        {E_StartUpType::Vintrel, false, false, true, false, false, false, true, false},
        {E_StartUpType::Vorrigan, false, false, false, true, false, false, true, false},
        {E_StartUpType::VorriganEvaluating, false, false, false, true, false, false, true, false},
        {E_StartUpType::VorriganMore, false, false, false, true, false, false, true, false},
        {E_StartUpType::FirstUI, true, false, false, false, false, false, true, false},
        {E_StartUpType::SecondUI, false, false, false, false, true, false, true, true},
        {E_StartUpType::None, true, false, false, false, false, true, true, false},
        {E_StartUpType::Max, false, false, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Names the start-up type in a failure, as all rows share the same checks.
        SCOPED_TRACE(ToString(c.type));
        Clean();
        // The flag is static and outlives a hall, so each row sets it before entering. FirstUI and
        // None both have it set, yet only None shows the first panel.
        UIHall::IsFirstPanel = c.firstFlag;
        EnterHall(c.type);
        EXPECT_EQ(Shown("JumpHall"), c.jumpHall);
        EXPECT_EQ(Shown("Vintrel"), c.vintrel);
        EXPECT_EQ(Shown("Vorrigan"), c.vorrigan);
        EXPECT_EQ(Shown("Image"), c.image);
        EXPECT_EQ(Shown("FirstPanel"), c.first);
        EXPECT_EQ(UIHall::signUI->activeSelf(), c.sign);
        EXPECT_EQ(Shown("JumpAndJump"), c.secondList);
        // The settings stay closed in every variant.
        EXPECT_FALSE(Shown("SettingUI"));
    }
}

TEST_F(HallTest, SignInWaitsForANewDayAndTheFirstPanelCloses) {
    // A sign-in stored as of now is not due again today, so the panel must not open by itself.
    engine::Prefs::SetString("DateTime", DateInfo::NowText());
    UIHall::IsFirstPanel = true;
    EnterHall(E_StartUpType::None);
    EXPECT_FALSE(UIHall::signUI->activeSelf());
    Click("ButtonClaim");
    // The button opens the sign-in even though today's is already done.
    EXPECT_TRUE(UIHall::signUI->activeSelf());
    Click("ButtonSetting");
    EXPECT_TRUE(Shown("SettingUI"));
    // Neither the sign-in nor the settings close the first panel. The assertion makes sure there
    // is something left for the next click to close.
    ASSERT_TRUE(Shown("FirstPanel"));
    Click("FirstPanel/MoreBtn");
    EXPECT_FALSE(Shown("FirstPanel"));
    // The static flag is cleared along with the panel, so closing it is remembered beyond this
    // hall.
    EXPECT_FALSE(UIHall::IsFirstPanel);
}

TEST_F(HallTest, CoinLabelLocksAndTipLayerAnswerTheBus) {
    // Stored before the hall is entered, because the label's first text comes from the balance
    // read at that time.
    engine::Prefs::SetInt("Coin", 345);
    EnterHall();
    EXPECT_EQ(TextOf("CoinGroup/TextCoin"), "345");
    CoinSystem::instance()->AddCoin(5);
    EXPECT_EQ(TextOf("CoinGroup/TextCoin"), "345");  // the label waits for InitCoin
    // The message is what makes the label read the balance again: 345 + 5 = 350.
    EventDispatcher::TriggerEvent(EMessageType::InitCoin);
    EXPECT_EQ(TextOf("CoinGroup/TextCoin"), "350");
    // Every lock overlay is off, also for the games the coin system reports locked.
    for (const auto* g : MiniGamesHall::GameCatalogue::Get().Grid())
        EXPECT_FALSE(Shown("Scroll View/Viewport/Content/" + g->card.gridButton + "/ImageLock")) << g->card.gridButton;

    EXPECT_FALSE(UIHall::tipUI->activeSelf());
    EventDispatcher::TriggerEvent(EMessageType::TipSetactive);
    EXPECT_TRUE(UIHall::tipUI->activeSelf());
    // Showing the tip layer also puts it at the end of the window list.
    EXPECT_EQ(GameMgr::Instance()->WindowLists.back().get(), UIHall::tipUI.get());
}

TEST_F(HallTest, ListenersAddedAtCreationAreGoneWithTheHall) {
    // Counts the listeners of one message across the whole dispatcher, whoever added them.
    auto count = [](EMessageType id) { return EventDispatcher::Controller().ListenerCount(id); };
    EnterHall();
    EXPECT_EQ(count(EMessageType::TipSetactive), 1u);
    // Other components may listen to these two messages as well, so only a lower bound is checked;
    // the tip message has exactly one listener.
    EXPECT_GE(count(EMessageType::InitCoin), 1u);
    EXPECT_GE(count(EMessageType::UnLockedGame), 1u);
    EnterHall();  // a second visit replaces the first hall
    // A count of 2 would mean that the first hall's listener survived it and would act on
    // destroyed objects.
    EXPECT_EQ(count(EMessageType::TipSetactive), 1u);
    RegisterGameScenes({"Tower"});
    world().LoadScene("Tower");
    // Outside the hall nobody may be left listening, so these counts are exactly zero, unlike the
    // lower bounds above.
    EXPECT_EQ(count(EMessageType::TipSetactive), 0u);
    EXPECT_EQ(count(EMessageType::InitCoin), 0u);
    EXPECT_EQ(count(EMessageType::UnLockedGame), 0u);
    EventDispatcher::TriggerEvent(EMessageType::TipSetactive);  // reaches nothing, breaks nothing
    // The instance handle turns empty when the hall is destroyed, so code can test it before use.
    EXPECT_FALSE(UIHall::instance);
}

TEST_F(HallTest, BuyingALockedGameReportsSuccessOnlyWhenPaid) {
    // The hall's check says yes for all nine games; only an id outside them reaches the buy
    // step. Its price row is missing, so nothing can be paid, and the confirmation must say so.
    engine::Prefs::SetInt("GameId", 8);
    EnterHall();
    std::vector<std::string> dialogs;
    std::vector<int> unlocked;
    DelPositive confirm;
    EventDispatcher::AddListener<std::string, std::string, DelPositive>(
        EMessageType::ShowDialog, this, [&](std::string, std::string text, DelPositive) { dialogs.push_back(text); });
    // Keeps the yes callback instead of calling it, so the test can check the state between
    // question and answer.
    EventDispatcher::AddListener<std::string, std::string, DelPositive, DelNegative>(
        EMessageType::ShowTip, this, [&](std::string, std::string, DelPositive yes, DelNegative) { confirm = yes; });
    EventDispatcher::AddListener<EGameId>(EMessageType::UnLockedGame, this,
                                          [&](EGameId id) { unlocked.push_back(static_cast<int>(id)); });
    // Nine games numbered from 0 end at 8, so 9 is the first id outside them.
    const auto beyond = static_cast<EGameId>(9);
    UIHall::instance->UnlockGame(beyond, "jump");
    // Stops the test here if no question was asked, as there would be no callback to call.
    ASSERT_TRUE(confirm);
    // Asking alone must not launch the game.
    EXPECT_EQ(world().activeSceneName(), "Hall");
    confirm();
    // With no price row the text names a price of 0, yet the purchase still counts as unpaid.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"金币不足,需要0金币才能解锁"}));
    // The unlock message goes out only after a payment, so listeners must have heard nothing.
    EXPECT_TRUE(unlocked.empty());
}

// Every game card's title is drawn on one line inside its card in each of the hall's languages
// (the long ones shrink to fit).
// With the hall in Vietnamese the panels' own captions (sign-in, settings, coin tasks) stayed in
// English: each now has its Vietnamese words, shown whole in its box. (The message table's texts
// have no Vietnamese and stay English.)
TEST_F(HallTest, EveryPanelCaptionHasItsVietnameseWordsAndFitsItsBox) {
    engine::Prefs::SetString("Language", "Tiếng Việt");
    UIHall* hall = EnterHall();
    int captions = 0;
    // The argument true takes in inactive objects too, which matters because the settings panel,
    // for one, is closed when the hall opens.
    for (auto* label : hall->gameObject()->GetComponentsInChildren<MiniGamesHall::HallLabel>(true)) {
        // Labels with a key are passed over; this test is about those that carry their own words.
        if (!label->key.empty()) continue;
        SCOPED_TRACE(label->words.en);
        auto* text = label->gameObject()->GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        // Writes the words for the current language into the text first, so the comparison does
        // not depend on whether the panel has been shown yet.
        label->Refresh();
        EXPECT_FALSE(label->words.vi.empty()) << "no Vietnamese words";
        // 2 is the language value of Vietnamese, the same as the index in the dropdown.
        EXPECT_EQ(text->text(), label->words.In(2));
        auto* rt = text->rectTransform();
        engine::text::TextStyle style = engine::ui::StyleOf(*text, {rt->rect().width, rt->rect().height});
        // With truncation on, the measured text could be cut to the box and would seem to fit.
        // Turned off, the height is what the whole caption needs.
        style.truncate = false;
        const engine::text::Layout drawn = text->Measured(style);
        // One unit of slack keeps rounding in the measurement from failing a caption that fits
        // exactly.
        EXPECT_LE(drawn.preferredHeight, rt->rect().height + 1) << text->text();
        ++captions;
    }
    // Guards against a pass with nothing checked, should the search find few labels or none.
    EXPECT_GE(captions, 15);
}

TEST_F(HallTest, CardTitlesFitTheirCardsInEveryLanguage) {
    for (const char* lang : {"中文", "English", "Tiếng Việt"}) {
        SCOPED_TRACE(lang);
        // Removes what the previous language stored, so each round enters the hall with only its
        // own choice.
        Clean();
        engine::Prefs::SetString("Language", lang);
        UIHall* hall = EnterHall();
        engine::Transform* content = hall->transform()->Find("Scroll View/Viewport/Content");
        ASSERT_TRUE(content);
        int cards = 0;
        for (const MiniGamesHall::GameEntry* g : MiniGamesHall::GameCatalogue::Get().Grid()) {
            engine::Transform* t = content->Find(g->card.gridButton + "/Text");
            ASSERT_TRUE(t) << g->card.gridButton;
            auto* text = t->gameObject()->GetComponent<engine::ui::Text>();
            auto* rt = text->rectTransform();
            const float width = rt->rect().width;
            // The style is taken with the real box first, so its size is the one shrunk to fit the
            // card. Only then are the limits lifted; in the other order there would be nothing to
            // shrink against.
            engine::text::TextStyle style = engine::ui::StyleOf(*text, {width, rt->rect().height});
            // No width, wrapping or truncation: the measured width is that of the whole title on
            // one line, which a wrapped or cut title would hide.
            style.width = 0;
            style.wrap = false;
            style.truncate = false;
            const float drawn = text->Measured(style).preferredWidth;
            EXPECT_LE(drawn, width) << text->text();
            // Shrinking must stop at the text's smallest allowed size, so a title cannot pass by
            // becoming unreadably small.
            EXPECT_GE(style.size, text->minFontSize) << text->text();
            ++cards;
        }
        // An empty or shortened grid would make the loop pass too easily, so at least nine cards
        // must have been measured.
        EXPECT_GE(cards, 9);
    }
}
