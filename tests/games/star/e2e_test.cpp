// The real binary from the hall, twice on one data folder: open the star game from its card,
// continue a nearly lost level and lose it, revive by coins (first run) and by video (second
// run), play again, go home; then the trace, the stored settings and the board file.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "TempDir.h"
#include "Binary.h"
#include "games/star/SaveStarScene.h"

namespace {

namespace fs = std::filesystem;

using testing_support::At;
using testing_support::Click;
// Taps in the screen's coordinates (origin at the bottom left).
std::string Tap(int frame, int x, int y) {
    return At(frame, "\"tap\":[" + std::to_string(x) + "," + std::to_string(y) + "]");
}

// The board the player left: eighteen stars without a group and one green pair, so one more
// move ends the level far below its target.
void WriteNearlyLostBoard(const fs::path& data) {
    const char* rows[] = {"RYRYRYRYYR", "YRYRYRYRGG"};  // rows 1 and 0
    SaveStarScene r;
    for (int ri = 0; ri < 2; ++ri)
        for (int x = 0; x < 10; ++x)
            r.ArrStarsType[static_cast<size_t>(x * 10 + (1 - ri))] =
                static_cast<int32_t>(std::string("RYBGP").find(rows[ri][x]));
    nlohmann::ordered_json j = r;
    std::ofstream(data / "StarScece.msg") << j.dump();
}

std::string FileText(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

nlohmann::json Prefs(const fs::path& data) {
    std::ifstream in(data / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Runs the binary on `dir`'s data folder as it stands.
testing_support::Run RunOn(const fs::path& dir, const std::string& script, int frames) {
    testing_support::Run r;
    r.dir = dir;
    std::ofstream(dir / "script.jsonl") << script;
    fs::remove(dir / "trace.jsonl");
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + GB_BINARY +
                      " --headless --seed 1 --frames " + std::to_string(frames) + " --video-seconds 1 --data-dir " +
                      (dir / "data").string() + " --script " + (dir / "script.jsonl").string() + " --trace " +
                      (dir / "trace.jsonl").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "trace.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) r.trace.push_back(std::move(j));
    }
    return r;
}

// From the hall's first frames to the lost level's fail window: the sign-in panel closed, the
// star card, Continue, the last pair, and the interstitial adverts of the level end closed by
// their corner button.
std::string ToTheFailWindow() {
    std::string s;
    s += Click(140, "Canvas/SignUI/Panel/ButtonClose");
    s += Click(160, "Canvas/Scroll View/Viewport/Content/ButtonStar");
    s += Tap(240, 360, 644);  // Continue
    s += Tap(270, 612, 186);  // the green pair at the foot of the board
    // (An advert holds the game's time while it shows.)
    s += Tap(340, 650, 1210);
    s += Tap(690, 650, 1210);
    return s;
}
// Settings, its main-menu button, then a button of the main menu.
std::string ThroughTheMenu(int frame, int x, int y) {
    return Tap(frame, 66, 1214) + Tap(frame + 30, 360, 450) + Tap(frame + 70, x, y);
}

TEST(StarFromTheHall, LoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    testing_support::TempDir own("gamebox-e2e-star-");
    const fs::path& dir = own.path;
    fs::create_directories(dir / "data");
    WriteNearlyLostBoard(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << R"({"StarCoin": 6, "Score": 100, "HighScore": 100, "Level": 1})";

    // First run: the coin revive, then home through the menu.
    auto r1 = RunOn(dir, ToTheFailWindow() + Tap(720, 360, 604) + ThroughTheMenu(1160, 125, 225), 1350);
    ASSERT_EQ(r1.exitCode, 0);
    EXPECT_EQ(r1.Scenes(), (std::vector<std::string>{"_Start", "Hall", "Star", "Hall"}));
    ASSERT_EQ(r1.Events("star_level_end").size(), 1u);
    EXPECT_EQ(r1.Events("star_level_end")[0]["passed"], false);
    EXPECT_EQ(r1.Events("star_level_end")[0]["left"], 18);
    auto revives = r1.Events("star_revive");
    ASSERT_EQ(revives.size(), 1u);
    EXPECT_EQ(revives[0]["by"], "coins");
    EXPECT_EQ(r1.Events("star_new_board").size(), 1u);
    auto prefs = Prefs(dir / "data");
    EXPECT_EQ(prefs.value("StarCoin", -1), 0);
    EXPECT_EQ(prefs.value("Coin", 0), 0);  // the hall's balance is not the star game's
    EXPECT_EQ(prefs.value("Score", -1), 0);  // the level again from its first score
    auto text = FileText(dir / "data" / "StarScece.msg");
    auto board = MiniGamesStar::ReadBoard(text, nullptr);
    ASSERT_TRUE(board);
    EXPECT_EQ(std::count(board->ArrStarsType.begin(), board->ArrStarsType.end(), -1), 0);  // the revived level's new board

    // Second run on another nearly lost board: the video revive, New Game, home.
    WriteNearlyLostBoard(dir / "data");
    std::string s2 = ToTheFailWindow() + Tap(720, 360, 454) + ThroughTheMenu(1120, 360, 494) +
                     ThroughTheMenu(1480, 125, 225);
    auto r2 = RunOn(dir, s2, 1650);
    ASSERT_EQ(r2.exitCode, 0);
    EXPECT_EQ(r2.Scenes(), (std::vector<std::string>{"_Start", "Hall", "Star", "Hall"}));
    revives = r2.Events("star_revive");
    ASSERT_EQ(revives.size(), 1u);
    EXPECT_EQ(revives[0]["by"], "video");
    int videos = 0;
    for (auto& c : r2.Events("host_call")) videos += c["method"] == "showRewardVideoAd";
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(r2.Events("star_new_game").size(), 1u);
    EXPECT_EQ(r2.Events("star_new_board").size(), 2u);  // after the revive and for the new game
    prefs = Prefs(dir / "data");
    EXPECT_EQ(prefs.value("StarCoin", -1), 0);
    EXPECT_EQ(prefs.value("Level", -1), 1);
    EXPECT_EQ(prefs.value("Score", -1), 0);
    EXPECT_EQ(prefs.value("HighScore", -1), 120);
    EXPECT_EQ(prefs.value("GameId", -1), 5);
    text = FileText(dir / "data" / "StarScece.msg");
    board = MiniGamesStar::ReadBoard(text, nullptr);
    ASSERT_TRUE(board);
    EXPECT_EQ(std::count(board->ArrStarsType.begin(), board->ArrStarsType.end(), -1), 0);
}

}  // namespace
