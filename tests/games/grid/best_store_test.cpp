// 2048's best score in the stored settings ("playerData2048", a fixed text schema read back
// strictly) and the tile materials by value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Game2048Fixture.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "games/grid/game2048/MaterialManager.h"
#include "games/grid/kit/GameSerializer.h"

namespace {

using namespace grid_test;

// AddScore treats the index as a place in the list: one equal to the size appends an entry, a
// lower one keeps the larger of the two amounts, and a higher one leaves the list as it is, so
// indices stay without gaps.
TEST(PlayerData2048, AddScoreGrowsTheListByOneOrKeepsTheLargerAmount) {
    PlayerData d;
    d.AddScore(0, 0);
    d.AddScore(0, 120);
    d.AddScore(0, 80);  // smaller: kept
    d.AddScore(1, 5);
    d.AddScore(3, 9);  // two beyond the end: refused
    ASSERT_EQ(d.scores.size(), 2u);
    EXPECT_FLOAT_EQ(d.scores[0].amount, 120);
    EXPECT_EQ(d.scores[1].index, 1);
    // Entries are written as index=amount, joined by semicolons with none at the end, and a whole
    // amount carries no decimal point.
    EXPECT_EQ(d.ToText(), "scores:0=120;1=5");
}

TEST(PlayerData2048, TheSchemaReadsBackWhatItWritesAndNothingElse) {
    // The bare prefix is a valid record with an empty list, and a fraction is allowed. Comparing
    // the text again after the round trip shows that a record has one accepted spelling.
    for (const char* good : {"scores:", "scores:0=0", "scores:0=2048;1=12.5", "scores:0=1000000000"}) {
        auto d = PlayerData::FromText(good);
        ASSERT_TRUE(d) << good;
        EXPECT_EQ(d->ToText(), good);
    }
    // Indices must count up from 0 without gaps or leading zeros. Amounts take plain digits, with
    // no sign or exponent and with digits on both sides of a point. The long list has 17 entries,
    // one more than index 15 would end on, and 2000000000 is over the limit that 1000000000 still
    // meets.
    for (const char* bad : {"", "scores", "Scores:0=1", "scores:1=5", "scores:0=5;2=1", "scores:0=-1", "scores:0=+1",
                            "scores:0=1e3", "scores:0=inf", "scores:0=nan", "scores:0=1.", "scores:0=.5",
                            "scores:00=1", "scores:0=1;", "scores:0=1;;1=2", "scores:0=2000000000", "scores:0=1 ",
                            "scores:0=1;1=1;2=1;3=1;4=1;5=1;6=1;7=1;8=1;9=1;10=1;11=1;12=1;13=1;14=1;15=1;16=1",
                            "AAEAAAD/////AQAAAAAAAAAMAgAAAA=="})
        EXPECT_FALSE(PlayerData::FromText(bad)) << bad;
}

TEST_F(Game2048Test, ADamagedStoredBestStartsFromZeroWithALogLineAndIsStoredAfresh) {
    for (const char* stored : {"scores:0=-7", "not a record"}) {
        SCOPED_TRACE(stored);
        // The setting has to be in place before Open, because the best is read while the scene
        // starts. Clearing the logs ties the warning to this opening.
        engine::Prefs::SetString(PlayerData::kKey, stored);
        logs.clear();
        Open();
        EXPECT_EQ(Label("BestScoreLabel"), "0");
        EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey), "scores:0=0");
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "playerData2048"));
    }
    engine::Prefs::DeleteKey(PlayerData::kKey);
    engine::Prefs::SetInt(PlayerData::kKey, 5);  // a number where the text belongs
    logs.clear();
    Open();
    EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey), "scores:0=0");
}

// A best of 512 with any flaw in its text showed 0 and was stored at once as "scores:0=0", with no
// copy kept.
TEST_F(Game2048Test, AStoredBestWithAFlawIsReadAsFarAsItCanBeAndTheTextKeptAside) {
    for (const char* stored : {"scores:0=512;1=abc", "scores:0=512;", "scores:0=512 ", "scores: 0 = 512", " scores:0=512;1=5;x"}) {
        SCOPED_TRACE(stored);
        // A fresh fixture for each text gives an empty data folder, so a kept copy found below
        // can't come from the case before.
        TearDown();
        SetUp();
        engine::Prefs::SetString(PlayerData::kKey, stored);
        // Saved before the scene opens, so that the flawed text is on disk when the game comes to
        // read it.
        ASSERT_TRUE(engine::Prefs::Save());
        logs.clear();
        Open();
        EXPECT_EQ(Label("BestScoreLabel"), "512");
        // Compared as a prefix, since entries after the first may survive too, such as the 1=5 in
        // the last text.
        EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey).rfind("scores:0=512", 0), 0u);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "playerData2048"));
        ASSERT_TRUE(engine::Prefs::Save());
        std::string kept;
        for (auto& n : dir.Names())
            if (n.rfind("prefs.json.kept-", 0) == 0) kept = n;
        ASSERT_FALSE(kept.empty()) << "the text as it was, kept aside";
        auto copy = engine::files::ReadFile(dir.path / kept);
        ASSERT_TRUE(copy);
        // The dump puts the text in JSON quotes, as the settings file holds it. For "scores:0=512
        // " the closing quote must follow the space, so a trimmed copy would not match.
        EXPECT_NE(copy->find(nlohmann::json(stored).dump()), std::string::npos) << *copy;
    }
}

TEST_F(Game2048Test, AGameOverBelowTheBestKeepsTheBestAndStoresTheRecordAgain) {
    engine::Prefs::SetString(PlayerData::kKey, "scores:0=900");
    Open();
    engine::Prefs::DeleteKey(PlayerData::kKey);  // to see it written again
    // Called directly, without playing to a loss: the board holds just the two opening 2s, far
    // below the stored 900.
    gm->OnGameOverIn();
    EXPECT_EQ(engine::Prefs::GetString(PlayerData::kKey), "scores:0=900");
    EXPECT_TRUE(Find("GameOverPanel/GoScoreCurrent")->activeSelf());
}

TEST_F(Game2048Test, MaterialsRepeatFromTheStartAndAValueBeyondTakesTheLast) {
    // The materials are added before the build ends, so the list is complete by the time the table
    // of values is checked.
    world().BeginBuild();
    auto* mm = engine::GameObject::Create("Materials")->AddComponent<MaterialManager>();
    for (int i = 0; i < 3; ++i) mm->materials.push_back(engine::render::Material::Create());
    world().EndBuild();
    // One entry for each power of two from 2 to 2048. The n-th power takes material (n - 1) % 3:
    // 16 is the 4th, so 3 % 3 = 0, and 2048 is the 11th, so 10 % 3 = 1.
    EXPECT_EQ(mm->hashed.size(), 11u);
    EXPECT_EQ(mm->GetMaterial(2), mm->materials[0]);
    EXPECT_EQ(mm->GetMaterial(4), mm->materials[1]);
    EXPECT_EQ(mm->GetMaterial(8), mm->materials[2]);
    EXPECT_EQ(mm->GetMaterial(16), mm->materials[0]);
    EXPECT_EQ(mm->GetMaterial(2048), mm->materials[1]);
    EXPECT_EQ(mm->GetMaterial(4096), mm->materials[2]);
    // A value that is no power of two has no entry either and gets the last material, as one past
    // 2048 does.
    EXPECT_EQ(mm->GetMaterial(3), mm->materials[2]);
}

}  // namespace
