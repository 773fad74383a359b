// The play controller and the level select: progress on completion, skips, the win dialog's
// next level and its gates, the hint, the level buttons, the gate dialog, worlds and the gift;
// and the dialog stack the scenes share.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "PuzzleFixture.h"
#include "core/language/LanguageDefine.h"
#include "core/windows/TipUI.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/CurrencyController.h"
#include "games/puzzle_ball/SelectLevelControler.h"

namespace {

using namespace puzzle_test;
using Store = engine::Prefs;

Level Drop(LevelMode mode = LevelMode::Star) {
    return Grid(mode, {"F    NLR* .  ",
                       "NUD* NLR* NUR",
                       "SR   .    GL "},
                {{0, 0}, {1, 0}, {2, 0}}, mode == LevelMode::Classic ? 1 : 0);
}

class PuzzleFlow : public PuzzleTest {
protected:
    DialogController* Dialogs() const { return DialogController::instance.get(); }
    // Opens the level select; the list has scrolled at the end of its first frame.
    void OpenSelect() {
        ASSERT_TRUE(world().LoadScene("PuzzleBall_SelectLevel"));
        Frames(2);
        sc = SelectLevelControler::instance.get();
        ASSERT_NE(sc, nullptr);
    }
    LevelButton* Button(int index) const {
        return sc->scrollContent->GetChild(index)->gameObject()->GetComponent<LevelButton>();
    }
    TipUI* Box() const { return sc->tipUI->GetComponent<TipUI>(); }
    UnlockLevelUI* Gate() const { return sc->unlockLevelUI->gameObject()->GetComponent<UnlockLevelUI>(); }
    std::string Loaded() { return world().activeSceneName(); }
    SelectLevelControler* sc = nullptr;
};

TEST_F(PuzzleFlow, SolvingTheFrontierMovesItAndTheContinuePointOn) {
    const struct {
        int world, level, frontier;  // before
        int frontierAfter;
        bool nextWorld;
        int continueWorld, continueLevel;
    } cases[] = {
        {0, 4, 4, 5, false, 0, 5},     // the frontier
        {1, 2, 9, 9, false, 1, 3},     // an earlier level moves only the continue point
        {2, 59, 59, 60, true, 3, 0},   // the last level opens the next world
        {3, 59, 59, 60, true, 3, 59},  // the last world's: no world after it, the point stays
        {1, 59, 30, 30, false, 2, 0},  // a last level solved before the frontier opens nothing
    };
    for (const auto& c : cases) {
        Store::DeleteAll();
        Prefs::SetUnlockedLevel(LevelMode::Star, c.world, c.frontier);
        Play(Drop(), c.world, c.level);
        EXPECT_EQ(Prefs::continuePlayWorld(), c.world);  // the level being played
        EXPECT_EQ(Prefs::continuePlayLevel(), c.level);
        mc->OnComplete();
        EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Star, c.world), c.frontierAfter) << c.world << "/" << c.level;
        EXPECT_EQ(Store::GetInt(Prefs::UnlockWorldKey(LevelMode::Star, c.world + 1), 0), c.nextWorld ? 1 : 0);
        EXPECT_EQ(Prefs::continuePlayMode(), LevelMode::Star);
        EXPECT_EQ(Prefs::continuePlayWorld(), c.continueWorld);
        EXPECT_EQ(Prefs::continuePlayLevel(), c.continueLevel);
    }
}

TEST_F(PuzzleFlow, SkippingTheFrontierTakesAVideoAnEarlierLevelNoneAndASolvedLevelNothing) {
    // No host: a video is granted at once.
    Play(Drop(), 0, 0);
    mc->SkipLevel();
    ASSERT_TRUE(Dialogs()->IsDialogShowing(DialogType::SkipLevel));
    EXPECT_FALSE(mc->isComplete);
    auto* skip = dynamic_cast<SkipLevelDialog*>(Dialogs()->current.get());
    ASSERT_NE(skip, nullptr);
    Frames(20);
    skip->OnYes();
    EXPECT_TRUE(mc->isComplete);
    EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Star, 0), 1);
    ASSERT_GT(FramesUntil([&] { return Dialogs()->IsDialogShowing(DialogType::Win); }, 120), 0);
    // Once the level is complete there is nothing to skip.
    mc->SkipLevel();
    EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Star, 0), 1);
    EXPECT_EQ(Prefs::continuePlayLevel(), 1);

    // An earlier level: complete at once, the win dialog half a second later with the stored stars.
    Store::DeleteAll();
    Prefs::SetUnlockedLevel(LevelMode::Star, 0, 5);
    Store::SetInt(Prefs::NumStarKey(LevelMode::Star, 0, 2), 2);
    Play(Drop(), 0, 2);
    mc->SkipLevel();
    EXPECT_TRUE(mc->isComplete);
    EXPECT_FALSE(Dialogs()->IsDialogShowing());
    EXPECT_EQ(FramesUntil([&] { return Dialogs()->IsDialogShowing(DialogType::Win); }, 120), 30);
    EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Star, 0), 5);
    EXPECT_EQ(Prefs::GetNumStar(0, 2), 2);
    Frames(120);
    auto* win = dynamic_cast<WinDialog*>(Dialogs()->current.get());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->levelName->text(), "level 3");
    EXPECT_TRUE(win->stars[0]->activeSelf() && win->stars[1]->activeSelf());
    EXPECT_FALSE(win->stars[2]->activeSelf());
}

TEST_F(PuzzleFlow, NextGoesToTheLevelSelectAtAClosedGateAndOnOtherwise) {
    const struct {
        int level, mark;
        const char* scene;
        int markAfter;
    } cases[] = {
        {8, 1, "PuzzleBall_Main", 9},          // no gate: the mark follows
        {9, 9, "PuzzleBall_SelectLevel", 9},   // level 10 is a gate
        {9, 10, "PuzzleBall_Main", 10},        // an open gate
        {19, 30, "PuzzleBall_Main", 30},       // the mark never goes back
        {59, 59, "PuzzleBall_SelectLevel", 59},
    };
    for (const auto& c : cases) {
        Store::DeleteAll();
        Prefs::setGateMark(c.mark);
        Play(Drop(), 1, c.level);
        mc->OnComplete();
        Dialogs()->ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
        auto* win = dynamic_cast<WinDialog*>(Dialogs()->current.get());
        ASSERT_NE(win, nullptr);
        Frames(2);
        win->OnNextClick();
        Frames(40);
        EXPECT_EQ(Loaded(), c.scene) << c.level;
        EXPECT_EQ(Prefs::gateMark(), c.markAfter) << c.level;
        if (c.level < 59) {
            EXPECT_EQ(Prefs::currentLevel(), c.level + 1);
        }
    }
}

TEST_F(PuzzleFlow, TheHintComesAfterAVideoCellByCellAndADragHidesIt) {
    Play(Drop());
    board->ShowHint();
    ASSERT_TRUE(board->GetHintUI->activeSelf());
    auto* button = board->GetHintUI->GetComponentInChildren<PuzzleBall_ButtonGetHint>();
    ASSERT_NE(button, nullptr);
    button->ButtonGetHint_OnClick();  // no host: granted at once
    EXPECT_TRUE(board->hintBeginShowing);
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < board->hintRegion->childCount(); ++i) n += board->hintRegion->GetChild(i)->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 1);
    Frames(5);
    EXPECT_EQ(shown(), 1);
    Frames(1);  // 0.1 s after the first
    EXPECT_EQ(shown(), 2);
    // A drag during the reveal does not stop it.
    Tile* spare = At(2, 1);
    engine::ui::PointerEventData e;
    spare->OnBeginDrag(e);
    spare->OnEndDrag(e);
    Frames(14);
    EXPECT_TRUE(board->hintShowing);
    EXPECT_FALSE(board->hintBeginShowing);
    EXPECT_FALSE(board->GetHintUI->activeSelf());
    EXPECT_EQ(shown(), 3);
    // Once fully shown, a drag hides it; so does the hint button.
    spare->OnBeginDrag(e);
    spare->OnEndDrag(e);
    EXPECT_FALSE(board->hintShowing);
    EXPECT_EQ(shown(), 0);
}

TEST_F(PuzzleFlow, APaidHintComesWholeWhenThePanelIsClosedDuringItsReveal) {
    ASSERT_TRUE(engine::trace::Open((dir.path / "trace.jsonl").string()));
    Play(Drop());
    board->ShowHint();
    auto* button = board->GetHintUI->GetComponentInChildren<PuzzleBall_ButtonGetHint>();
    button->buttonGetHint->onClick.Invoke();  // no host: granted at once
    Frames(7);  // two cells of three shown, then the panel's close button
    board->GetHintUI->transform()->Find("Card/ButtonClose")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_FALSE(board->GetHintUI->activeSelf());
    Frames(14);
    EXPECT_TRUE(board->hintShowing);
    EXPECT_FALSE(board->hintBeginShowing);
    for (int i = 0; i < board->hintRegion->childCount(); ++i)
        EXPECT_TRUE(board->hintRegion->GetChild(i)->gameObject()->activeSelf()) << i;
    engine::trace::Close();
    std::ifstream in(dir.path / "trace.jsonl");
    int shownEvents = 0;
    for (std::string line; std::getline(in, line);) shownEvents += line.find("\"puzzle_hint_shown\"") != std::string::npos;
    EXPECT_EQ(shownEvents, 1);
    // The hint button works again: it hides the shown hint, then offers the next one.
    board->ShowHint();
    EXPECT_FALSE(board->hintShowing);
    board->ShowHint();
    EXPECT_TRUE(board->GetHintUI->activeSelf());
}

TEST_F(PuzzleFlow, TheHintSpinnerGivesUpAfterTheVideoWaitLimit) {
    Play(Drop());
    board->ShowHint();
    auto* button = board->GetHintUI->GetComponentInChildren<PuzzleBall_ButtonGetHint>();
    button->imageLoading->gameObject()->SetActive(true);  // a video asked for, none coming
    Frames(static_cast<int>(ReliveData::loadAdLimitTime * 60) - 2);
    EXPECT_TRUE(button->imageLoading->gameObject()->activeSelf());
    Frames(4);
    EXPECT_FALSE(button->imageLoading->gameObject()->activeSelf());
    EXPECT_EQ(button->textContent->text(), LanguageDefine::Get(LanguageKey::GetHint));
    EXPECT_FALSE(button->buttonGetHint->interactable());
    // Shown again, the panel offers the video again.
    board->GetHintUI->SetActive(false);
    board->ShowHint();
    EXPECT_TRUE(button->buttonGetHint->interactable());
}

TEST_F(PuzzleFlow, AFirstVisitOpensStarModeOnLevelOneWithEveryOtherLevelLocked) {
    OpenSelect();
    EXPECT_EQ(Prefs::currentMode(), LevelMode::Star);
    EXPECT_EQ(Button(0)->look(), LevelButton::Look::Current);
    EXPECT_EQ(Button(0)->levelName->text(), "1");
    EXPECT_TRUE(Button(0)->starsBack->activeSelf());
    EXPECT_FALSE(Button(0)->stars->activeSelf());
    for (int i : {1, 59, 60, 239}) EXPECT_EQ(Button(i)->look(), LevelButton::Look::Locked) << i;
    EXPECT_FALSE(Button(1)->button->interactable());
    EXPECT_EQ(sc->scrollContent->anchoredPosition().y, 0);  // the first row at the top
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
}

TEST_F(PuzzleFlow, TheListScrollsToTheFrontierOfTheContinueWorld) {
    Prefs::setContinuePlayMode(LevelMode::Star);
    Prefs::setContinuePlayWorld(2);
    Prefs::SetUnlockedLevel(LevelMode::Star, 0, 60);
    Prefs::SetUnlockedLevel(LevelMode::Star, 2, 0);
    Prefs::UnlockWorld(LevelMode::Star, 1);
    Prefs::UnlockWorld(LevelMode::Star, 2);
    Store::SetInt(Prefs::NumStarKey(LevelMode::Star, 0, 3), 2);
    OpenSelect();
    auto* b = Button(120);
    EXPECT_EQ(b->look(), LevelButton::Look::Current);
    // Button 121 in the middle of the viewport.
    const float y = b->transform()->position().y, mid = sc->scrollRect->WorldCenter().y;
    EXPECT_NEAR(y, mid, 1);
    EXPECT_EQ(Button(3)->look(), LevelButton::Look::Passed);
    EXPECT_TRUE(Button(3)->star2->activeSelf());
    EXPECT_FALSE(Button(3)->star3->activeSelf());
    EXPECT_EQ(Button(61)->look(), LevelButton::Look::Locked);  // world 1's frontier is 0
}

TEST_F(PuzzleFlow, OnlyTheButtonsNearTheViewStayActiveAsTheListScrolls) {
    OpenSelect();
    auto active = [&](int i) { return sc->scrollContent->GetChild(i)->gameObject()->activeSelf(); };
    EXPECT_TRUE(active(0));
    EXPECT_TRUE(active(24));
    EXPECT_FALSE(active(100));
    EXPECT_FALSE(active(239));
    EXPECT_EQ(Button(100)->look(), LevelButton::Look::Locked);  // it took its look on the first frame
    auto p = sc->scrollContent->anchoredPosition();
    sc->scrollContent->setAnchoredPosition({p.x, -Button(100)->transform()->localPosition().y - 400});
    Frames(1);
    EXPECT_TRUE(active(100));
    EXPECT_FALSE(active(0));
}

TEST_F(PuzzleFlow, TenthLevelsWaitBehindAGateThatCoinsOrAVideoOpen) {
    OpenSelect();
    CoinEntity::Instance().coin = 25;
    // Level 10 (the eleventh) above the mark: the gate, its price 20 = reliveCoin x 1.
    Button(10)->OnClick();
    EXPECT_TRUE(sc->unlockLevelUI->gameObject()->activeSelf());
    EXPECT_EQ(Loaded(), "PuzzleBall_SelectLevel");
    EXPECT_EQ(Gate()->textContent->text(), LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnLockLevel), {"11", "20(25)"}));
    EXPECT_EQ(Gate()->textCoinContent->text(), LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnlockGame), {"20"}));
    EXPECT_EQ(Gate()->textCoins->text(), "25");
    EXPECT_EQ(GatePrice(50), 100);
    // Coins: paid and stored at once, the mark at 10, then the level.
    Gate()->ButtonCoinUnlock_OnClick();
    EXPECT_EQ(CoinEntity::Instance().coin, 5);
    EXPECT_EQ(Store::GetInt("Coin"), 5);
    EXPECT_EQ(Prefs::gateMark(), 10);
    EXPECT_TRUE(sc->tipUI->activeSelf());
    EXPECT_EQ(Box()->textContent()->text(), LanguageDefine::Get(LanguageKey::UnlockSuccess));
    Box()->buttonConfirm()->onClick.Invoke();
    Frames(40);
    EXPECT_EQ(Loaded(), "PuzzleBall_Main");

    // Short of coins: nothing changes, the lack of coins is told.
    OpenSelect();
    Button(20)->OnClick();
    Gate()->ButtonCoinUnlock_OnClick();
    EXPECT_EQ(CoinEntity::Instance().coin, 5);
    EXPECT_EQ(Prefs::gateMark(), 10);
    EXPECT_EQ(Box()->textContent()->text(), LanguageDefine::Get(LanguageKey::LackCoin));
    // A video opens it (granted at once without a host); every world passes up to 20 then.
    Box()->CloseTip();
    Button(20)->OnClick();
    Gate()->ButtonVideoUnlock_OnClick();
    EXPECT_EQ(Prefs::gateMark(), 20);
    EXPECT_FALSE(sc->unlockLevelUI->gameObject()->activeSelf());
    EXPECT_EQ(Box()->textContent()->text(), LanguageDefine::Get(LanguageKey::UnlockSuccess));
    Button(80)->OnClick();  // world 1, level 20: no gate dialog, the level at once
    EXPECT_EQ(Loaded(), "PuzzleBall_Main");
    EXPECT_EQ(Prefs::currentWorld(), 1);
    EXPECT_EQ(Prefs::currentLevel(), 20);
}

TEST_F(PuzzleFlow, ALevelAboveTheMarkThatIsNoGateMovesTheMarkAndOpens) {
    OpenSelect();
    Button(9)->OnClick();
    EXPECT_EQ(Prefs::gateMark(), 9);
    EXPECT_EQ(Loaded(), "PuzzleBall_Main");
    EXPECT_EQ(Prefs::currentLevel(), 9);
}

TEST_F(PuzzleFlow, TheGiftGivesFiveToTenGemsThenWaitsEightHours) {
    int64_t now = 132539328000000000;
    engine::datetime::SetClockForTests([&now] { return now; });
    std::set<int> amounts;
    OpenSelect();
    for (int round = 0; round < 40; ++round) {
        Prefs::setNextGiftTime(now);
        const int before = CurrencyController::GetBalance();
        sc->OnGiftClick();
        const int got = CurrencyController::GetBalance() - before;
        EXPECT_GE(got, 5);
        EXPECT_LE(got, 10);
        amounts.insert(got);
        EXPECT_EQ(Prefs::nextGiftTime(), now + 480 * engine::datetime::kTicksPerMinute);
    }
    EXPECT_EQ(amounts.size(), 6u);
    const int balance = CurrencyController::GetBalance();
    sc->OnGiftClick();
    EXPECT_EQ(CurrencyController::GetBalance(), balance);
    sc->UpdateGiftButton();
    EXPECT_EQ(sc->giftText->text(), "08:00:00");
    EXPECT_FALSE(sc->giftButton->interactable());
    // Ready at the time itself, not half a second before it.
    now += 480 * engine::datetime::kTicksPerMinute - engine::datetime::kTicksPerSecond / 2;
    EXPECT_FALSE(SelectLevelControler::GiftAvalible());
    now += engine::datetime::kTicksPerSecond / 2;
    EXPECT_TRUE(SelectLevelControler::GiftAvalible());
}

TEST_F(PuzzleFlow, WorldsOpenOnlyByTheirPredecessorsLastLevel) {
    Prefs::UnlockWorld(LevelMode::Star, 1);
    Prefs::SetUnlockedLevel(LevelMode::Star, 1, 12);
    OpenSelect();
    auto world = [&](int w) {
        return sc->scrollContent->parent()->parent()->parent()->Find("Worlds")->GetChild(w)->gameObject()->GetComponent<WorldItem>();
    };
    EXPECT_TRUE(world(1)->isUnlocked);
    EXPECT_EQ(world(1)->progress->text(), "12/60");
    EXPECT_FALSE(world(2)->isUnlocked);
    EXPECT_TRUE(world(2)->lockedImage->activeSelf());
    world(2)->OnClick();
    ASSERT_TRUE(Dialogs()->IsDialogShowing(DialogType::UnlockPackage));
    EXPECT_EQ(dynamic_cast<UnlockPackageDialog*>(Dialogs()->current.get())->worldIndex, 2);
    // An open world: the list opens on it.
    world(1)->OnClick();
    Frames(40);
    sc = SelectLevelControler::instance.get();
    EXPECT_EQ(Prefs::currentWorld(), 1);
    EXPECT_EQ(Button(72)->look(), LevelButton::Look::Current);
    EXPECT_NEAR(Button(72)->transform()->position().y, sc->scrollRect->WorldCenter().y, 1);
}

TEST_F(PuzzleFlow, TheDialogStackReplacesStacksAndDropsAsAsked) {
    OpenSelect();
    DialogController* dc = Dialogs();
    dc->ShowDialog(DialogType::UnlockPackage, DialogShow::REPLACE_CURRENT);
    Dialog* first = dc->current.get();
    engine::Handle<Dialog> firstAlive(first);
    Frames(30);
    // STACK hides the current one; closing the new one brings it back.
    dc->ShowYesNoDialog("t", "m", {}, {}, DialogShow::STACK);
    Dialog* second = dc->current.get();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(dc->dialogs.size(), 2u);
    Frames(30);
    second->Close();
    Frames(30);
    EXPECT_EQ(dc->current.get(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // DONT_SHOW_IF_OTHERS_SHOWING drops the new one.
    dc->ShowDialog(DialogType::YesNo, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    EXPECT_EQ(dc->current.get(), first);
    // REPLACE_CURRENT: the old one leaves the stack at once; closing the new one leaves none.
    Frames(30);
    dc->ShowDialog(DialogType::YesNo, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(dc->dialogs.size(), 1u);
    Frames(30);
    EXPECT_FALSE(firstAlive);  // closed and gone
    dc->CloseCurrentDialog();
    Frames(30);
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_TRUE(dc->dialogs.empty());
    // A dialog without an animator opens and closes at once.
    Dialog* bare = dc->GetDialog(DialogType::YesNo);
    world().DestroyImmediate(bare->anim.get());
    bare->anim.reset();
    dc->ShowDialog(bare, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(bare->IsShowing());
    engine::Handle<Dialog> gone(bare);
    bare->Close();
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(dc->IsDialogShowing());
}

}  // namespace
