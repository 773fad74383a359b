// The real binary from the hall: open the hop game from its card, land one hop, lose, revive by
// coins and by video, play again, go home; then the trace and the stored settings.
#include <gtest/gtest.h>


#include "Binary.h"
#include "FromTheHall.h"

namespace {

using testing_support::At;
using testing_support::Click;
// A press held from `frame` for `frames` frames. 64 frames hop 1.71, the distance of the second
// stage; 120 frames hop 3.2, beyond any next stage.
std::string Press(int frame, int frames) {
    return At(frame, "\"down\":[360,400]") + At(frame + frames, "\"up\":[360,400]");
}

TEST(HopFromTheHall, LandLoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    // Each showing of the panel brings an interstitial advert, closed by its corner button.
    const std::string closeAdvert = "\"tap\":[650,1210]";
    std::string script = testing_support::FromTheHall().SignIn().OpenGrid("ButtonJump");  // the first day's 20 coins
    script += Press(280, 64);   // onto the centre of the second stage
    script += Press(420, 120);  // too far
    script += At(640, closeAdvert);
    script += Click(660, "Canvas/UIPlayAgain/ButtonRelive");
    script += Click(670, "Canvas/TipUI/Panel/ButtonPositive");
    script += Press(800, 120);
    script += At(1020, closeAdvert);
    script += Click(1040, "Canvas/UIPlayAgain/ImageVideoBg/ButtonFreeRevive");
    script += Press(1240, 120);
    script += At(1460, closeAdvert);
    script += Click(1480, "Canvas/UIPlayAgain/ButtonPlayAgain");
    script += Press(1600, 120);
    script += At(1820, closeAdvert);
    script += Click(1840, "Canvas/UIPlayAgain/ButtonHome");
    auto r = testing_support::RunBinary("hop", script, "--frames 1950 --video-seconds 1");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "JumpNew", "Hall"}));
    EXPECT_EQ(r.Events("hop_start").size(), 2u);  // the first game and the one played again

    auto landings = r.Events("hop_landing");
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0]["reward"], 2);
    EXPECT_EQ(landings[0]["centre"], true);

    auto overs = r.Events("hop_game_over");
    ASSERT_EQ(overs.size(), 4u);
    EXPECT_EQ(overs[0]["score"], 2);
    EXPECT_EQ(overs[1]["score"], 2);  // the coin revive kept the score
    EXPECT_EQ(overs[2]["score"], 2);  // and so did the video revive
    EXPECT_EQ(overs[2]["chain"], 2);
    EXPECT_EQ(overs[3]["score"], 0);  // a new game
    EXPECT_EQ(overs[3]["best"], 2);
    auto revives = r.Events("hop_revive");
    ASSERT_EQ(revives.size(), 2u);
    EXPECT_EQ(revives[0]["score"], 2);
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);

    // The coin revive paid the first day's prize; the best score is stored.
    ASSERT_FALSE(r.Prefs().is_discarded());
    EXPECT_EQ(r.Stored("Coin"), "0") << r.Prefs().dump();
    EXPECT_EQ(r.Stored("Jump_HighScore"), "2") << r.Prefs().dump();
}

}  // namespace
