#pragma once
// The knife game's shared values: the run's score, stage and game-over flag, the knife skin in
// play, and the game's stored values (best score, apples, chosen knife, next apple gift). Every
// member is static: the values live for the whole process, the stored ones in the settings.
#include <cstdint>
#include <string>

namespace Knife {

class GameManager {
public:
    static constexpr const char* PreferHighScore = "Knife_PlayerHighScore";
    static constexpr const char* PreferPlayerAppleCnt = "Knife_PlayerAppleCnt";
    static constexpr const char* PreferSelectedKnifeIdex = "Knife_SelectedKnifeIdex";
    static constexpr const char* PreferLastBonusTime = "LastBonusTime";

    static inline bool isGameOver = false;
    // Template path of the knife skin handed out in play; empty: the stage's default knife.
    static inline std::string selectedKnifePrefab;

    // The visible world height and width of the main camera; 0 without one.
    static float ScreenHeight();
    static float ScreenWidth();

    // Setting either refreshes the play screen's labels when a stage loop is live.
    static int32_t score() { return _score; }
    static void setScore(int32_t v);
    static int32_t Stage() { return _stage; }
    static void setStage(int32_t v);

    static int32_t HighScore();
    static void setHighScore(int32_t v);
    // Compares the run's score with the best: a score at or above it is the new best (stored).
    // True for a new best.
    static bool KeepBest();
    // Setting stores the count and announces it (event 7006) with the stored value.
    static int32_t Apple();
    static void setApple(int32_t v);
    // Not checked against the shop's list here: the shop knows its length and its locks.
    static int32_t SelectedKnifeIndex();
    static void setSelectedKnifeIndex(int32_t v);

    // Minutes from one apple gift to the next.
    static constexpr int32_t kGiftWaitMinutes = 480;
    // The next gift's moment as a file time (100 ns ticks since 1601, UTC), by the rule of every
    // timed gift (hall/economy/GiftTime.h): a first start or stored text that is not a file time
    // reads the current time (the gift is ready); a time later than a whole wait from now (a clock
    // set back, a hand-made value) reads, and is stored as, one wait from now.
    static int64_t NextGiftTime();
    static void setNextGiftTime(int64_t fileTime);
    // In ticks; negative once the gift is ready.
    static int64_t RemendingTimeSpanForGift();
    static bool GiftAvalible();
    // "hh:mm:ss" of a span in ticks (negative spans read 00:00:00).
    static std::string FormatSpan(int64_t ticks);

    // Back to how the process starts (tests).
    static void ResetStatics();

private:
    static inline int32_t _score = 0;
    static inline int32_t _stage = 0;
};

}  // namespace Knife
