#include "games/arena_snake/LeaderboardManager.h"

#include <algorithm>

#include "games/arena_snake/GameManager.h"

namespace Brevan::Kesmiro {

void LeaderboardManager::Start() {
    playerList.assign(static_cast<size_t>(GameManager::enemyCount) + 1, PlayerInfo());
    sb.reserve(256);
}

void LeaderboardManager::MyUpdate(float dt) {
    if (gm_.gameState != GameState::InGame || gm_.allPlayers.size() <= 1) return;
    updateTime -= dt;
    if (updateTime > 0) return;
    updateTime = 1;
    sb.clear();
    // One row per snake now in the arena: rows of snakes gone since would show stale names.
    const size_t n = gm_.allPlayers.size();
    if (playerList.size() < n) playerList.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Player& p = *gm_.allPlayers[i];
        PlayerInfo& row = playerList[i];
        row.username = p.name;
        row.score = p.score;
        row.isPlayer = p.IsPlayer();
    }
    // Highest first; equal scores keep the arena's order so that a replay shows the same board.
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) order_[i] = static_cast<int>(i);
    const size_t top = std::min<size_t>(5, n);
    std::partial_sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(top), order_.end(), [this](int a, int b) {
        int c = playerList[static_cast<size_t>(a)].CompareTo(playerList[static_cast<size_t>(b)]);
        return c != 0 ? c < 0 : a < b;
    });
    for (size_t k = 0; k < top; ++k) {
        const PlayerInfo& row = playerList[static_cast<size_t>(order_[k])];
        if (row.isPlayer) {
            sb += "<color=#DE4D4EFF>";
            sb += row.username;
            sb += "</color>";
        } else {
            sb += row.username;
            sb += ' ';
            sb += std::to_string(row.score);
        }
        sb += '\n';
    }
    leaderList = sb;
    ++refreshes;
}

}  // namespace Brevan::Kesmiro
