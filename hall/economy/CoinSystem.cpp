/*
 * Holds the coin balance and each game's open state in static storage, so callers need no live
 * component, and mirrors them in Prefs. Awake loads the price table and the flags once a run, then
 * settles the day's ad count, the balance and the highest open game from storage and announces
 * each game's state as an event. A purchase goes from UnLocked through Price to SubCoin, whose
 * callback opens the game before the reduced balance is stored.
 */
#include "hall/economy/CoinSystem.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>

#include <fmt/format.h>

#include "core/messages/EventDispatcher.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "hall/catalogue/GameCatalogue.h"

CoinEntity& CoinEntity::Instance() {
    static CoinEntity e;
    return e;
}

void CoinSystem::ResetForTests() {
    instance_.reset();
    dicUnLockedGame.clear();
    haveFlags_ = false;
    dicUnLockedGameCfg.clear();
    haveCfg_ = false;
    CoinEntity::Instance() = CoinEntity{};
}

std::string CoinSystem::DayText() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{:04}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void CoinSystem::Awake() {
    // The first component to wake keeps the slot; a later one still runs the loading below.
    if (!instance_) instance_ = this;
    if (!haveCfg_) {
        dicUnLockedGameCfg = CfgData::CfgReader::LoadCfgDataFormCSV("UnLockedGameCfg");
        haveCfg_ = true;
    }
    if (!haveFlags_) {
        // Every game of the hall is a key; a game's catalogue entry says whether it starts open.
        dicUnLockedGame.clear();
        for (EGameId id : AllGameIds()) {
            const MiniGamesHall::GameEntry* entry = MiniGamesHall::GameCatalogue::Get().FindId(id);
            dicUnLockedGame[id] = entry && entry->unlockedAtStart;
        }
        haveFlags_ = true;
    }
    using engine::Prefs;
    std::string today = DayText();
    if (!Prefs::HasKey("data")) {
        Prefs::SetInt("AdsClickTimes", 0);
        Prefs::SetString("data", today);
    } else if (Prefs::GetString("data") != today) {
        // The test is for a different day, not a later one, so a clock set back also restarts the
        // count.
        Prefs::SetString("data", today);
        Prefs::SetInt("AdsClickTimes", 0);
    }
    CoinEntity& e = CoinEntity::Instance();
    e.times = Prefs::GetInt("AdsClickTimes", 0);
    if (Prefs::HasKey("Coin")) {
        e.coin = Prefs::GetInt("Coin", 0);
        if (e.coin < 0) {
            // Spending stops at zero, so a stored balance below it is damaged.
            engine::LogWarning("stored \"Coin\" below 0 (" + std::to_string(e.coin) + "), read as 0");
            e.coin = 0;
        }
    } else {
        e.coin = 0;
        Prefs::SetInt("Coin", 0);
    }
    // Ids run from 0 without gaps, so the map's size is one past the highest id: nine games allow
    // 0 to 8.
    int count = static_cast<int>(dicUnLockedGame.size());
    int highest = Prefs::GetInt("GameId", kFirstGameId);
    if (highest < 0 || highest >= count) {
        // -5 locked every game, the first included.
        engine::LogWarning("stored \"GameId\" " + std::to_string(highest) + " names no game; read as " +
                           std::to_string(kFirstGameId) + ", its first-start value");
        highest = kFirstGameId;
    }
    Prefs::SetInt("GameId", highest);
    // The stored id is a high-water mark: 5 opens ids 0 to 5 and locks 6 to 8.
    for (int i = 0; i < count; ++i) {
        auto id = static_cast<EGameId>(i);
        if (i > highest) {
            EventDispatcher::TriggerEvent(GameCore::EMessageType::LockedGame, id);
            dicUnLockedGame[id] = false;
        } else {
            EventDispatcher::TriggerEvent(GameCore::EMessageType::UnLockedGame, id);
            dicUnLockedGame[id] = true;
        }
    }
}

void CoinSystem::AddCoin(int value, DelAddCoin delAddCoin) {
    CoinEntity& e = CoinEntity::Instance();
    // Widened before adding, because 2147483647 + 1 would overflow an int; the clamp then holds
    // the balance at 2147483647.
    long long sum = static_cast<long long>(e.coin) + value;
    e.coin = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    if (delAddCoin) delAddCoin();
    // Reads the field again rather than the sum, so a balance changed by the callback is the one
    // stored.
    engine::Prefs::SetInt("Coin", e.coin);
}

void CoinSystem::SubCoin(int value, DelSubCoin delSubCoin) {
    CoinEntity& e = CoinEntity::Instance();
    // With 50 coins a price of 50 leaves 0 and 51 is refused. Refusing negative amounts also keeps
    // a payment from adding coins.
    if (value <= 0 || e.coin < value) return;
    e.coin -= value;
    if (delSubCoin) delSubCoin();
    engine::Prefs::SetInt("Coin", e.coin);
}

int CoinSystem::Price(EGameId id) {
    auto col = dicUnLockedGameCfg.find("Price");
    if (col == dicUnLockedGameCfg.end()) return 0;
    // The table is column first, then row, and rows count from 1: Jump, id 0, is row "1".
    auto row = col->second.find(std::to_string(static_cast<int>(id) + 1));
    if (row == col->second.end()) return 0;
    int price = 0;
    const std::string& s = row->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), price);
    // from_chars stops at the first non-digit without an error, so the end check is what makes
    // "12x" read as 0 instead of 12.
    return ec == std::errc() && p == s.data() + s.size() ? price : 0;
}

bool CoinSystem::CheckCoin(EGameId id) const { return CoinEntity::Instance().coin >= Price(id); }

// Tests only that the id has an entry, so a locked game gives true as well; IsUnlockedFlag reads
// the state itself.
bool CoinSystem::IfUnLocked(EGameId id) const {
    if (dicUnLockedGame.count(id)) return true;
    engine::LogError("不存在" + ToString(id));
    return false;
}

bool CoinSystem::IsUnlockedFlag(EGameId id) {
    auto it = dicUnLockedGame.find(id);
    return it != dicUnLockedGame.end() && it->second;
}

void CoinSystem::SetUnlockedFlag(EGameId id) {
    if (auto it = dicUnLockedGame.find(id); it != dicUnLockedGame.end()) it->second = true;
}

void CoinSystem::UnLocked(EGameId id) {
    auto it = dicUnLockedGame.find(id);
    if (it == dicUnLockedGame.end()) {
        engine::LogError("不存在" + ToString(id));
        return;
    }
    if (it->second) return;
    // SubCoin runs this callback only when it pays, so the flag, the stored id and the event
    // change together or not at all.
    SubCoin(Price(id), [id] {
        dicUnLockedGame[id] = true;
        engine::Prefs::SetInt("GameId", static_cast<int>(id));
        EventDispatcher::TriggerEvent(GameCore::EMessageType::UnLockedGame, id);
    });
}
