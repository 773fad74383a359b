#pragma once
// Levels of five challenges that run across games. The level manager follows the game root's
// events, counts progress on the current challenge, and announces completed challenges and
// levels. Only the two indices outlive the scene (through the save file); the counters start
// from zero whenever a level is built.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "core/messages/Subscription.h"
#include "engine/runtime/Object.h"
#include "games/tower/Multicast.h"

namespace MiniGames::Tower {

enum class Status : int32_t { Inactive = 0, Active = 1, Completed = 2 };

enum class ChallengeType : int32_t {
    TotalScore = 0,
    TotalPerfectScore = 1,
    ScoreThreeTimes = 2,
    SessionScore = 3,
    SessionPerfectScore = 4,
};

class Challenge {
public:
    Challenge() = default;
    Challenge(int32_t index, ChallengeType type, int32_t targetValue, std::string displayText);
    Challenge(int32_t index, ChallengeType type, int32_t targetValue, int32_t targetGames, std::string displayText);
    void initialize(int32_t index, ChallengeType type, int32_t targetValue, int32_t targetGames, std::string displayText);

    int32_t getIndex() const { return index; }
    ChallengeType getType() const { return type; }
    // The text with {0} the target and {1} the progress; for challenges counted in games {1} is
    // the qualifying games and {2} the games needed.
    std::string getDisplayText() const;
    void resetAchievedValue() { achievedValue = 0; }
    void increaseAchievedValue() { ++achievedValue; }
    // A game counts when its score reached the target.
    void increaseGamesPlayed();
    bool isCompleted() const;

    Status status = Status::Inactive;
    int32_t index = 0;
    ChallengeType type = ChallengeType::TotalScore;
    int32_t targetValue = 0;
    int32_t achievedValue = 0;
    int32_t targetGames = 0;
    int32_t gamesPlayed = 0;
    std::string displayText;
};

class Level {
public:
    static constexpr int kChallengeCount = 5;

    int32_t getIndex() const { return index; }
    const std::array<std::shared_ptr<Challenge>, kChallengeCount>& getChallenges() const { return challenges; }
    // An index past the last gives the last (and one below the first, the first).
    std::shared_ptr<Challenge> getChallenge(int32_t i) const;
    std::string toString() const { return "Level " + std::to_string(index + 1); }
    bool isCompleted() const;

    Status status = Status::Inactive;
    int32_t index = 0;
    std::array<std::shared_ptr<Challenge>, kChallengeCount> challenges;
};

class LevelManager : public engine::Component {
public:
    using Event = Multicast;
    static LevelManager* Instance() { return instance_.get(); }
    static inline Event onLevelUpEvent;
    static inline Event onChallengeUpEvent;

    // The five challenges of a level index, texts in the current language.
    static std::shared_ptr<Level> createLevel(int32_t levelIndex);

    // Both build the level first when there is none.
    std::shared_ptr<Level> getCurrentLevel();
    std::shared_ptr<Challenge> getCurrentChallenge();
    // Builds the level for the current index unless a level that is not completed exists, and
    // takes its current challenge.
    void initialize();

    int32_t currentLevelIndex = 0;
    int32_t currentChallengeIndex = 0;
    // Shared, so a challenge completed with its level stays current, without effect, after the
    // next level is built, until the game ends.
    std::shared_ptr<Level> currentLevel;
    std::shared_ptr<Challenge> currentChallenge;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The game root's events.
    void onGameStarted();
    void onGameOver();
    void onScore();
    void onPerfectScore();
    void updateChallenge();

private:
    static inline engine::Handle<LevelManager> instance_;
    Subscriptions events_;  // the game root's events while enabled
};

}  // namespace MiniGames::Tower
