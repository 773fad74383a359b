#pragma once
// Values shared by the hall, the message table, the revive buttons and several games for one run.
// Nothing here is stored: every value starts afresh when the app starts.
#include <climits>
#include <cstdint>
#include <string>

#include "engine/runtime/Component.h"

class ReliveData : public engine::Component {
public:
    static inline bool isGame2048Relive = false;
    static inline float game2048Score = 0;
    static inline bool isGameSnakeRelive = false;
    static inline int32_t gameSnakeScore = 0;
    static inline bool isBallMoruRelive = false;
    static inline bool isShare = false;
    static inline bool isRelive = false;
    static inline int32_t reliveTime = 1;       // coin revive price multiplier, doubled per paid revive
    static inline int32_t lanuageValue = 0;     // message table language: 0 Chinese, 1 English
    static inline std::string playerName;
    static inline float loadAdLimitTime = 10;   // seconds a video spinner turns before giving up
    static inline std::string languageStr;
    static inline int32_t isLoginDaily = 0;
    static inline bool isLogin = false;
    static inline int32_t lookAdCount = 0;
    static inline int32_t shareCount = 0;
    static inline int32_t reliveCoin = 20;      // base price of a coin revive

    // The price of the next coin revive, reliveCoin x reliveTime. From the 28th paid revive of a run
    // the product leaves 32 bits: it stays at the largest value then, rather than wrapping to a
    // negative or a zero price.
    static int32_t RevivePrice() {
        int64_t p = static_cast<int64_t>(reliveCoin) * static_cast<int64_t>(reliveTime);
        return p > INT32_MAX ? INT32_MAX : (p < 0 ? 0 : static_cast<int32_t>(p));
    }
    // The multiplier after a paid revive: doubled, stopping at the largest 32-bit value.
    static void DoubleReliveTime() { reliveTime = reliveTime > INT32_MAX / 2 ? INT32_MAX : reliveTime * 2; }
    // Back to the values at app start (tests; a fresh run starts this way anyway).
    static void ResetForRun();
};
