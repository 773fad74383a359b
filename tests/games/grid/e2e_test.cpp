// The real binary from the hall. 2048: play to a loss, revive by coins, play to a loss again,
// revive by video, play again, go home. Minesweeper, from the more-games list: set off a bomb (the
// game-over screen two seconds later), play again and clear the new board by a script that knows
// its bombs. Each game's later steps depend on when the game ended or where its bombs lie, so a
// run first finds that out and the next run, the same up to there, goes on from it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Binary.h"
#include "FromTheHall.h"

namespace {

using testing_support::FromTheHall;
using BinaryRun = testing_support::Run;
using testing_support::RunBinary;

constexpr const char* kArgs = " --advert-seconds 0 --video-seconds 1";

const std::string kPanel = "Canvas/GameOverPanel/";

// One slot of play every 14 frames (the time a swipe takes to play out) from `from` while the
// frame stays below `to`: a sideways swipe, left and right in turn, so that the board fills soon;
// on every other slot also a click on the coin revive and one on its confirmation. Those do nothing
// while the game goes on (neither the lost-game panel nor the message box is there to click) and
// revive the first loss with the sign-in's coins; slots 28 frames apart let the reload happen
// before the next offer. One run of slots so finds both losses.
std::string Slots(int from, int to) {
    std::string s;
    int i = 0;
    for (int f = from; f + 2 < to; f += 14, ++i) {
        const int x = i % 2 == 0 ? 260 : 460;
        s += testing_support::At(f, "\"down\":[360,640]");
        s += testing_support::At(f + 1, "\"move\":[" + std::to_string(x) + ",640]");
        s += testing_support::At(f + 2, "\"up\":[" + std::to_string(x) + ",640]");
        if (i % 2 == 0 && f + 9 < to) {
            s += testing_support::Click(f + 6, kPanel + "Game2048_ButtonRelive");
            s += testing_support::Click(f + 9, "Canvas/TipUI/Panel/ButtonPositive");
        }
    }
    return s;
}

// The frame of the n-th game over, or 0.
int GameOverFrame(const BinaryRun& r, size_t n) {
    auto overs = r.Events("game2048_game_over");
    return overs.size() > n ? overs[n].value("frame", 0) : 0;
}

TEST(Game2048FromTheHall, LoseReviveByCoinsLoseReviveByVideoPlayAgainAndGoHome) {
    // The 2048 card opens the scene at about frame 185.
    const std::string start = FromTheHall().SignIn().OpenGrid("Button2048").str();
    BinaryRun first = RunBinary("g2048", start + Slots(230, 1600), "--frames 1600" + std::string(kArgs));
    ASSERT_EQ(first.exitCode, 0);
    const int lost2 = GameOverFrame(first, 1);
    ASSERT_GT(lost2, 0) << "no second loss by frame 1600";

    // The same up to the second loss; then the video revives it; a few swipes, play again (the
    // carried score goes), home.
    std::string script = start + Slots(230, lost2 + 1);
    script += testing_support::Click(lost2 + 40, kPanel + "Game2048_ButtonFreeRevive");
    // The video's second, the fade out and the fade in of the reload (the fader takes every press
    // until its fade-in has ended).
    const int third = lost2 + 160;
    for (int f = third; f < third + 42; f += 14) {
        script += testing_support::At(f, "\"down\":[360,640]");
        script += testing_support::At(f + 1, "\"move\":[360,740]");
        script += testing_support::At(f + 2, "\"up\":[360,740]");
    }
    script += testing_support::Click(third + 50, "Canvas/ButtonRestart");
    script += testing_support::At(third + 100, "\"down\":[360,640]");
    script += testing_support::At(third + 101, "\"move\":[260,640]");
    script += testing_support::At(third + 102, "\"up\":[260,640]");
    script += testing_support::Click(third + 130, "Canvas/ButtonHome");
    BinaryRun r = RunBinary("g2048", script, "--frames " + std::to_string(third + 180) + kArgs);
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "Game2048", "Game2048", "Game2048", "Game2048", "Hall"}));
    auto overs = r.Events("game2048_game_over");
    ASSERT_EQ(overs.size(), 2u);
    EXPECT_EQ(overs[0].value("frame", 0), GameOverFrame(first, 0));
    EXPECT_EQ(overs[1].value("frame", 0), lost2);
    const float score1 = overs[0]["score"], score2 = overs[1]["score"];
    EXPECT_EQ(overs[1]["tiles"], 16);
    auto starts = r.Events("game2048_start");
    ASSERT_EQ(starts.size(), 4u);
    // Each revive reload starts on the score the game ended with; play again starts at 0.
    EXPECT_EQ(starts[0]["revive"], false);
    EXPECT_EQ(starts[1]["revive"], true);
    EXPECT_FLOAT_EQ(starts[1]["score"].get<float>(), score1);
    EXPECT_EQ(starts[2]["revive"], true);
    EXPECT_FLOAT_EQ(starts[2]["score"].get<float>(), score2);
    EXPECT_GT(score2, score1);
    EXPECT_EQ(starts[3]["revive"], false);
    EXPECT_FLOAT_EQ(starts[3]["score"].get<float>(), 0);
    // The third game and the fourth were played.
    int swipes = 0;
    for (auto& e : r.Events("game2048_swipe")) swipes += e.value("frame", 0) > starts[2].value("frame", 0);
    EXPECT_EQ(swipes, 4);
    int recorded = 0;
    for (auto& e : r.Events("analytics")) recorded += e.value("name", "") == "PassLevel_PuzzleNum";
    EXPECT_EQ(recorded, 4);  // every start of the scene
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);
    EXPECT_EQ(r.Stored("Coin"), "0");  // the sign-in's 20 paid the coin revive
    EXPECT_EQ(r.Stored("playerData2048"), "\"scores:0=" + std::to_string(static_cast<int>(score2)) + "\"");
}

// Where a cell of the board scene is on the screen: the board's cells stand a unit apart around
// its middle, and the trace tells where the camera looks and how far it sees.
struct Board {
    int rows = 0, cols = 0;
    std::vector<std::pair<int, int>> bombs;
    float cx = 0, cy = 0, size = 1;
    static Board Of(const nlohmann::json& e) {
        Board b;
        b.rows = e["rows"];
        b.cols = e["cols"];
        for (auto& p : e["bombs"]) b.bombs.emplace_back(p[0].get<int>(), p[1].get<int>());
        b.cx = e["camera"]["x"];
        b.cy = e["camera"]["y"];
        b.size = e["camera"]["size"];
        return b;
    }
    bool Bomb(int r, int c) const {
        for (auto [br, bc] : bombs)
            if (br == r && bc == c) return true;
        return false;
    }
    std::string Tap(int frame, int r, int c) const {
        const float unit = 640 / size;
        const float x = static_cast<float>((-cols) / 2 + c), y = static_cast<float>((-rows) / 2 + r);
        const int px = static_cast<int>(360 + (x - cx) * unit + 0.5f), py = static_cast<int>(640 + (y - cy) * unit + 0.5f);
        return testing_support::At(frame, "\"tap\":[" + std::to_string(px) + "," + std::to_string(py) + "]");
    }
};

TEST(MinesweeperFromTheHall, SetOffABombThenClearTheNextBoardAndGoHome) {
    const std::string start = FromTheHall().SignIn().OpenList("Mine").Click(260, "Canvas/Button9x9").str();
    BinaryRun first = RunBinary("mine", start, "--frames 330" + std::string(kArgs));
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.Events("mine_board").size(), 1u);
    const Board one = Board::Of(first.Events("mine_board")[0]);
    ASSERT_EQ(one.bombs.size(), 10u);

    // A bomb: the game-over screen two seconds later, then a new board of the same size.
    std::string script = start + one.Tap(340, one.bombs[0].first, one.bombs[0].second);
    script += testing_support::Click(500, "Canvas/GameOverScreen/ButtonPlayAgain");
    BinaryRun second = RunBinary("mine", script, "--frames 560" + std::string(kArgs));
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(second.Events("mine_board").size(), 2u);
    const Board two = Board::Of(second.Events("mine_board")[1]);

    // A flag on one bomb, out of flag mode, then every free cell; the wheel zooms in and back.
    int f = 600;  // past the two seconds the ad facade leaves between interstitials
    script += testing_support::Click(f, "Canvas/InGameHUD/BottomBar/ButtonFlag");
    script += two.Tap(f += 10, two.bombs[0].first, two.bombs[0].second);
    script += testing_support::Click(f += 10, "Canvas/InGameHUD/BottomBar/ButtonFlag");
    script += testing_support::At(f += 10, "\"wheel\":[360,640]");
    script += testing_support::At(f += 10, "\"wheel\":[360,640],\"steps\":-1");
    for (int r = 0; r < two.rows; ++r)
        for (int c = 0; c < two.cols; ++c)
            if (!two.Bomb(r, c)) script += two.Tap(f += 3, r, c);
    script += testing_support::Click(f + 60, "Canvas/WinScreen/ButtonHome");
    BinaryRun r = RunBinary("mine", script, "--frames " + std::to_string(f + 120) + kArgs);
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "MineMenu", "MineMap", "MineMap", "Hall"}));
    auto over = r.Events("mine_game_over");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["opened"], 0);
    auto screen = r.Events("mine_game_over_screen");
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_NEAR(screen[0].value("frame", 0) - over[0].value("frame", 0), 120, 2);
    auto won = r.Events("mine_win");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0]["opened"], 71);
    EXPECT_EQ(won[0]["flags"], 1);
    // The flag mode, the game-over screen and the win screen each asked for an interstitial.
    EXPECT_GE(r.HostCallCount("showInterstitialAd"), 3);
    // Minesweeper keeps nothing.
    const nlohmann::json stored = r.Prefs();
    ASSERT_TRUE(stored.is_object());
    for (auto& [key, value] : stored.items()) EXPECT_EQ(key.find("Mine"), std::string::npos) << key;
}

}  // namespace
