// The real binary: the ball-and-bricks game from its hall card through a loss, a coin revive, a
// video revive, a new game and home; the turret game by its scene name through a loss, a new
// game and home. Then the trace and the stored settings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "Binary.h"

namespace {

using testing_support::At;
using testing_support::Click;

// A pull down from the top band every 50 frames from `from` to `to`: a volley nearly straight
// up whenever the game lets the player aim.
std::string Volleys(int from, int to) {
    std::string s;
    for (int f = from; f < to; f += 50) {
        const int x = 330 + (f / 50) % 5 * 15;
        s += At(f, "\"down\":[360,1150]") + At(f + 3, "\"up\":[" + std::to_string(x) + ",1000]");
    }
    return s;
}

nlohmann::json Stored(const testing_support::Run& r) {
    std::ifstream prefs(r.dir / "data" / "prefs.json");
    return nlohmann::json::parse(prefs, nullptr, false);
}

TEST(ClearTheBlocksFromTheHall, LoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    // With seed 1 the games are lost at turns 8, 15 and 22 (frames 1161, 2097, 2999).
    std::string script;
    script += Click(130, "Canvas/SignUI/Panel/ButtonSign");  // the first day's 20 coins
    script += Click(140, "Canvas/SignUI/Panel/ButtonClose");
    script += Click(160, "Canvas/Scroll View/Viewport/Content/ButtonMoru");
    script += Volleys(300, 1151);
    script += Click(1195, "Canvas/UIPlayAgain/BallMoru_ButtonRelive");
    script += Click(1205, "Canvas/TipUI/Panel/ButtonPositive");
    script += Volleys(1250, 2090);
    script += Click(2130, "Canvas/UIPlayAgain/BallMoru_ButtonFreeRevive");
    script += Volleys(2300, 2995);
    script += Click(3040, "Canvas/UIPlayAgain/ButtonPlayAgain");
    script += Click(3150, "Canvas/HUD/ButtonHome");
    auto r = testing_support::RunBinary("template_ball_moru", script,
                                        "--frames 3300 --video-seconds 1 --advert-seconds 0");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "BallMoru", "Hall"}));

    auto overs = r.Events("moru_game_over");
    ASSERT_EQ(overs.size(), 3u);
    auto games = r.Events("moru_new_game");
    ASSERT_EQ(games.size(), 4u);
    // Each revive goes on from the turn it was lost at; play again starts from turn 1.
    EXPECT_EQ(games[1]["revive"], true);
    EXPECT_EQ(games[1]["turn"], overs[0]["turn"]);
    EXPECT_EQ(games[2]["revive"], true);
    EXPECT_EQ(games[2]["turn"], overs[1]["turn"]);
    EXPECT_EQ(games[3]["revive"], false);
    EXPECT_EQ(games[3]["turn"], 1);
    EXPECT_GT(overs[2]["turn"].get<int>(), overs[1]["turn"].get<int>());
    EXPECT_EQ(overs[2]["best"], overs[2]["turn"]);
    // A revive starts on an empty board with one ball.
    const int revived = games[1]["frame"].get<int>();
    for (auto& t : r.Events("moru_turn")) {
        const int at = t["frame"].get<int>();
        if (at > revived && at < revived + 60) EXPECT_EQ(t["balls"], 1);
    }
    int videos = 0, interstitials = 0;
    for (auto& c : r.Events("host_call")) {
        videos += c["method"] == "showRewardVideoAd";
        interstitials += c["method"] == "showInterstitialAd";
    }
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(interstitials, 3);  // the video button asks for one each time the panel shows

    auto stored = Stored(r);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored.value("Coin", nlohmann::json()).dump(), "0") << stored.dump();  // the coin revive paid 20
    EXPECT_EQ(stored.value("Moru_BEST_SCORE", nlohmann::json()), overs[2]["turn"]) << stored.dump();
    EXPECT_FALSE(stored.contains("Moru_COINS"));  // only shown: nothing adds to it
}

TEST(TurretGameByItsSceneName, LosePlayAgainAndGoHome) {
    // The pointer circles the turret; a brick reaches it at frames 602 and 1310.
    std::string script;
    for (int f = 5; f < 1500; f += 5) {
        const double a = f * 0.02;
        script += At(f, "\"move\":[" + std::to_string(static_cast<int>(360 + 300 * std::cos(a))) + "," +
                            std::to_string(static_cast<int>(640 + 500 * std::sin(a))) + "]");
    }
    script += Click(640, "Canvas/GameOver/Card/ButtonPlayAgain");
    script += Click(1400, "Canvas/GameOver/Card/ButtonHome");
    auto r = testing_support::RunBinary("template_ball_velk", script, "--frames 1500 --advert-seconds 0 --scene BallVelk");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"BallVelk", "Hall"}));
    auto overs = r.Events("velk_game_over");
    ASSERT_EQ(overs.size(), 2u);
    ASSERT_EQ(r.Events("velk_new_game").size(), 2u);
    int starts = 0;
    for (auto& a : r.Events("analytics")) starts += a["name"] == "PassLevel_BallZov";
    EXPECT_EQ(starts, 2);  // each game start
    EXPECT_LT(overs[0]["frame"].get<int>(), 640);
    EXPECT_GT(overs[1]["frame"].get<int>(), 640);
    int best = 0;
    for (auto& o : overs) best = std::max(best, o["score"].get<int>());
    EXPECT_EQ(overs[1]["best"], best);
    auto stored = Stored(r);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored.value("Velk_BEST_SCORE", -1), best) << stored.dump();
}

}  // namespace
