// The real binary from the hall: open the pipe puzzle from its card, take the gem gift, solve a
// level by slides, go on to the next, skip that one by video, open level 10's gate with coins,
// solve it after a hint by video, open another world's gate by video, go home; then the trace
// (analytics included) and the stored values. The game has no revive.
#include <gtest/gtest.h>

#include "FromTheHall.h"
#include "PipeSlideDrags.h"
#include "engine/data/Files.h"
#include "games/puzzle_ball/ScrambledPrefs.h"

namespace {

using namespace MiniGames::PuzzleBall;
using testing_support::FromTheHall;

int Solve(FromTheHall& s, int frame, LevelMode mode, int world, int level, bool alongHint) {
    return testing_support::SolvePipeLevel(s, frame, mode, world, level, alongHint);
}

TEST(PipeSlideFromTheHall, SolveSkipHintGatesByCoinsAndVideoAndTheGemGift) {
    const std::string list = "Canvas/LevelList/Viewport/Content/";
    const std::string next = "Canvas/Dialogs/WinDialog/Card/ButtonNext";
    FromTheHall s;
    s.SignIn().OpenGrid("ButtonPuzzleBall");  // the first day's 20 coins
    s.Click(240, "Canvas/ButtonGift");
    s.Click(330, list + "ButtonLevel9");
    int f = Solve(s, 420, LevelMode::Star, 0, 8, false);
    s.Click(f + 240, next);  // after the ball's roll and the win dialog
    f += 330;
    s.Click(f, "Canvas/ButtonSkip").Click(f + 40, "Canvas/Dialogs/SkipLevelDialog/Card/ButtonYes");
    s.Click(f + 200, next);  // level 10 (the eleventh) is a gate: back to the list
    f += 290;
    s.Click(f, list + "ButtonLevel11");
    s.Click(f + 40, "Canvas/UnlockLevelUI/ImageCoinBg/ButtonCoinUnlock");
    s.Click(f + 70, "Canvas/TipUI/Panel/ButtonConfirm");
    f += 160;
    s.Click(f, "Canvas/ButtonHint").Click(f + 30, "Canvas/GetHintUI/Card/ButtonGetHint");
    f = Solve(s, f + 140, LevelMode::Star, 0, 10, true);
    s.Click(f + 240, next);
    f += 330;
    s.Click(f, "Canvas/ButtonLevels");
    s.Click(f + 90, "Canvas/Worlds/World2");
    f += 180;
    s.Click(f, list + "ButtonLevel81");  // the 21st level of World 2, a gate
    s.Click(f + 40, "Canvas/UnlockLevelUI/ImageVideoBg/ButtonVideoUnlock");
    s.Click(f + 160, "Canvas/TipUI/Panel/ButtonConfirm");
    f += 250;
    s.Click(f, "Canvas/ButtonHome");
    const std::string prefs = R"({"GameId":6,"Coin":100,"continue_play_mode":"Star","continue_play_level":8,)"
                              R"("unlocked_level_Star_0":8,"PuzzleBallLevel":8,"unlock_world_Star_1":1,"unlocked_level_Star_1":25})";
    auto r = testing_support::RunBinary("puzzle_ball", s, "--frames " + std::to_string(f + 90) + " --video-seconds 1 --advert-seconds 0",
                                        prefs);
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "PuzzleBall_SelectLevel", "PuzzleBall_Main", "PuzzleBall_Main",
                                                    "PuzzleBall_SelectLevel", "PuzzleBall_Main", "PuzzleBall_Main",
                                                    "PuzzleBall_SelectLevel", "PuzzleBall_SelectLevel", "PuzzleBall_Main", "Hall"}));
    // Level 9 solved by slides with its three stars, level 10 skipped, level 11 after the hint.
    auto completes = r.Events("puzzle_complete");
    ASSERT_EQ(completes.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(completes[static_cast<size_t>(i)]["level"], 8 + i);
    auto ends = r.Events("puzzle_ball_end");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["stars"], 3);
    auto skips = r.Events("puzzle_skip");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0]["video"], true);
    EXPECT_EQ(r.Events("puzzle_hint_shown").size(), 1u);
    auto gates = r.Events("puzzle_gate");
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0]["by"], "coins");
    EXPECT_EQ(gates[0]["price"], 20);
    EXPECT_EQ(gates[1]["by"], "video");
    auto gifts = r.Events("puzzle_gift");
    ASSERT_EQ(gifts.size(), 1u);
    const int gems = gifts[0]["gems"];
    EXPECT_GE(gems, 5);
    EXPECT_LE(gems, 10);
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 3);  // skip, hint, gate
    int begins = 0;
    for (auto& e : r.Events("analytics")) begins += e["name"] == "Begin_PuzzleBall";
    EXPECT_EQ(begins, 5);

    EXPECT_EQ(r.Stored("Coin"), "100");  // 100 + the sign-in's 20 - the gate's 20
    EXPECT_EQ(r.Stored("unlocked_level_Star_0"), "11");
    EXPECT_EQ(r.Stored("num_star_Star_0_8"), "3");
    EXPECT_EQ(r.Stored("PuzzleBallLevel"), "20");
    EXPECT_EQ(r.Stored("continue_play_world"), "1");
    EXPECT_EQ(r.Stored("continue_play_level"), "20");
    const std::string balance = r.Prefs().value("puzzleball_coins", std::string());
    EXPECT_EQ(ScrambledPrefs::Unscramble("puzzleball_coins", balance), "i:" + std::to_string(10 + gems));
    EXPECT_NE(r.Stored("PuzzleBall_LastBonusTime"), "null");
}

}  // namespace
