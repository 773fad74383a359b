#pragma once
// The live board: the five longest snakes, refreshed once a second while a match runs, with the
// human's line in its own colour and without a number.
#include <string>
#include <vector>

namespace Brevan::Kesmiro {

class GameManager;

struct PlayerInfo {
    std::string username;
    int score = 0;
    bool isPlayer = false;
    PlayerInfo() = default;
    PlayerInfo(std::string name, int s, bool p) : username(std::move(name)), score(s), isPlayer(p) {}
    int CompareTo(const PlayerInfo& other) const { return other.score < score ? -1 : (other.score > score ? 1 : 0); }
};

class LeaderboardManager {
public:
    explicit LeaderboardManager(GameManager& gm) : gm_(gm) {}
    void Start();
    void MyUpdate(float dt);

    std::string leaderList;  // the text shown
    int refreshes = 0;
    float updateTime = 1;
    std::vector<PlayerInfo> playerList;

private:
    GameManager& gm_;
    std::string sb;
    std::vector<int> order_;
};

}  // namespace Brevan::Kesmiro
