#pragma once
// The one coin balance and the per-game unlock flags.
#include <functional>
#include <map>
#include <string>

#include "core/data/CfgReader.h"
#include "engine/runtime/Component.h"
#include "hall/economy/EGameId.h"

using DelAddCoin = std::function<void()>;
using DelSubCoin = std::function<void()>;
using DelPlayCoinEffect = std::function<void()>;

// The balance in memory, made on first use and kept for the whole run.
class CoinEntity {
public:
    static CoinEntity& Instance();
    int coin = 0;
    int times = 0;  // today's store ad clicks
};

class CoinSystem : public engine::Component {
public:
    static CoinSystem* instance() { return instance_.get(); }
    // "GameId", the highest open game, at a first start; a stored value that names no game reads
    // as it too, with a warning.
    static constexpr int kFirstGameId = 5;

    // Adds to the balance (stopping at the largest 32-bit value), runs the callback, stores "Coin".
    void AddCoin(int value, DelAddCoin delAddCoin = {});
    // Pays when the balance covers a positive amount; otherwise nothing happens at all.
    // Needs no hall: the games pay revives and unlocks with it.
    static void SubCoin(int value, DelSubCoin delSubCoin = {});
    bool CheckCoin(EGameId eGameId) const;
    bool IfUnLocked(EGameId eGameId) const;
    void UnLocked(EGameId eGameId);

    void Awake() override;

    // The price of a game from the table (row = id + 1); 0 when the table lacks it.
    static int Price(EGameId eGameId);
    // Today's day text: year, month and day zero-padded ("20250115"), so no two days share one.
    static std::string DayText();
    static bool IsUnlockedFlag(EGameId id);
    // Marks a known game open for this run (the sign-in's gift); unknown ids change nothing.
    static void SetUnlockedFlag(EGameId id);
    // Forgets what this run has read (tests).
    static void ResetForTests();

private:
    static inline engine::Handle<CoinSystem> instance_;
    static inline std::map<EGameId, bool> dicUnLockedGame;
    static inline bool haveFlags_ = false;
    static inline CfgData::DicContent dicUnLockedGameCfg;
    static inline bool haveCfg_ = false;
};
