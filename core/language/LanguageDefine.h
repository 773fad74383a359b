#pragma once
// The bilingual message table of the hall, its panels and the revive buttons. {0} and {1} are
// placeholders the caller fills. The language is ReliveData::lanuageValue (0 Chinese, 1 English).
#include <cstdint>
#include <string>
#include <vector>

enum class LanguageKey : int32_t {
    Tips = 0,
    UnlockGame = 1,
    UnlockSuccess = 2,
    UnlockFailure = 3,
    UnlockPrev = 4,
    Revive = 5,
    LackCoin = 6,
    Confirm = 7,
    Cancel = 8,
    LoadAdsFailure = 9,
    SignToUnlockGame = 10,
    GetUserInfoFail = 11,
    LoginFail = 12,
    ShareFail = 13,
    TodayGetCount = 14,
    QuitLanding = 15,
    Landing = 16,
    LandingToGet = 17,
    LoginSuccess = 18,
    LackAppleOrCoin = 19,
    LoginToGetCoin = 20,
    NoVideo = 21,
    Unopen = 22,
    UnLockLevel = 23,
    HasLogined = 24,
    UserName = 25,
    LookAdsGet = 26,
    CommonSign = 27,
    VideoSign = 28,
    HasSigned = 29,
    HasUnlocked = 30,
    GetHint = 31,
    Tessaly = 32,
    Knife = 33,
    Snake = 34,
    Brumwick = 35,
};
inline constexpr int kLanguageKeyCount = 36;

// The member name ("Revive"); the number for a value outside the enumeration.
std::string ToString(LanguageKey key);

class LanguageDefine {
public:
    // The text in the current language (English for a language without a column of its own),
    // or a "not found" text naming the key.
    static std::string Get(LanguageKey key);
    // The text in a given language's table (0 Chinese, 1 English); false when it has none.
    static bool Has(int language, LanguageKey key);
    // Fills every {0}, {1} ... of a message with the argument of that index, through the one
    // formatter (engine/text/Format.h; numbers: engine::text::Format(Get(key), 12.5)); a
    // placeholder without an argument stays as it is.
    static std::string Format(std::string text, const std::vector<std::string>& args);
};
