// The match controller: bots and respawn, the human's death and the game-over sequence, the
// revive offer, names and the board, pools, and a seeded replay.
#include "ArenaFixture.h"

namespace arena_test {
namespace {

struct AdsOn : AdsSeam {
    int videos = 0, preloads = 0, shown = 0;
    bool isAds_GG0() const override { return false; }
    void PreLoadVideo() override { ++preloads; }
    void SetRewardAdsVideo(int i) override { videos = i; }
    void showAd() override { ++shown; }
};

TEST_F(ArenaTest, SceneStartsTwentyBotsAndReplacesAdjacentDeadOnesInOneFrame) {
    MakeSeeded(5);
    ASSERT_EQ(gm->allPlayers.size(), 20u);
    EXPECT_EQ(gm->allPlayers.front()->playerID, 2);
    EXPECT_EQ(gm->allPlayers.back()->playerID, 21);
    EXPECT_EQ(gm->cameraPos, Vec3(50, 50, -10));
    for (auto& p : gm->allPlayers) {
        EXPECT_GE(p->length, 80);
        EXPECT_LT(p->length, 250);
        EXPECT_EQ(gm->labels[static_cast<size_t>(p->nameTxt)].text, p->name);
    }
    const int third = gm->allPlayers[3]->playerID, fourth = gm->allPlayers[4]->playerID;
    const int labelA = gm->allPlayers[3]->nameTxt, labelB = gm->allPlayers[4]->nameTxt;
    gm->allPlayers[3]->Loose(0, false);
    gm->allPlayers[4]->Loose(0, false);
    gm->DeathPass();
    ASSERT_EQ(gm->allPlayers.size(), 20u);
    EXPECT_EQ(gm->GetPlayerWithID(third), nullptr);
    EXPECT_EQ(gm->GetPlayerWithID(fourth), nullptr);
    EXPECT_EQ(gm->allPlayers[18]->playerID, 22);  // appended, new ids, the old labels
    EXPECT_EQ(gm->allPlayers[19]->playerID, 23);
    EXPECT_EQ(gm->allPlayers[18]->nameTxt, labelA);
    EXPECT_EQ(gm->allPlayers[19]->nameTxt, labelB);
    Frames(600);
    EXPECT_EQ(gm->allPlayers.size(), 20u);
    EXPECT_EQ(gm->labels.size(), 20u);
}

TEST_F(ArenaTest, TheHumansDeathRunsTheGameOverSequence) {
    MakeSeeded(7);
    Items::setBestScore(5);
    gm->StartGame(false);
    PlayerControl* h = static_cast<PlayerControl*>(gm->myPlayer);
    h->Earn(3);  // maxScore 83
    const int label = h->nameTxt;
    gm->keys.Q = true;  // Q kills the human's own snake in its step
    Frames(1);
    gm->keys.Q = false;
    EXPECT_EQ(gm->GetPlayerWithID(1), nullptr);
    EXPECT_EQ(gm->myPlayer, h);  // still pointing at the dead snake
    EXPECT_EQ(gm->finalLength, 83);
    EXPECT_EQ(gm->gameState, GameState::GameOver);
    EXPECT_EQ(rec.yourScore_, 83);
    EXPECT_EQ(rec.high, 83);
    EXPECT_EQ(Items::bestScore(), 83);
    engine::Prefs::Load();  // kept on disk at once
    EXPECT_EQ(Items::bestScore(), 83);
    EXPECT_EQ(gm->labels[static_cast<size_t>(label)].text, "");
    Frames(59);
    EXPECT_EQ(gm->gameState, GameState::GameOver);
    Frames(2);
    EXPECT_EQ(gm->gameState, GameState::MainMenu);
    EXPECT_EQ(rec.endUi, 1);
    EXPECT_EQ(gm->allPlayers.size(), 20u);

    // A new match reuses the human's label: matches leave no labels behind.
    const size_t labels = gm->labels.size();
    for (int i = 0; i < 3; ++i) {
        gm->StartGame(false);
        gm->myPlayer->Loose(0, false);
        Frames(70);
    }
    EXPECT_EQ(gm->labels.size(), labels);
    EXPECT_EQ(gm->gameState, GameState::MainMenu);
}

TEST_F(ArenaTest, TheScorePanelOfTheNextMatchShowsItsLengthAndTheKeptBest) {
    MakeSeeded(7);
    gm->StartGame(false);
    EXPECT_EQ(rec.score, 80);
    EXPECT_EQ(rec.maxScore, 0);
    gm->myPlayer->Earn(3);  // 83
    gm->myPlayer->Loose(0, false);
    Frames(70);
    ASSERT_EQ(Items::bestScore(), 83);
    gm->StartGame(false);
    EXPECT_EQ(rec.score, 80) << "the new match's length";
    EXPECT_EQ(rec.maxScore, 83) << "the kept best";
    gm->myPlayer->Earn(3);
    EXPECT_EQ(rec.maxScore, 83);
    for (int i = 0; i < 20; ++i) gm->myPlayer->Earn(4);
    EXPECT_EQ(rec.maxScore, gm->myPlayer->maxScore);  // a longer snake than the best shows itself
    EXPECT_GT(rec.maxScore, 83);
}

TEST_F(ArenaTest, ReviveOfferOncePerMatchAndTheRevivedSnakeStartsAtTheFinalLength) {
    MakeSeeded(9);
    auto ads = std::make_unique<AdsOn>();
    AdsOn* a = ads.get();
    gm->adsSeam = std::move(ads);
    gm->StartGame(false);
    gm->myPlayer->Loose(0, false);  // died before eating: maxScore 0
    Frames(1);
    EXPECT_EQ(gm->gameState, GameState::InGame);
    EXPECT_TRUE(gm->resurgencePopUp);
    EXPECT_FALSE(gm->noBut);
    EXPECT_EQ(a->preloads, 1);
    Frames(88);
    EXPECT_FALSE(gm->noBut);
    Frames(2);
    EXPECT_TRUE(gm->noBut);  // the refuse button 1.5 s later
    gm->OnResurgenceDeal();
    EXPECT_EQ(a->videos, 7);
    gm->Resurgence(true);
    gm->isCanResurgence = false;  // as the video glue does
    ASSERT_NE(gm->GetPlayerWithID(1), nullptr);
    EXPECT_EQ(gm->myPlayer->length, 0);
    EXPECT_EQ(gm->myPlayer->bodyParts.size(), 11u);  // length 0: ten parts and the head
    EXPECT_EQ(gm->myPlayer->score, 0);
    EXPECT_EQ(rec.score, 0);
    EXPECT_EQ(rec.maxScore, 0);
    gm->myPlayer->Loose(0, false);
    Frames(1);
    EXPECT_EQ(gm->gameState, GameState::GameOver) << "no second offer";
}

// A revived match's best is the highest of all its lives: the panel showed the first life's best
// through the second, shorter one, and the end screen and the stored best took the second's.
TEST_F(ArenaTest, TheMatchKeepsTheBestOfAllItsLivesAsItsPanelShowedIt) {
    MakeSeeded(9);
    gm->adsSeam = std::make_unique<AdsOn>();
    gm->StartGame(false);
    for (int i = 0; i < 3; ++i) gm->myPlayer->Earn(3);
    const int firstBest = gm->myPlayer->maxScore;
    ASSERT_GT(firstBest, 80);
    gm->myPlayer->Loose(0, false);
    Frames(1);
    ASSERT_TRUE(gm->resurgencePopUp);
    gm->Resurgence(true);
    gm->isCanResurgence = false;
    EXPECT_EQ(rec.maxScore, firstBest);
    gm->myPlayer->Loose(6, false);  // cut short: length 50
    gm->myPlayer->Earn(2);
    EXPECT_EQ(rec.maxScore, firstBest) << "the panel keeps the match's best";
    gm->myPlayer->Loose(0, false);
    Frames(1);
    ASSERT_EQ(gm->gameState, GameState::GameOver);
    EXPECT_EQ(rec.yourScore_, firstBest);
    EXPECT_EQ(rec.high, firstBest);
    EXPECT_EQ(Items::bestScore(), firstBest);

    // The next match starts its own best from nothing (the stored best is shown beside it).
    Frames(70);
    Items::setBestScore(0);
    gm->StartGame(false);
    gm->myPlayer->Earn(1);
    gm->myPlayer->Loose(0, false);
    Frames(1);
    gm->OnNoResurgenceDeal();
    EXPECT_EQ(rec.yourScore_, gm->myPlayer->maxScore);
}

TEST_F(ArenaTest, BoardListsTheFiveHighestLiveSnakesWithTheHumanInItsColour) {
    Make();
    const int scores[] = {120, 95, 300, 80, 150, 99};
    for (int i = 0; i < 6; ++i) {
        auto* b = Add({10.0f + 10 * i, 20, 0}, static_cast<float>(scores[i]));
        b->name = "bot" + std::to_string(i);
    }
    auto* h = Human({50, 80, 0}, 80);
    h->name = "me";
    h->score = 100;
    gm->leaderboard.updateTime = 1;
    gm->BoardPass(0.5f);
    EXPECT_EQ(gm->leaderboard.refreshes, 0);  // the first refresh comes after a second
    gm->BoardPass(0.5f);
    EXPECT_EQ(gm->leaderboard.leaderList, "bot2 300\nbot4 150\nbot0 120\n<color=#DE4D4EFF>me</color>\nbot5 99\n");
    // Snakes gone since leave no rows behind.
    gm->RemovePlayerAt(2);
    gm->RemovePlayerAt(3);
    gm->BoardPass(1);
    EXPECT_EQ(gm->leaderboard.leaderList, "bot0 120\n<color=#DE4D4EFF>me</color>\nbot5 99\nbot1 95\nbot3 80\n");
    gm->gameState = GameState::MainMenu;  // frozen outside a match
    gm->BoardPass(1);
    EXPECT_EQ(gm->leaderboard.refreshes, 2);
}

TEST_F(ArenaTest, TypedNamesAreStoredCleanAndTheDefaultComesFromTheTextRow) {
    Make();
    EXPECT_EQ(gm->names.getPlayerName(), lan_36());
    std::string field = "<color=#00FF00>Neo</color>";
    gm->names.nameText = [&] { return field; };
    gm->names.setPlayerName();
    EXPECT_EQ(engine::Prefs::GetString("playerName"), "color=#00FF00Neo");
    field = "";
    gm->names.setPlayerName();  // an empty field keeps the stored name
    EXPECT_EQ(gm->names.getPlayerName(), "color=#00FF00Neo");
    struct Case { std::string in, out; };
    for (const Case& c : {Case{"  Ann ", "Ann"}, Case{"a\x01\nb", "ab"}, Case{"\xff\xfe", ""}, Case{"\xc0\xaf", ""},
                          Case{"蛇蛇", "蛇蛇"}, Case{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"}})
        EXPECT_EQ(CleanName(c.in), c.out) << c.in;
    engine::Prefs::SetString("playerName", "\xff<>");  // damaged: the default, with a log line
    EXPECT_EQ(gm->names.getPlayerName(), lan_36());
    EXPECT_EQ(nameScript::textList_1().size(), 114u);
    EXPECT_EQ(nameScript::textList().size(), 504u);
}

TEST_F(ArenaTest, PoolsGrowOnlyWhenFullAndReuseHiddenCopies) {
    Make();
    std::vector<int> got;
    for (int i = 0; i < 1000; ++i) got.push_back(gm->pool.SpawnBodyPart({0, 0, 0}));
    EXPECT_EQ(gm->pool.list(poolManager::kBodyParts).size(), 1000u);
    int extra = gm->pool.SpawnBodyPart({1, 1, 0});
    EXPECT_EQ(gm->pool.list(poolManager::kBodyParts).size(), 1001u);
    EXPECT_NE(extra, got.back());
    gm->pool.Hide(got[10]);
    EXPECT_EQ(gm->pool.SpawnBodyPart({2, 2, 0}), got[10]);
    EXPECT_NE(gm->pool.SpawnBodyPart({2, 2, 0}), got[10]);

    // Eat effects: two within 4 s use two; each returns 4 s after its own start.
    gm->particles.PlayParticle({1, 1, 0});
    for (int i = 0; i < 60; ++i) gm->particles.Step(1.0f / 60);
    gm->particles.PlayParticle({2, 2, 0});
    EXPECT_EQ(gm->particles.effects.size(), 2u);
    for (int i = 0; i < 180; ++i) gm->particles.Step(1.0f / 60);
    EXPECT_EQ(gm->particles.particles.size(), 1u);
    for (int i = 0; i < 60; ++i) gm->particles.Step(1.0f / 60);
    EXPECT_EQ(gm->particles.particles.size(), 2u);
}

TEST_F(ArenaTest, EatenHeadsOfDeadSnakesAreReusedForNewOnes) {
    MakeSeeded(3, {100, 20, 0, true});
    const size_t heads = gm->pool.list(poolManager::kHeads).size();
    for (int round = 0; round < 10; ++round) {
        gm->allPlayers[0]->Loose(0, false);
        Frames(1);  // it eats its own head in the eating pass, and is replaced
    }
    EXPECT_EQ(gm->pool.list(poolManager::kHeads).size(), heads);
}

// A scripted match: the human starts after a second, steers in a square and dashes now and then.
uint64_t ScriptedMatch(uint64_t seed, int frames) {
    Items::IDs = 1;
    auto gm = std::make_unique<GameManager>(ArenaConfig{}, std::make_unique<SeededRandom>(seed));
    gm->Start();
    for (int f = 0; f < frames; ++f) {
        if (f == 60) gm->StartGame(false);
        const Vec2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        MoveJoystick::direction = dirs[(f / 90) % 4];
        gm->keys.H = f % 200 == 150;
        gm->Frame(1.0f / 60);
        if (gm->gameState == GameState::MainMenu && f > 60) gm->StartGame(false);
    }
    return gm->StateHash();
}

TEST_F(ArenaTest, ASeededScriptedMatchReplaysToTheSameState) {
    const uint64_t a = ScriptedMatch(42, 1800);
    const uint64_t b = ScriptedMatch(42, 1800);
    const uint64_t c = ScriptedMatch(43, 1800);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace arena_test
