// Every stored step of the games, killed at each of its writes: a restart finds the step whole
// or not begun. The short runs go with the tests; GB_KILL_STEPS=all runs every one
// (scripts/kill-steps.sh gathers the counts).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "FromTheHall.h"
#include "KillHarness.h"
#include "PipeSlideDrags.h"
#include "games/star/SaveStarScene.h"

namespace {

using testing_support::FromTheHall;
using testing_support::KillHarness;
using testing_support::StepRun;

bool AllRuns() {
    const char* v = std::getenv("GB_KILL_STEPS");
    return v && std::string(v) == "all";
}

void Check(const StepRun& run, bool shortRun) {
    if (!shortRun && !AllRuns()) GTEST_SKIP() << "a long run: GB_KILL_STEPS=all runs it";
#if defined(__SANITIZE_ADDRESS__)
    // The runs preload a helper of their own, ahead of the sanitizer's runtime, which wants to come
    // first; the steps are the same in the plain build, and their files' recovery is unit-tested.
    GTEST_SKIP() << "not under the address sanitizer";
#endif
    for (const auto& r : KillHarness::Run(run)) {
        std::string keys;
        for (const auto& k : r.keys) keys += " " + k;
        std::string notes;
        for (const auto& n : r.notes) notes += "\n  " + n;
        // One line a step for the counts.
        std::printf("kill step \"%s\": %d writes killed at, %d mixtures; keys:%s\n", r.name.c_str(), r.writes,
                    r.mixtures, keys.c_str());
        EXPECT_TRUE(r.ok()) << r.name << ": " << r.writes << " writes, " << r.mixtures << " mixtures; keys:" << keys
                            << notes;
    }
}

std::string Tap(int x, int y) { return "\"tap\":[" + std::to_string(x) + "," + std::to_string(y) + "]"; }

// ---------------------------------------------------------------- the hall

TEST(KillSteps, HallSignInAndTheShopsVideo) {
    FromTheHall s;
    s.SignIn().Click(160, "Canvas/ButtonStore").Click(180, "Canvas/ShopUI/Content/ButtonAddCoin");  // a 1 s video
    StepRun run("hall", s, 310, {{"hall sign-in", 130, 132}, {"hall shop video", 181, 300}});
    run.args = "--video-seconds 1";
    Check(run, true);
}

// ---------------------------------------------------------------- tower, with the hall's coin revive

TEST(KillSteps, TowerSaveAndACoinRevive) {
    FromTheHall s;
    s.SignIn().OpenGrid("ButtonTower");
    s.At(250, Tap(360, 640)).At(310, Tap(360, 640)).At(311, Tap(360, 640));  // two blocks, then a miss
    s.At(325, Tap(650, 1210));  // the interstitial's close button
    s.Click(340, "Canvas/UIPlayAgain/Tower_ButtonRelive").Click(350, "Canvas/TipUI/Panel/ButtonPositive");
    StepRun run("tower", s, 360, {{"tower save", 312, 313}, {"hall revive by coins", 351, 352}});
    Check(run, true);
}

// ---------------------------------------------------------------- star board

// A board left with groups: a red pair at the foot of the first two columns, more pairs above.
std::string StarBoard() {
    const char* rows[] = {"GPYYBRGPRB", "RRYBGPYBGP"};  // rows 1 and 0
    SaveStarScene r;
    for (int ri = 0; ri < 2; ++ri)
        for (int x = 0; x < 10; ++x)
            r.ArrStarsType[static_cast<size_t>(x * 10 + (1 - ri))] = static_cast<int32_t>(std::string("RYBGP").find(rows[ri][x]));
    nlohmann::ordered_json j = r;
    return j.dump();
}

TEST(KillSteps, StarMove) {
    FromTheHall s;
    s.Close().OpenGrid("ButtonStar");
    s.At(240, Tap(360, 644));  // Continue
    s.At(270, Tap(68, 186));   // the red pair
    StepRun run("star", s, 340, {{"star move", 270, 330}});
    run.prefs = R"({"StarCoin": 6, "Score": 100, "HighScore": 100, "Level": 1})";
    run.files = {{"StarScece.msg", StarBoard()}};
    Check(run, true);
}

// ---------------------------------------------------------------- knife shop

TEST(KillSteps, KnifeShopByApplesAndByCoins) {
    const std::string shop = "Canvas/KnifeShop/ShopUI/Card/";
    FromTheHall s;
    s.Close().OpenGrid("ButtonKnife").Click(230, "Canvas/MainMenu/ButtonShop");
    s.Click(260, shop + "Content/3").Click(270, shop + "ButtonUnlock");  // 250 apples
    s.Click(290, shop + "ButtonRandom").Click(300, "Canvas/TipUI/Panel/ButtonPositive");  // 250 coins, then the draw
    StepRun run("knife", s, 480, {{"knife unlock by apples", 270, 272}, {"knife random unlock by coins", 300, 470}});
    run.prefs = R"({"Knife_PlayerAppleCnt": 250, "Coin": 600, "GameId": 5})";
    Check(run, true);
}

// ---------------------------------------------------------------- 2048

TEST(KillSteps, Game2048BestAndACoinRevive) {
    FromTheHall s;
    s.SignIn().OpenGrid("Button2048");
    // Sideways swipes, left and right in turn, until the board is full; the coin revive's two
    // clicks ride along and do nothing until the loss.
    for (int f = 230, i = 0; f + 2 < 700; f += 14, ++i) {
        const int x = i % 2 == 0 ? 260 : 460;
        s.At(f, "\"down\":[360,640]").At(f + 1, "\"move\":[" + std::to_string(x) + ",640]");
        s.At(f + 2, "\"up\":[" + std::to_string(x) + ",640]");
        if (i % 2 == 0)
            s.Click(f + 6, "Canvas/GameOverPanel/Game2048_ButtonRelive").Click(f + 9, "Canvas/TipUI/Panel/ButtonPositive");
    }
    StepRun run("2048", s, 700, {{"2048 best", 676, 680}, {"2048 revive by coins", 685, 699}});
    run.args = "--advert-seconds 0 --video-seconds 1";
    Check(run, false);
}

// ---------------------------------------------------------------- arena

TEST(KillSteps, ArenaBoosterSkinAndXp) {
    FromTheHall s;
    s.Close().OpenList("SnakeMain");  // the arena opens at frame 171; its opening screen lasts 5 s
    s.Click(480, "Canvas/mainMenuPanel/Boosters").Click(490, "Canvas/boosterPopUp/Card/Ghost/ghostBuyBtn");
    s.Click(500, "Canvas/boosterPopUp/Card/ButtonClose");
    s.Click(510, "Canvas/mainMenuPanel/SkinCard/ButtonSkin").At(520, "\"key\":\"Escape\"");  // behind an interstitial
    s.Click(530, "Canvas/skinSelect_Panel/Card/premiumSkinGrid/Grid/Premium1/buyBtn");
    s.Click(540, "Canvas/skinSelect_Panel/Card/ButtonClose").At(550, "\"key\":\"Escape\"");
    s.Click(560, "Canvas/mainMenuPanel/ButtonStart").At(620, "\"key\":\"Q\"");  // a short life
    s.Click(760, "Canvas/resurgencePopUp/Card/no_But").Click(850, "Canvas/doubleXpPopup/Card/ButtonSure");
    StepRun run("arena", s, 870, {{"arena booster", 490, 492}, {"arena skin", 530, 532}, {"arena XP", 850, 860}});
    run.prefs = R"({"SnakeCoinCountPlayerHas": 500})";
    Check(run, false);
}

TEST(KillSteps, ArenaLevelUp) {
    FromTheHall s;
    s.Close().OpenList("SnakeMain");
    s.Click(520, "Canvas/mainMenuPanel/ButtonStart").At(580, "\"key\":\"Q\"");
    s.Click(720, "Canvas/resurgencePopUp/Card/no_But").Click(810, "Canvas/doubleXpPopup/Card/ButtonSure");
    StepRun run("arena level", s, 830, {{"arena level-up", 810, 825}});
    run.prefs = R"({"SnakeCurrentInterXp": 19})";  // one point below the first level's limit
    Check(run, false);
}

// ---------------------------------------------------------------- pipe slide

TEST(KillSteps, PipeSlideGiftGateAndWin) {
    using MiniGames::PuzzleBall::LevelMode;
    FromTheHall s;
    s.Close().OpenGrid("ButtonPuzzleBall");
    s.Click(240, "Canvas/ButtonGift");
    // The eleventh level, behind its gate: opened with 20 coins, then solved.
    s.Click(330, "Canvas/LevelList/Viewport/Content/ButtonLevel11");
    s.Click(370, "Canvas/UnlockLevelUI/ImageCoinBg/ButtonCoinUnlock").Click(400, "Canvas/TipUI/Panel/ButtonConfirm");
    const int solved = testing_support::SolvePipeLevel(s, 480, LevelMode::Star, 0, 10, false);
    StepRun run("pipe slide", s, solved + 200,
                {{"pipe slide gems", 240, 242},
                 {"pipe slide gate by coins", 370, 372},
                 {"pipe slide win and its stars", solved - 12, solved + 190}});
    run.prefs = R"({"GameId":6,"Coin":100,"continue_play_mode":"Star","continue_play_level":10,)"
                R"("unlocked_level_Star_0":10,"PuzzleBallLevel":9})";
    run.args = "--advert-seconds 0";
    Check(run, false);
}

}  // namespace
