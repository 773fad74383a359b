/*
 * Checks the language dropdown and the toast queue. A dropdown choice runs through
 * LanuageController into ReliveData::lanuageValue, the "Language" setting, the label and one
 * UpdateSettingUI event, which the fixture counts. The toast tests measure in frames, 60 to the
 * second, how queued messages follow each other. Settings and language outlive a test, so the
 * fixture works in a temporary folder and resets both before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "EngineFixture.h"
#include "core/messages/EventDispatcher.h"
#include "core/language/LanuageController.h"
#include "core/data/ReliveData.h"
#include "core/windows/Toast.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using GameCore::EMessageType;

namespace {

class LanguageDropdownTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventDispatcher::Cleanup();
        dir_ = tmp_.path;
        std::filesystem::create_directories(dir_);
        // Set before DeleteAll, so that the settings being cleared are those of the test's folder.
        engine::files::SetDataDir(dir_);
        engine::Prefs::DeleteAll();
        ReliveData::ResetForRun();
        // Added after Cleanup, which would remove it, and before Build, so that refreshes sent
        // while the controller starts are counted too.
        EventDispatcher::AddListener(EMessageType::UpdateSettingUI, this, [this] { ++refreshes; });
    }
    void TearDown() override {
        EngineTest::TearDown();
        EventDispatcher::Cleanup();
        ReliveData::ResetForRun();
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir_);
    }
    engine::ui::Dropdown* Build() {
        auto* canvas = engine::ui::CreateCanvas();
        auto* rt = engine::GameObject::CreateWith<engine::ui::RectTransform>("Language", canvas->transform());
        auto* dd = rt->gameObject()->AddComponent<engine::ui::Dropdown>();
        // The option's index is the language value and its text is what gets stored: index 1 gives
        // lanuageValue 1 and "English".
        dd->AddOptions({"中文", "English", "Tiếng Việt"});
        label = engine::GameObject::CreateWith<engine::ui::RectTransform>("TextLanguage", rt)
                    ->gameObject()
                    ->AddComponent<engine::ui::Text>();
        // Added last, so that the options and the TextLanguage child are already in place when the
        // controller starts.
        rt->gameObject()->AddComponent<LanuageController>();
        return dd;
    }
    int refreshes = 0;
    engine::ui::Text* label = nullptr;
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
};

TEST_F(LanguageDropdownTest, ChoosingEnglishStoresItAndRefreshesOnce) {
    auto* dd = Build();
    Frames(1);
    // Language 0 matches the dropdown's first option, so starting up changes nothing and sends no
    // refresh.
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(label->text(), "中文");
    dd->setValue(1);
    EXPECT_EQ(ReliveData::lanuageValue, 1);
    EXPECT_EQ(engine::Prefs::GetString("Language"), "English");
    EXPECT_EQ(label->text(), "English");
    EXPECT_EQ(refreshes, 1);
}

// Vietnamese used to store the previous language again, so the choice was gone after a restart.
TEST_F(LanguageDropdownTest, ChoosingVietnameseStoresIt) {
    auto* dd = Build();
    Frames(1);
    dd->setValue(2);
    EXPECT_EQ(ReliveData::lanuageValue, 2);
    EXPECT_EQ(engine::Prefs::GetString("Language"), "Tiếng Việt");
    EXPECT_EQ(label->text(), "Tiếng Việt");
}

TEST_F(LanguageDropdownTest, StartingInEnglishSetsTheDropdownAndStoresAgain) {
    // Has to be set before Build. It differs from the dropdown's initial 0, so the start itself
    // moves the dropdown and goes the way of a choice, with one store and one refresh. SetUp
    // emptied the settings, so "English" can only have been written during this start.
    ReliveData::lanuageValue = 1;
    auto* dd = Build();
    Frames(1);
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(engine::Prefs::GetString("Language"), "English");
    EXPECT_EQ(refreshes, 1);
}

class ToastTest : public testing_support::EngineTest {};

TEST_F(ToastTest, MessagesShowOneAfterAnotherForTheirTimePlusTheHide) {
    auto* canvas = engine::ui::CreateCanvas();
    Toast* toast = Toast::Build(canvas->transform())->GetComponent<Toast>();
    ASSERT_EQ(Toast::instance(), toast);
    auto* bg = toast->backgroundTransform->gameObject();
    EXPECT_FALSE(bg->activeSelf());
    toast->ShowMessage("one", 1.0f);
    toast->ShowMessage("two", 0.5f);
    toast->ShowMessage("three", 0.5f);
    auto text = [&] { return toast->messageTransform->gameObject()->GetComponent<engine::ui::Text>()->text(); };
    EXPECT_EQ(text(), "one");
    // The message on screen is not counted: three were sent, one shows, two wait.
    EXPECT_EQ(toast->queued(), 2u);
    EXPECT_TRUE(toast->showFlag());
    // one: 1 s shown + 1 s hiding, then two.
    EXPECT_EQ(FramesUntil([&] { return !toast->showFlag(); }), 60);
    // Each count starts where the one before ended. showFlag drops when hiding begins, and the
    // next text appears only after the full second of hiding.
    EXPECT_EQ(FramesUntil([&] { return text() == "two"; }), 60);
    EXPECT_TRUE(bg->activeSelf());
    // 0.5 s shown and 1 s hiding make 30 + 60 = 90 frames.
    EXPECT_EQ(FramesUntil([&] { return text() == "three"; }), 90);
    // isShowing, unlike showFlag, stays true between messages and drops once the last one has
    // hidden; the background goes with it.
    EXPECT_EQ(FramesUntil([&] { return !toast->isShowing(); }), 90);
    EXPECT_FALSE(bg->activeSelf());
}

}  // namespace
