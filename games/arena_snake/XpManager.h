#pragma once
// Experience: what the player does in one life of a match (kills, food eaten, time alive) turned
// into XP at game over, the offer to double it by a video, and the stored XP level raised through
// the packed table of level limits. Every fifth level unlocks the next veteran skin.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Brevan::Kesmiro {

class XpManager : public engine::Component {
public:
    static XpManager* instance() { return instance_.get(); }

    int KillCount() const { return _killCount; }
    int EatableCount() const { return _eatableCount; }
    int EjectedCount() const { return _ejectedEatableCount; }
    float gameStartTime = 0;  // game time at the start of the life
    int earnedXP = 0;
    int lastEarnedXpOfGameover = 0;
    // xpLevelLimits[L]: the XP that ends level L (entry 0 only holds the place).
    std::vector<int> xpLevelLimits;

    void ResetValuesForStart();
    void AddKill() { ++_killCount; }
    void AddEatableMass() { ++_eatableCount; }
    void AddEjectedEatableMass() { ++_ejectedEatableCount; }
    // Game over: the statistics pop-up and, below the top tier, the XP earned and its offer.
    void CalculateXPtoAdd();
    // The player's answer to the offer: the XP (doubled or not) is added and levels are gained.
    void CalculateXPlevel(bool isDouble);
    void CheckNewExperienceSkins();
    void PrintXpProgressValues();

    // The XP of a life: (carried XP + whole part of 0.6 per second alive + 5 a kill) x 2.
    static int EarnedXp(int carried, float seconds, int kills);
    // The level and the XP within it after adding: each limit strictly passed raises the level by
    // one and is taken off; at the table's last level the XP stays, however much it is.
    struct Level {
        int level = 1;
        int xp = 0;
    };
    static Level LevelUp(int level, int xp, const std::vector<int>& limits);
    // The stored level, within the table (a stored level past its end reads as the last one).
    int CurrentLevel() const;
    int LastLevel() const { return xpLevelLimits.size() > 1 ? static_cast<int>(xpLevelLimits.size()) - 1 : 1; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int Limit(int level) const;
    int _killCount = 0, _eatableCount = 0, _ejectedEatableCount = 0;
    static inline engine::Handle<XpManager> instance_;
};

}  // namespace Brevan::Kesmiro
