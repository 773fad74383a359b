// The real binary from the hall: open the tower from its card, lose, revive by coins and by
// video, play again, go home; then the trace, the stored settings and the tower's own file.
#include <gtest/gtest.h>

#include "Binary.h"
#include "FromTheHall.h"
#include "games/tower/PlayerData.h"

namespace {

using MiniGames::Tower::PlayerData;

using testing_support::At;
using testing_support::Click;
std::string Tap(int frame) { return At(frame, "\"tap\":[360,640]"); }

TEST(TowerFromTheHall, LoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    // A tap a second after a block appears always lands on the block below it; a tap in the very
    // next frame after a placement finds the new block at the end of its slide and misses.
    // Each showing of the panel brings an interstitial advert, closed by its corner button.
    const std::string closeAdvert = "\"tap\":[650,1210]";
    std::string script = testing_support::FromTheHall().SignIn().OpenGrid("ButtonTower");  // the first day's 20 coins
    script += Tap(250) + Tap(310) + Tap(311);  // two blocks, then a miss
    script += At(325, closeAdvert);
    script += Click(340, "Canvas/UIPlayAgain/Tower_ButtonRelive");
    script += Click(350, "Canvas/TipUI/Panel/ButtonPositive");
    script += Tap(420) + Tap(421);  // one more block, then a miss
    script += At(435, closeAdvert);
    script += Click(450, "Canvas/UIPlayAgain/Tower_ButtonFreeRevive");
    script += Tap(590) + Tap(591);
    script += At(605, closeAdvert);
    script += Click(620, "Canvas/UIPlayAgain/ButtonPlayAgain");
    script += Tap(690) + Tap(691);
    script += At(705, closeAdvert);
    script += Click(720, "Canvas/UIPlayAgain/ButtonHome");
    auto r = testing_support::RunBinary("tower", script, "--frames 800 --video-seconds 1");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "Tower", "Hall"}));

    auto overs = r.Events("tower_game_over");
    ASSERT_EQ(overs.size(), 4u);
    EXPECT_EQ(overs[0]["height"], 2);
    EXPECT_EQ(overs[1]["height"], 3);  // the coin revive went on from 2
    EXPECT_EQ(overs[2]["height"], 4);  // and the video revive from 3
    EXPECT_EQ(overs[3]["height"], 1);  // a new game
    EXPECT_EQ(overs[3]["best"], 4);
    EXPECT_EQ(r.Events("tower_revive").size(), 2u);
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);

    // The coin revive paid the first day's prize.
    ASSERT_FALSE(r.Prefs().is_discarded());
    EXPECT_EQ(r.Stored("Coin"), "0") << r.Prefs().dump();

    auto bytes = r.File("miniGamesTowerPlayerInfo.db");
    ASSERT_TRUE(bytes);
    auto saved = PlayerData::Decode(*bytes);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->highestPosition, 4);
    EXPECT_EQ(saved->currentLevelIndex, 0);
    EXPECT_EQ(saved->currentChallengeIndex, 0);
}

}  // namespace
