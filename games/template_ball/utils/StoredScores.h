#pragma once
// A game's two stored whole numbers, its coin balance and its best score, under its own keys in
// the stored settings. A missing value reads as 0; a stored value below 0 is damaged and reads
// as 0 too, with a log line.
#include <cstdint>
#include <string>

namespace Brevan::Utils {

class StoredScores {
public:
    StoredScores(const char* coinsKey, const char* bestKey) : coinsKey_(coinsKey), bestKey_(bestKey) {}
    int32_t GetCoins() const;
    int32_t GetBestScore() const;
    // Stores the balance plus n (held within the 32-bit range) and saves.
    void AddCoins(int32_t n) const;
    // Stores and saves only a score above the stored best.
    void SetBestScore(int32_t score) const;
    // A stored value as the game takes it.
    static int32_t Checked(const std::string& key, int stored);

private:
    const char* coinsKey_;
    const char* bestKey_;
};

// A game's stored values as static calls under its two keys (each a constant char array with a
// name, so that it can stand as a template argument).
template <const char* CoinsKey, const char* BestKey>
struct StoredScoresUnder {
    static constexpr const char* PLAYER_PREFS_COINS = CoinsKey;
    static constexpr const char* PLAYER_PREFS_BEST_SCORE = BestKey;
    static int32_t GetCoins() { return Store().GetCoins(); }
    static int32_t GetBestScore() { return Store().GetBestScore(); }
    static void AddCoins(int32_t n) { Store().AddCoins(n); }
    static void SetBestScore(int32_t score) { Store().SetBestScore(score); }

private:
    static StoredScores Store() { return {CoinsKey, BestKey}; }
};

}  // namespace Brevan::Utils
