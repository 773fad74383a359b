/*
 * Reads and writes two whole numbers in the engine's preferences. Both getters go through Checked,
 * so a negative stored value reaches neither a caller nor the sum in AddCoins.
 */
#include "games/template_ball/utils/StoredScores.h"

#include <algorithm>
#include <limits>

#include "core/helpers/DebugUtil.h"
#include "engine/data/Prefs.h"

namespace Brevan::Utils {

int32_t StoredScores::Checked(const std::string& key, int stored) {
    if (stored >= 0) return stored;
    DebugUtil::Warning("damaged " + key + " " + std::to_string(stored) + ": read as 0");
    return 0;
}

int32_t StoredScores::GetCoins() const { return Checked(coinsKey_, engine::Prefs::GetInt(coinsKey_, 0)); }

int32_t StoredScores::GetBestScore() const { return Checked(bestKey_, engine::Prefs::GetInt(bestKey_, 0)); }

void StoredScores::AddCoins(int32_t n) const {
    // Added in 64 bits so that it cannot overflow before the clamp: 2147483647 plus 1 stays
    // 2147483647, and 5 plus -8 is held at 0.
    const int64_t sum = static_cast<int64_t>(GetCoins()) + n;
    const int64_t held = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max());
    engine::Prefs::SetInt(coinsKey_, static_cast<int>(held));
    engine::Prefs::Save();
}

void StoredScores::SetBestScore(int32_t score) const {
    if (score <= GetBestScore()) return;
    engine::Prefs::SetInt(bestKey_, score);
    engine::Prefs::Save();
}

}  // namespace Brevan::Utils
