/*
 * Drives the message box through the events its senders use and reads the result off the widgets:
 * which buttons are visible, what the texts and captions say, and how many entries GameMgr's
 * window list holds. ShowTip gives a two-button question, ShowDialog a single confirm button,
 * InitTipButtonText the captions, and CloseTip hides the box. The events fill the box but do not
 * activate it, so a test calls SetActive(true) itself wherever it needs an open box. Dispatcher
 * and language are static state, emptied by the fixture or put back by the test that changed them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "framework/StartScene.h"
#include "core/data/ReliveData.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using GameCore::EMessageType;

namespace {

class TipUITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the box is built, because clearing the dispatcher later could drop the
        // listeners the box itself adds.
        EventDispatcher::Cleanup();
        engine::Registry r;
        StartScene::Register(r);
        // Windows() reads its list from GameMgr::Instance(), so this object has to exist before
        // the first count.
        root = engine::World::Get().Instantiate("GameMgr");
        box = TipUI::Build();
        box->SetActive(true);  // the sender's part
        tip = box->GetComponent<TipUI>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        EventDispatcher::Cleanup();
    }
    // Looks at the button's own flag only; it says nothing about whether the box around it is
    // open.
    bool Visible(engine::ui::Button* b) const { return b->gameObject()->activeSelf(); }
    size_t Windows() const { return GameMgr::Instance()->WindowLists.size(); }
    // Invokes the handler directly, with no pointer and no visibility check, so a test can also
    // press a hidden button and see what is still bound to it.
    static void Click(engine::ui::Button* b) { b->onClick.Invoke(); }
    static std::string Caption(engine::ui::Button* b) { return b->GetComponentInChildren<engine::ui::Text>(true)->text(); }

    engine::GameObject* root = nullptr;
    engine::GameObject* box = nullptr;
    TipUI* tip = nullptr;
};

TEST_F(TipUITest, QuestionWithoutCallbacksClosesFromEitherButton) {
    for (int which = 0; which < 2; ++which) {
        // The click in the first pass closed the box, so the second pass has to open it again.
        box->SetActive(true);
        EventDispatcher::TriggerEvent(EMessageType::ShowTip, "标题", "正文", nullptr, nullptr);
        EXPECT_EQ(tip->textTitle()->text(), "标题");
        EXPECT_TRUE(Visible(tip->buttonPositive()) && Visible(tip->buttonNegative()));
        EXPECT_FALSE(Visible(tip->buttonConfirm()));
        // Still 1 in the second pass: a close that left its entry behind would give 2 here.
        EXPECT_EQ(Windows(), 1u);
        Click(which == 0 ? tip->buttonPositive() : tip->buttonNegative());
        EXPECT_FALSE(box->activeSelf());
        EXPECT_EQ(Windows(), 0u);
    }
}

TEST_F(TipUITest, GivenCallbackRunsOnceAndLeavesTheBoxOpen) {
    int yes = 0, no = 0;
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, "t", "c", [&] { ++yes; }, [&] { ++no; });
    Click(tip->buttonPositive());
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    // A click with a callback runs it and nothing more; closing is then up to the sender, through
    // CloseTip. Without a callback the click itself closes the box.
    EXPECT_TRUE(box->activeSelf());
    EventDispatcher::TriggerEvent(EMessageType::CloseTip);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(TipUITest, DialogReplacesQuestionAndOnlyTheLastActionRuns) {
    // Collects the actions in the order they run, so the final "2" rules out a replaced action
    // ("12", "2tip") as well as a double run ("22").
    std::string ran;
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, "t", "c", [&] { ran += "tip"; }, nullptr);
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, "d1", "c1", [&] { ran += "1"; });
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, "d2", "c2", [&] { ran += "2"; });
    EXPECT_FALSE(Visible(tip->buttonPositive()) || Visible(tip->buttonNegative()));
    EXPECT_TRUE(Visible(tip->buttonConfirm()));
    Click(tip->buttonConfirm());
    Click(tip->buttonPositive());  // hidden, and unbound by the dialog
    EXPECT_EQ(ran, "2");
    EXPECT_EQ(tip->textTitle()->text(), "d2");
}

TEST_F(TipUITest, ReopenedBoxShowsDefaultTextsButKeepsCaptions) {
    // One event sets three captions: the first string goes to both the positive and the confirm
    // button, the second to the negative one.
    EventDispatcher::TriggerEvent(EMessageType::InitTipButtonText, "好的", "算了");
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, "t", "c", nullptr, nullptr);
    EventDispatcher::TriggerEvent(EMessageType::CloseTip);
    // No ShowTip follows, so activation alone must have replaced "t" and "c" with the default
    // texts.
    box->SetActive(true);
    EXPECT_EQ(tip->textTitle()->text(), "提示");
    EXPECT_EQ(tip->textContent()->text(), "内容");
    EXPECT_EQ(Caption(tip->buttonPositive()), "好的");
    EXPECT_EQ(Caption(tip->buttonConfirm()), "好的");
    EXPECT_EQ(Caption(tip->buttonNegative()), "算了");
}

// The captions stayed "确认"/"取消" in English: nothing sent InitTipButtonText.
TEST_F(TipUITest, CaptionsFollowTheLanguageEachTimeTheBoxIsShown) {
    struct Case { int language; const char* yes; const char* no; };
    // Ordered so that the expected captions change in every pass, which a caption left over from
    // the pass before would fail. Language 2 has the same captions as English.
    for (Case c : {Case{1, "Confirm", "Cancel"}, Case{0, "确认", "取消"}, Case{2, "Confirm", "Cancel"}}) {
        SCOPED_TRACE(c.language);
        ReliveData::lanuageValue = c.language;
        box->SetActive(true);
        EventDispatcher::TriggerEvent(EMessageType::ShowTip, "t", "c", nullptr, nullptr);
        EXPECT_EQ(Caption(tip->buttonPositive()), c.yes);
        EXPECT_EQ(Caption(tip->buttonNegative()), c.no);
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, "t", "c", nullptr);
        EXPECT_EQ(Caption(tip->buttonConfirm()), c.yes);
        EventDispatcher::TriggerEvent(EMessageType::CloseTip);
    }
    // A sender's own captions win over the language.
    ReliveData::lanuageValue = 1;
    box->SetActive(true);
    EventDispatcher::TriggerEvent(EMessageType::InitTipButtonText, "Yes", "No");
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, "t", "c", nullptr, nullptr);
    EXPECT_EQ(Caption(tip->buttonPositive()), "Yes");
    // The value is static and would reach the next test. A failed EXPECT does not return, so this
    // line still runs after one.
    ReliveData::lanuageValue = 0;
}

TEST_F(TipUITest, HiddenBoxIsFilledButNotShownAndDestroyedBoxStopsListening) {
    box->SetActive(false);
    // The box listens even while inactive: the event fills in the title and leaves the activation
    // to the sender.
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, "d", "c", DelPositive{});
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(tip->textTitle()->text(), "d");
    engine::Destroy(box);
    Frames(1);
    for (auto id : {EMessageType::ShowTip, EMessageType::ShowDialog, EMessageType::CloseTip, EMessageType::InitTipButtonText})
        EXPECT_FALSE(EventDispatcher::Controller().ContainsEvent(id)) << GameCore::ToString(id);
}

TEST_F(TipUITest, MissingChildIsLoggedNotDereferenced) {
    auto* broken = engine::GameObject::Create("Broken");
    // A bare object without the Panel children. The failed lookups are logged as the component is
    // added, and the calls below must then cope with the missing widgets.
    auto* t = broken->AddComponent<TipUI>();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "GetComponentByPath not Find GameObject at Path: Panel/TextTitle"));
    // Called directly, since an event would also reach the complete box built by the fixture.
    EXPECT_NO_THROW(t->ShowTip("t", "c", nullptr, nullptr));
    EXPECT_NO_THROW(t->InitTipButtontext("a", "b"));
    EXPECT_NO_THROW(t->CloseTip());
}

TEST_F(TipUITest, CaptionsAreInTheLanguageOfTheBuild) {
    EXPECT_EQ(Caption(tip->buttonPositive()), "确认");
    EXPECT_EQ(Caption(tip->buttonNegative()), "取消");
    ReliveData::lanuageValue = 1;
    // The fixture's box was built under language 0 and this one under 1. Both exist at once, so
    // captions are read from each box without sending events.
    engine::GameObject* built = TipUI::Build();
    TipUI* english = built->GetComponent<TipUI>();
    built->SetActive(true);
    EXPECT_EQ(Caption(english->buttonPositive()), "Confirm");
    EXPECT_EQ(Caption(english->buttonConfirm()), "Confirm");
    EXPECT_EQ(Caption(english->buttonNegative()), "Cancel");
    ReliveData::lanuageValue = 0;
}

TEST(TipsInfoTest, DescIsOneOfTheTips) {
    EXPECT_EQ(TipsInfo::Tips().size(), 19u);
    // Checks membership only: 50 calls need not turn up each of the 19 tips.
    for (int i = 0; i < 50; ++i) {
        const std::string& d = TipsInfo::Desc();
        EXPECT_NE(std::find(TipsInfo::Tips().begin(), TipsInfo::Tips().end(), d), TipsInfo::Tips().end());
    }
}

}  // namespace
