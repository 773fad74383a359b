/*
 * Checks what CoinSystem reads from the stored settings when its component is added, and how
 * paying, earning and unlocking change the balance and the open games. A test seeds engine::Prefs,
 * calls Enter() so that the stored values are taken up, then compares Prefs, the CoinEntity
 * singleton and the static unlock flags. Seeding has to come before Enter(), because a value
 * written later waits for the next entry. Settings, flags and event listeners outlive a single
 * component, so the fixture clears them before and after a test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EngineFixture.h"
#include "core/messages/EventDispatcher.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "hall/economy/CoinSystem.h"

using testing_support::EngineTest;

namespace {
class CoinTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes up first and, in TearDown, comes down last, so the clearing calls
        // run while it is in place.
        EngineTest::SetUp();
        engine::Prefs::DeleteAll();
        CoinSystem::ResetForTests();
        EventDispatcher::Cleanup();
    }
    void TearDown() override {
        EventDispatcher::Cleanup();
        CoinSystem::ResetForTests();
        engine::Prefs::DeleteAll();
        EngineTest::TearDown();
    }
    // Creates another "Hall" object per call and leaves the earlier one in the scene. A second
    // call in a test is therefore a new entry that reads whatever Prefs hold by then.
    CoinSystem* Enter() { return engine::GameObject::Create("Hall")->AddComponent<CoinSystem>(); }
};
}  // namespace

TEST_F(CoinTest, FirstRunStoresDefaultsAndOpensUpToStar) {
    std::vector<int> unlocked, locked;
    // Both listeners must be registered before Enter(), since the events are sent during it. The
    // lambdas refer to local vectors, so nothing may dispatch these messages between the end of
    // the test body and the Cleanup in TearDown.
    EventDispatcher::AddListener<EGameId>(GameCore::EMessageType::UnLockedGame, this,
                                          [&](EGameId id) { unlocked.push_back(static_cast<int>(id)); });
    EventDispatcher::AddListener<EGameId>(GameCore::EMessageType::LockedGame, this,
                                          [&](EGameId id) { locked.push_back(static_cast<int>(id)); });
    Enter();
    // The fallback of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(engine::Prefs::GetInt("Coin", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("GameId", -1), 5);
    EXPECT_EQ(engine::Prefs::GetInt("AdsClickTimes", -1), 0);
    EXPECT_EQ(engine::Prefs::GetString("data"), CoinSystem::DayText());
    // The stored id is the last open game: 5 opens ids 0 to 5 and leaves 6, 7 and 8 locked.
    EXPECT_EQ(unlocked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(locked, (std::vector<int>{6, 7, 8}));
}

TEST_F(CoinTest, StoredGameIdDecidesTheFlagsAtEveryEntry) {
    struct Case { int gameId; EGameId open, closed; };
    // The flags are not reset between the cases. The 8 of the first opens the whole range, so the
    // entry with 2 must also close Game2048 again, not just open games. None as the closed game
    // means there is nothing left to check.
    for (Case c : {Case{8, EGameId::Moru, EGameId::None}, Case{2, EGameId::Quib, EGameId::Game2048}}) {
        engine::Prefs::SetInt("GameId", c.gameId);
        Enter();
        EXPECT_TRUE(CoinSystem::IsUnlockedFlag(c.open)) << c.gameId;
        if (c.closed != EGameId::None) {
            EXPECT_FALSE(CoinSystem::IsUnlockedFlag(c.closed)) << c.gameId;
        }
    }
}

// "GameId" -5 locked every game without a word, the first included.
TEST_F(CoinTest, AStoredGameIdThatNamesNoGameReadsAsTheFirstStartValue) {
    // -1 and 9 lie just outside the valid range 0 to 8; the other two are far out on either side.
    for (int stored : {-5, -1, 9, INT_MAX}) {
        SCOPED_TRACE(stored);
        CoinSystem::ResetForTests();
        engine::Prefs::SetInt("GameId", stored);
        logs.clear();
        Enter();
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"GameId\" " + std::to_string(stored)));
        // The replacement is written back as well, so the next entry finds a valid id.
        EXPECT_EQ(engine::Prefs::GetInt("GameId", -1), CoinSystem::kFirstGameId);
        EXPECT_TRUE(CoinSystem::IsUnlockedFlag(EGameId::Jump));
        EXPECT_TRUE(CoinSystem::IsUnlockedFlag(EGameId::Star));
        EXPECT_FALSE(CoinSystem::IsUnlockedFlag(EGameId::PuzzleBall));
    }
    engine::Prefs::SetInt("GameId", 0);  // only the first game: a game, read as it is
    // Without this the warning from the last round of the loop would still be found below.
    logs.clear();
    Enter();
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "GameId"));
    EXPECT_EQ(engine::Prefs::GetInt("GameId", -1), 0);
}

TEST_F(CoinTest, AStoredBalanceBelowZeroReadsAsZero) {
    engine::Prefs::SetInt("Coin", -40);
    Enter();
    EXPECT_EQ(CoinEntity::Instance().coin, 0);
}

TEST_F(CoinTest, PayingAndRefusingAndSaturating) {
    CoinSystem* cs = Enter();
    int calls = 0;
    // The callback runs after the balance has changed, which the check inside it proves.
    cs->AddCoin(30, [&] { ++calls; EXPECT_EQ(CoinEntity::Instance().coin, 30); });
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 30);
    // A refused payment does not run its callback, so the counter stays at the 1 from AddCoin.
    cs->SubCoin(31, [&] { ++calls; });  // short: nothing
    cs->SubCoin(0, [&] { ++calls; });   // not a payment
    cs->SubCoin(-5, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CoinEntity::Instance().coin, 30);
    cs->SubCoin(30, [&] { ++calls; });  // exactly the balance
    EXPECT_EQ(CoinEntity::Instance().coin, 0);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 0);
    cs->AddCoin(INT_MAX);
    // INT_MAX + 10 would overflow int; the sum stops at INT_MAX instead.
    cs->AddCoin(10);
    EXPECT_EQ(CoinEntity::Instance().coin, INT_MAX);
}

TEST_F(CoinTest, UnlockPaysThePriceAndOpensTheGame) {
    CoinSystem* cs = Enter();
    int price = CoinSystem::Price(EGameId::PuzzleBall);
    ASSERT_GT(price, 0);
    cs->UnLocked(EGameId::PuzzleBall);  // no coins: stays locked
    EXPECT_FALSE(CoinSystem::IsUnlockedFlag(EGameId::PuzzleBall));
    cs->AddCoin(price);
    EXPECT_TRUE(cs->CheckCoin(EGameId::PuzzleBall));
    cs->UnLocked(EGameId::PuzzleBall);
    EXPECT_TRUE(CoinSystem::IsUnlockedFlag(EGameId::PuzzleBall));
    // PuzzleBall has id 6, so buying it moves the stored id from 5 to 6, and the next entry opens
    // it again.
    EXPECT_EQ(engine::Prefs::GetInt("GameId"), 6);
    EXPECT_EQ(CoinEntity::Instance().coin, 0);
    EXPECT_TRUE(cs->IfUnLocked(EGameId::Moru));  // every game is a key, whatever its flag
    EXPECT_FALSE(cs->IfUnLocked(EGameId::None));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "不存在None"));
}

TEST_F(CoinTest, DayTextsAreZeroPaddedAndTheCounterResetsOnANewDay) {
    EXPECT_EQ(CoinSystem::DayText().size(), 8u);
    engine::Prefs::SetString("data", "20000101");
    engine::Prefs::SetInt("AdsClickTimes", 4);
    Enter();
    EXPECT_EQ(CoinEntity::Instance().times, 0);
    // The first entry has stored today's text under "data", which is why the next one keeps the 3
    // instead of resetting it.
    engine::Prefs::SetInt("AdsClickTimes", 3);
    Enter();  // same day: kept
    EXPECT_EQ(CoinEntity::Instance().times, 3);
}
