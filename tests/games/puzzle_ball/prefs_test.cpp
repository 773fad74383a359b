// Stored progress, the gem balance and the scrambled values: keys, first-start values, and what
// a damaged or out-of-range value reads as.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "games/puzzle_ball/CurrencyController.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/SelectLevelControler.h"
#include "games/puzzle_ball/Sound.h"

namespace {

using namespace puzzle_test;
using Store = engine::Prefs;

// Nothing is written to the store before these reads, so each expected value is the fallback of
// its getter.
TEST_F(PuzzleTest, NothingStoredReadsAsAFirstStart) {
    EXPECT_EQ(Prefs::currentMode(), LevelMode::Classic);
    // The two modes fall back differently, Classic for the current one and Star for the one to
    // continue, so a fallback shared by both getters would fail here.
    EXPECT_EQ(Prefs::continuePlayMode(), LevelMode::Star);
    EXPECT_EQ(Prefs::continuePlayWorld(), 0);
    EXPECT_EQ(Prefs::continuePlayLevel(), 0);
    for (int w = 0; w < Const::NUMWORLD; ++w) EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Star, w), 0);
    // World 0 is open without a stored key, while later worlds need one.
    EXPECT_TRUE(Prefs::IsWorldUnlocked(LevelMode::Star, 0));
    EXPECT_FALSE(Prefs::IsWorldUnlocked(LevelMode::Star, 1));
    // -1 means no best move yet. Zero can't serve for that, as a stored 0 counts as damaged in the
    // range test below.
    EXPECT_EQ(Prefs::bestMove(), -1);
    EXPECT_EQ(Prefs::GetNumStar(0, 0), 0);
    EXPECT_EQ(Prefs::gateMark(), 1);
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_TRUE(SelectLevelControler::GiftAvalible());
}

TEST_F(PuzzleTest, KeysNameTheModeWorldAndLevel) {
    // The key texts are spelled out because progress already stored is found only under these
    // exact names; a changed format would make it read as a first start.
    EXPECT_EQ(Prefs::UnlockedLevelKey(LevelMode::Star, 0), "unlocked_level_Star_0");
    EXPECT_EQ(Prefs::UnlockWorldKey(LevelMode::Classic, 4), "unlock_world_Classic_4");
    EXPECT_EQ(Prefs::NumStarKey(LevelMode::Star, 2, 59), "num_star_Star_2_59");
    EXPECT_EQ(Prefs::BestMoveKey(LevelMode::Classic, 1, 7), "best_move_Classic_1_7");
    // Mode, world and level must be set first: setUnlockedLevel and setBestMove take no indexes
    // and build their keys from the current ones. SetNumStar is given world and level but still
    // takes the mode from here.
    Prefs::setCurrentMode(LevelMode::Star);
    Prefs::setCurrentWorld(1);
    Prefs::setCurrentLevel(7);
    Prefs::setUnlockedLevel(8);
    Prefs::SetNumStar(1, 7, 2);
    Prefs::setBestMove(12);
    Prefs::setGateMark(20);
    EXPECT_EQ(Store::GetString("currentMode"), "Star");
    EXPECT_EQ(Store::GetInt("unlocked_level_Star_1"), 8);
    EXPECT_EQ(Store::GetInt("num_star_Star_1_7"), 2);
    EXPECT_EQ(Store::GetInt("best_move_Star_1_7"), 12);
    EXPECT_EQ(Store::GetInt("PuzzleBallLevel"), 20);
    // Stars and best moves are those of the current mode.
    Prefs::setCurrentMode(LevelMode::Classic);
    EXPECT_EQ(Prefs::GetNumStar(1, 7), 0);
    // World 1 and level 7 are still current, so this looks up best_move_Classic_1_7, which was
    // never written; the 12 stays under the Star key.
    EXPECT_EQ(Prefs::bestMove(), -1);
}

TEST_F(PuzzleTest, OutOfRangeValuesReadAsTheirFirstStartValue) {
    const struct {
        const char* key;
        Store::Value value;
    } damaged[] = {
        {"currentMode", std::string("Arcade")},  {"continue_play_mode", 3},          {"currentWorld", 9},
        {"currentLevel", -1},                    {"continue_play_level", 60},        {"unlocked_level_Star_0", 61},
        {"unlocked_level_Classic_0", -4},        {"unlock_world_Star_1", 7},         {"num_star_Classic_0_0", 4},
        {"best_move_Classic_0_0", 0},            {"best_move_Classic_0_0", -9},      {"PuzzleBallLevel", 75},
        {"PuzzleBall_LastBonusTime", std::string("soon")}, {"PuzzleBall_LastBonusTime", 5},
    };
    // The clock is pinned so that gift times can be compared for equality; with a running clock,
    // two readings would differ.
    const int64_t now = 132539328000000000;
    engine::datetime::SetClockForTests([now] { return now; });
    for (const auto& d : damaged) {
        // Each row starts from an empty store, so the damaged key is the only one present and a
        // log entry can't come from an earlier row.
        Store::DeleteAll();
        if (auto* i = std::get_if<int>(&d.value))
            Store::SetInt(d.key, *i);
        else
            Store::SetString(d.key, std::get<std::string>(d.value));
        // Cleared after the write, so what is logged below comes from the reads. Every getter is
        // read for every row, which also shows that one bad value doesn't disturb the others.
        logs.clear();
        EXPECT_EQ(Prefs::currentMode(), LevelMode::Classic) << d.key;
        EXPECT_EQ(Prefs::continuePlayMode(), LevelMode::Star) << d.key;
        EXPECT_EQ(Prefs::currentWorld(), 0) << d.key;
        EXPECT_EQ(Prefs::currentLevel(), 0) << d.key;
        EXPECT_EQ(Prefs::continuePlayLevel(), 0) << d.key;
        EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Star, 0), 0) << d.key;
        EXPECT_EQ(Prefs::GetUnlockedLevel(LevelMode::Classic, 0), 0) << d.key;
        // The row storing 7 shows that a nonzero number alone doesn't open a world.
        EXPECT_FALSE(Prefs::IsWorldUnlocked(LevelMode::Star, 1)) << d.key;
        EXPECT_EQ(Prefs::GetNumStar(0, 0), 0) << d.key;
        // The best_move rows use Classic, world 0 and level 0 because those are the current values
        // when nothing else is stored.
        EXPECT_EQ(Prefs::bestMove(), -1) << d.key;
        EXPECT_EQ(Prefs::gateMark(), 1) << d.key;
        EXPECT_EQ(Prefs::nextGiftTime(), now) << d.key;
        EXPECT_FALSE(logs.empty()) << d.key << " was read without a word";
    }
    // A gift time far ahead counted down for years ("69890150:50:09"): it counts as one wait
    // from now, as the knife game's gift does.
    Store::SetString("PuzzleBall_LastBonusTime", "2650467743999999999");
    // This text parses as a number, so unlike the two damaged gift times above it gives a full
    // wait instead of a gift due now.
    EXPECT_EQ(Prefs::nextGiftTime(), now + Prefs::kGiftWaitMinutes * engine::datetime::kTicksPerMinute);
    // World 4 is no world: it opened a page of locked levels, or a level that cannot be played.
    for (const char* key : {"continue_play_world", "currentWorld"}) {
        Store::SetInt(key, Const::NUMWORLD);
        logs.clear();
        EXPECT_EQ(std::string(key) == "currentWorld" ? Prefs::currentWorld() : Prefs::continuePlayWorld(), 0) << key;
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, key)) << key;
        // The last valid index, 3, must come back unchanged, which pins the limit between 3 and 4.
        Store::SetInt(key, Const::NUMWORLD - 1);
        EXPECT_EQ(std::string(key) == "currentWorld" ? Prefs::currentWorld() : Prefs::continuePlayWorld(), 3) << key;
    }
    EXPECT_TRUE(!Prefs::IsWorldUnlocked(LevelMode::Star, 4));
    // Unlocking doesn't check the range: the key for world 4 is written although the last world is
    // 3.
    Prefs::UnlockWorld(LevelMode::Star, 4);
    EXPECT_EQ(Store::GetInt("unlock_world_Star_4"), 1);
}

TEST_F(PuzzleTest, ScrambledValuesHideThePlainValueAndRefuseAnEditedOne) {
    CurrencyController::SetBalance(1234);
    const std::string stored = Store::GetString(CurrencyController::CURRENCY);
    EXPECT_EQ(stored.find("1234"), std::string::npos) << stored;
    EXPECT_EQ(CurrencyController::GetBalance(), 1234);
    // The same value of another key is stored otherwise: a copied text is no value of its own.
    ScrambledPrefs::SetInt("numof_enter_scene_PuzzleBall_Main", 1234);
    EXPECT_NE(Store::GetString("numof_enter_scene_PuzzleBall_Main"), stored);
    Store::SetString("numof_enter_scene_PuzzleBall_Main", stored);
    // The key takes part in the scrambling, so text copied from the currency key doesn't
    // unscramble here and the default passed in, 0, is returned.
    EXPECT_EQ(ScrambledPrefs::GetInt("numof_enter_scene_PuzzleBall_Main", 0), 0);
    // Edited by hand, cut short, a plain number or negative: the first-start balance, logged.
    std::string flipped = stored;
    // Picks a letter that differs from the present one, so the text is sure to change.
    flipped[3] = flipped[3] == 'a' ? 'b' : 'a';
    // The last value is scrambled properly under the right key, so only its negative number can
    // get it refused.
    for (const Store::Value& v : {Store::Value(flipped), Store::Value(stored.substr(0, 9)), Store::Value(99999),
                                 Store::Value(ScrambledPrefs::Scramble(CurrencyController::CURRENCY, "i:-5"))}) {
        if (auto* i = std::get_if<int>(&v))
            Store::SetInt(CurrencyController::CURRENCY, *i);
        else
            Store::SetString(CurrencyController::CURRENCY, std::get<std::string>(v));
        logs.clear();
        EXPECT_EQ(CurrencyController::GetBalance(), 10);
        EXPECT_FALSE(logs.empty());
    }
    ScrambledPrefs::SetBool(Sound::kEnabledKey, false);
    EXPECT_FALSE(Sound::IsEnabled());
    // The plain text carries a type tag before the value: "b:" for a bool, "i:" for an integer as
    // in the -5 case above.
    EXPECT_EQ(ScrambledPrefs::Unscramble(Sound::kEnabledKey, Store::GetString(Sound::kEnabledKey)), std::string("b:0"));
}

TEST_F(PuzzleTest, GemsAreCreditedDebitedOnlyWhenCoveredAndWrittenAtOnce) {
    int changed = 0, increased = 0;
    CurrencyController::onBalanceChanged.AddListener([&] { ++changed; });
    CurrencyController::onBallanceIncreased.AddListener([&](int n) { increased += n; });
    // The first-start balance of 10 plus 7 gives 17.
    CurrencyController::CreditBalance(7);
    EXPECT_EQ(CurrencyController::GetBalance(), 17);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(increased, 7);
    EXPECT_FALSE(Store::pending());  // flushed to disk
    // One gem more than the balance: the debit is refused as a whole, and the final count of
    // changes shows that no listener was called.
    EXPECT_FALSE(CurrencyController::DebitBalance(18));
    EXPECT_EQ(CurrencyController::GetBalance(), 17);
    EXPECT_TRUE(CurrencyController::DebitBalance(17));
    // A stored zero reads as 0 and not as the first-start 10, so spending everything doesn't
    // refill the balance.
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    // Two changes: the credit and the covered debit.
    EXPECT_EQ(changed, 2);
}

}  // namespace
