// The older 2D variant: its rows, the head draining a block, its best score and beat percent.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "GameFixture.h"
#include "engine/data/Prefs.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "games/snake_blocks/Register.h"
#include "games/snake_blocks/SnakeScene.h"
#include "games/snake_blocks/older/GameMgrSnake.h"
#include "games/snake_blocks/older/Items.h"
#include "games/snake_blocks/older/OlderCourse.h"
#include "games/snake_blocks/older/Player.h"
#include "games/snake_blocks/older/PoolMgr.h"
#include "games/snake_blocks/older/UIPlayAgain.h"

namespace {

using namespace MiniGames::Snake;

// Checks the older variant at two levels: the row generator and the beat percent are called
// directly, while the drain, the game's end and the restart run in the loaded scene, frame by
// frame. SeededDraws feeds the generator from a seeded engine, so a failing seed can be run again
// with the same rows. Scene tests keep a fixed order: SetUp registers the scene, Open loads it and
// fills gm and player, and Start injects the press that begins play. Touch then hands the head a
// contact directly.
class SeededDraws : public MiniGames::Snake2::CourseRandom {
public:
    explicit SeededDraws(unsigned seed) : gen_(seed) {}
    // Both ends are included. The standard distribution is undefined on a reversed range, so
    // Between(3, 2) gives 3 without drawing.
    int Between(int a, int b) override { return b < a ? a : std::uniform_int_distribution<int>(a, b)(gen_); }
    float Fraction() override { return std::uniform_real_distribution<float>(0, 1)(gen_); }
    // With n of 0 the range would be 0 to -1, so 0 comes back instead of a draw.
    int Index(int n) override { return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

TEST(OlderRows, FoodFirstThenAFullRowThenFullRowsTenToSixteenApart) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SeededDraws r(seed);
        OlderCourse c;
        c.Reset();
        std::vector<std::vector<OlderCell>> rows;
        for (int i = 0; i < 300; ++i) rows.push_back(c.CreateLine(r));
        for (int i = 0; i < 4; ++i)
            for (auto& cell : rows[i]) EXPECT_EQ(cell.kind, E_GoType::Food) << "row " << i;
        ASSERT_EQ(rows[4].size(), 5u);
        for (auto& cell : rows[4]) {
            EXPECT_EQ(cell.kind, E_GoType::Block);
            EXPECT_GE(cell.value, 1);
            EXPECT_LE(cell.value, 2);
        }
        // Full rows: every later one 10 to 16 rows after the one before.
        std::vector<int> full;
        for (int i = 0; i < 300; ++i) {
            int blocks = 0;
            for (auto& cell : rows[i]) blocks += cell.kind == E_GoType::Block;
            if (blocks == 5) full.push_back(i);
        }
        for (size_t k = 1; k < full.size(); ++k) {
            const int gap = full[k] - full[k - 1];
            if (gap < 10) continue;  // five ordinary blocks side by side can happen by chance
            EXPECT_LE(gap, 16) << "seed " << seed;
        }
        // Integer division makes this 17. Even at the widest gap of 16, full rows from row 4 on
        // would be 4, 20 and so on to 292, which is 19 of them.
        EXPECT_GE(full.size(), 300u / 17);
        // An ordinary block never stands on a block, nor just before a full row; a wall never stands
        // in the first column or right of a block.
        for (int i = 5; i < 299; ++i) {
            const bool nextFull = std::count(full.begin(), full.end(), i + 1) > 0;
            // Searches by column number, not by place in the row, so a column the row leaves out
            // reads as Empty. So does column -1, which is asked for if a wall stands in column 0.
            auto kindAt = [&](int row, int j) {
                for (auto& cell : rows[row])
                    if (cell.column == j) return cell.kind;
                return E_GoType::Empty;
            };
            if (std::count(full.begin(), full.end(), i)) continue;
            for (auto& cell : rows[i]) {
                if (cell.kind == E_GoType::Block) {
                    // After a full row this rules out a block in every column: row 5 follows the
                    // full row 4 and may hold none.
                    EXPECT_NE(kindAt(i - 1, cell.column), E_GoType::Block) << "row " << i;
                    EXPECT_FALSE(nextFull) << "row " << i;
                    EXPECT_GE(cell.value, 1);
                    EXPECT_LE(cell.value, 50);
                }
                if (cell.kind == E_GoType::Wall) {
                    EXPECT_GT(cell.column, 0);
                    EXPECT_NE(kindAt(i, cell.column - 1), E_GoType::Block);
                }
                if (cell.kind == E_GoType::Food) {
                    EXPECT_GE(cell.value, 1);
                    EXPECT_LE(cell.value, 5);
                }
            }
        }
    }
}

TEST(OlderRows, BeatPercent) {
    struct Case {
        int score;
        const char* text;
    };
    // The expected values are text, so the single decimal is checked too: 294 must give 99.8 and
    // 295 already 99.9, while 0 and 5 both give 0.0.
    for (Case c : {Case{10, "7.2"}, Case{100, "70.3"}, Case{294, "99.8"}, Case{295, "99.9"}, Case{0, "0.0"}, Case{5, "0.0"}})
        EXPECT_EQ(UIPlayAgain::GetOverHeadPercent(c.score), c.text) << c.score;
}

// gm and player are plain pointers that own nothing and stay null until Open has run, so Start and
// Touch may only follow it.
class OlderTest : public testing_support::GameTest {
protected:
    OlderTest() : GameTest("snake") {}
    void SetUp() override {
        GameTest::SetUp();
        MiniGames::Snake2::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        MiniGames::Snake2::SnakeScene::Register(r);
    }
    // Opens the scene and waits until its rows and the head are ready.
    void Open() {
        ASSERT_TRUE(world().LoadScene("SnakeOlder"));
        gm = GameMgrSnake::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_GT(FramesUntil([this] { return gm->_isReady; }, 60), 0);
        player = gm->_player.get();
    }
    // The first input starts play.
    void Start() {
        // Press and release go into separate frames, so the world steps once with the pointer down
        // before it is let go.
        engine::input::InjectPointerDown(0, {360, 640});
        Frames(1);
        engine::input::InjectPointerUp(0, {360, 640});
        Frames(1);
        ASSERT_FALSE(gm->IsGameOver());
    }
    // Calls the collision handler by hand with only the block's object and transform filled in, so
    // the block needn't be anywhere near the head.
    void Touch(Block* block) {
        engine::Collision c;
        c.gameObject = block->gameObject();
        c.transform = block->transform();
        player->OnCollisionEnter(c);
    }
    GameMgrSnake* gm = nullptr;
    Player* player = nullptr;
};

TEST_F(OlderTest, TheFirstInputStartsPlayAndTheCameraFollows) {
    Open();
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_TRUE(gm->_goTipLabel->activeSelf());
    EXPECT_EQ(static_cast<int>(player->_listBodyGo.size()), 4);
    EXPECT_NEAR(gm->_stepX, 1.38f, 1e-4f);
    engine::input::InjectPointerDown(0, {360, 640});
    Frames(1);
    engine::input::InjectPointerUp(0, {360, 640});
    // No frame has run since the release, so it is the press that must have started play.
    EXPECT_FALSE(gm->IsGameOver());
    EXPECT_FALSE(gm->_goTipLabel->activeSelf());
    Frames(60);
    EXPECT_NEAR(player->transform()->position().y, 60, 3);
    // Compared almost exactly: a camera one frame behind the climbing head would fail here.
    EXPECT_FLOAT_EQ(gm->_transCamera->position().y, player->transform()->position().y);
}

TEST_F(OlderTest, ABlockOfThreeIsDrainedOnTheNextFrameAndAfterPointThreeAndPointSixSeconds) {
    Open();
    Start();
    auto* block = PoolMgr::Instance()->Get(E_GoType::Block)->GetComponent<Block>();
    block->SetNum(3);
    block->transform()->setPosition({2000, 0, 0});  // out of the way of the physics
    // Taken before the touch, so the checks below measure only what the drain changes.
    const int segments = static_cast<int>(player->_listBodyGo.size());
    const int score = gm->Score();
    Touch(block);
    int frame = 0;
    std::vector<int> drops;
    int last = 3;
    while (frame < 60 && block->gameObject()->activeSelf()) {
        Frames(1);
        ++frame;
        // Notes the frame of each change, not its size. Three entries for a block of 3 therefore
        // mean it fell one at a time; a fall of two at once would leave fewer.
        if (block->Num() != last) drops.push_back(frame), last = block->Num();
    }
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0], 1);
    // 0.3 seconds is 18 frames at 60 a second, giving drops near frames 1, 19 and 37. The one
    // frame of tolerance allows for rounding in summed frame times.
    EXPECT_NEAR(drops[1], 1 + 18, 1);
    EXPECT_NEAR(drops[2], 1 + 36, 1);
    EXPECT_FALSE(block->gameObject()->activeSelf());
    EXPECT_EQ(static_cast<int>(player->_listBodyGo.size()), segments - 3);
    EXPECT_EQ(player->Num(), segments - 3);
    EXPECT_EQ(gm->Score(), score + 3);
}

TEST_F(OlderTest, TheLastSegmentLostEndsTheGameAndTheBestIsStoredWhenBeaten) {
    engine::Prefs::SetInt("SNAKE_BEST_SCORE", 3);
    Open();
    Start();
    // The fifth call finds no segment and ends the game. The four before it account for the best
    // of 4 expected below, one more than the stored 3.
    for (int i = 0; i < 5; ++i) player->SubBody();  // four segments, then none left
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_FALSE(player->gameObject()->activeSelf());
    auto* panel = gm->_uiPlayAgain->transform();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("SNAKE_BEST_SCORE", -1), 4);
    EXPECT_TRUE(panel->Find("GoHighScore")->gameObject()->activeSelf());
    EXPECT_EQ(panel->Find("TextHighScore")->gameObject()->GetComponent<engine::ui::Text>()->text(), "Best score: 4");
    // A new best shows its own label in place of the beat percent.
    EXPECT_FALSE(panel->Find("TextOverHead")->gameObject()->activeSelf());

    // Play again: a fresh head with four segments, playing at once.
    gm->ReStartGame();
    // No press is injected here, so unlike after Open, play has to begin without input.
    ASSERT_GT(FramesUntil([this] { return gm->_isReady && !gm->IsGameOver(); }, 60), 0);
    EXPECT_EQ(static_cast<int>(player->_listBodyGo.size()), 4);
    EXPECT_EQ(gm->Score(), 0);
}

TEST_F(OlderTest, DamagedBestAndTooManyColumnsFallBack) {
    engine::Prefs::SetInt("SNAKE_BEST_SCORE", -3);
    // A negative stored best reads as 0 and leaves an error in the log.
    EXPECT_EQ(Utils::GetBestScore(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "SNAKE_BEST_SCORE out of range"));
    OlderCourse c;
    c.SetColumns(8);
    // A refused count leaves the course at the five columns it was built with.
    EXPECT_EQ(c._numberOfColumn, 5);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "8 columns asked, 5 kept"));
}

}  // namespace
