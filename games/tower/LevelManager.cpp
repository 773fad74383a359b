/*
 * Turns game events into progress on one challenge at a time. A score raises the current
 * challenge's counter and updateChallenge then tests it, while the end of a game counts the game,
 * tests again and only then clears per-game counters. Completing a challenge moves the index at
 * once, but the current challenge object is swapped only at game over or in initialize. New levels
 * and challenges start Inactive and can't complete until a game start makes them Active.
 */
#include "games/tower/LevelManager.h"

#include <algorithm>

#include "core/language/LanguageDefine.h"
#include "engine/l10n/Localization.h"
#include "games/tower/GameManager.h"

namespace MiniGames::Tower {

Challenge::Challenge(int32_t index, ChallengeType type, int32_t targetValue, std::string displayText) {
    // Zero target games means that the number of games plays no part in completion.
    initialize(index, type, targetValue, 0, std::move(displayText));
}

Challenge::Challenge(int32_t index, ChallengeType type, int32_t targetValue, int32_t targetGames, std::string displayText) {
    initialize(index, type, targetValue, targetGames, std::move(displayText));
}

void Challenge::initialize(int32_t index_, ChallengeType type_, int32_t targetValue_, int32_t targetGames_,
                           std::string displayText_) {
    index = index_;
    type = type_;
    targetValue = targetValue_;
    targetGames = targetGames_;
    displayText = std::move(displayText_);
    status = Status::Inactive;
}

std::string Challenge::getDisplayText() const {
    if (targetGames < 1)
        return LanguageDefine::Format(displayText, {std::to_string(targetValue), std::to_string(achievedValue)});
    return LanguageDefine::Format(displayText,
                                  {std::to_string(targetValue), std::to_string(gamesPlayed), std::to_string(targetGames)});
}

void Challenge::increaseGamesPlayed() {
    // Reads the score of the game just ended, so it must run before that score is reset. A target
    // of 0 or less never counts a game.
    if (targetValue > 0 && achievedValue >= targetValue) ++gamesPlayed;
}

bool Challenge::isCompleted() const {
    switch (status) {
        case Status::Completed: return true;
        // With target 4 and 3 games, a score of 4 is not enough until gamesPlayed is 3.
        case Status::Active: return (targetGames < 1 || gamesPlayed >= targetGames) && achievedValue >= targetValue;
        case Status::Inactive: return false;
    }
    return false;
}

std::shared_ptr<Challenge> Level::getChallenge(int32_t i) const {
    // The index reaches 5 for a moment when the fifth challenge completes; clamping gives the
    // fifth again instead of reading past the array.
    return challenges[static_cast<size_t>(std::clamp(i, 0, kChallengeCount - 1))];
}

bool Level::isCompleted() const {
    switch (status) {
        case Status::Completed: return true;
        // Challenges are taken in order, so the last one stands for the whole level.
        case Status::Active: return challenges.back()->isCompleted();
        case Status::Inactive: return false;
    }
    return false;
}

std::shared_ptr<Level> LevelManager::createLevel(int32_t levelIndex) {
    auto level = std::make_shared<Level>();
    level->index = levelIndex;
    // Targets grow with the level number: index 0 gives 10, 5, 4, 5 and 3, index 2 gives 30, 15,
    // 12, 15 and 9.
    const int32_t n = levelIndex + 1;
    auto text = [](const char* term) { return engine::l10n::Translate(term); };
    level->challenges[0] = std::make_shared<Challenge>(0, ChallengeType::TotalScore, 10 * n, text("Tower/累计建造"));
    level->challenges[1] = std::make_shared<Challenge>(1, ChallengeType::TotalPerfectScore, 5 * n, text("Tower/完成完美建造"));
    level->challenges[2] = std::make_shared<Challenge>(2, ChallengeType::ScoreThreeTimes, 4 * n, 3, text("Tower/每局完成建造"));
    level->challenges[3] = std::make_shared<Challenge>(3, ChallengeType::SessionScore, 5 * n, text("Tower/1局中建造"));
    level->challenges[4] = std::make_shared<Challenge>(4, ChallengeType::SessionPerfectScore, 3 * n, text("Tower/1局中完美建造"));
    return level;
}

std::shared_ptr<Level> LevelManager::getCurrentLevel() {
    if (!currentLevel) initialize();
    return currentLevel;
}

std::shared_ptr<Challenge> LevelManager::getCurrentChallenge() {
    if (!currentLevel) initialize();
    return currentChallenge;
}

void LevelManager::initialize() {
    if (!currentLevel || currentLevel->status == Status::Completed) currentLevel = createLevel(currentLevelIndex);
    currentChallenge = currentLevel->getChallenge(currentChallengeIndex);
}

void LevelManager::Awake() { instance_ = this; }

void LevelManager::OnEnable() {
    events_.Add(GameManager::onGameReadyEvent.Listen([this] { initialize(); }));
    events_.Add(GameManager::onGameStartedEvent.Listen([this] { onGameStarted(); }));
    events_.Add(GameManager::onGameOverEvent.Listen([this] { onGameOver(); }));
    events_.Add(GameManager::onScoreEvent.Listen([this] { onScore(); }));
    events_.Add(GameManager::onPerfectScoreEvent.Listen([this] { onPerfectScore(); }));
}

void LevelManager::OnDisable() { events_.Clear(); }

void LevelManager::Start() { initialize(); }

void LevelManager::OnDestroy() {
    // A newer instance may have taken the slot in its Awake, and it must stay.
    if (instance_.get() == this) instance_.reset();
}

void LevelManager::onGameStarted() {
    // Goes first because getCurrentLevel also sets currentChallenge when there is no level yet,
    // and the next line dereferences it.
    getCurrentLevel()->status = Status::Active;
    currentChallenge->status = Status::Active;
}

void LevelManager::onScore() {
    auto c = getCurrentChallenge();
    ChallengeType t = c->getType();
    if (t == ChallengeType::TotalScore || t == ChallengeType::ScoreThreeTimes || t == ChallengeType::SessionScore)
        c->increaseAchievedValue();
    updateChallenge();
}

void LevelManager::onPerfectScore() {
    auto c = getCurrentChallenge();
    ChallengeType t = c->getType();
    if (t == ChallengeType::TotalPerfectScore || t == ChallengeType::SessionPerfectScore) c->increaseAchievedValue();
    updateChallenge();
}

void LevelManager::updateChallenge() {
    auto c = getCurrentChallenge();
    // The Active test keeps further points in the same game from completing the challenge, and
    // moving the index, a second time.
    if (c->status == Status::Active && (c->targetGames <= 0 || c->gamesPlayed >= c->targetGames) &&
        c->achievedValue >= c->targetValue) {
        c->status = Status::Completed;
        ++currentChallengeIndex;
        onChallengeUpEvent.Raise();
    }
    // Both indices and the new level are in place before the event, so listeners see the new
    // state. The new level is Inactive, which keeps this block shut until the next game starts.
    if (currentLevel->status == Status::Active && currentLevel->isCompleted()) {
        currentLevel->status = Status::Completed;
        ++currentLevelIndex;
        currentChallengeIndex = 0;
        currentLevel = createLevel(currentLevelIndex);
        onLevelUpEvent.Raise();
    }
}

void LevelManager::onGameOver() {
    auto c = getCurrentChallenge();
    // The order matters: count the game while its score stands, test for completion, then reset.
    // Games that fall short leave gamesPlayed as it is, so the qualifying ones need not be
    // consecutive.
    c->increaseGamesPlayed();
    updateChallenge();
    ChallengeType t = c->getType();
    if (t == ChallengeType::ScoreThreeTimes || t == ChallengeType::SessionScore || t == ChallengeType::SessionPerfectScore)
        c->resetAchievedValue();
    if (!currentLevel || currentLevel->status == Status::Completed) currentLevel = createLevel(currentLevelIndex);
    // An unfinished challenge comes back as the same object with its counters; a finished one
    // gives way to the next.
    currentChallenge = currentLevel->getChallenge(currentChallengeIndex);
}

}  // namespace MiniGames::Tower
