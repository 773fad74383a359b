#pragma once
// Stored-setting and time helpers of the game templates. Doubles are stored as the shortest
// decimal text that reads back to the same value, with "." whatever the locale.
#include <string>

class CUtils {
public:
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetRateGame();
    static bool IsGameRated();
    static void SetLikeFbPage(const std::string& pageId);
    static bool IsLikedFbPage(const std::string& pageId);
    static void SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key, double defaultValue = 0);
    static std::string DoubleToString(double value);
    // 0 for an empty text or one that is not a number.
    static double StringToDouble(const std::string& text);
    // Seconds, days and milliseconds from 1970-01-01 00:00 to the current local time.
    static double GetCurrentTime();
    static double GetCurrentTimeInDays();
    static double GetCurrentTimeInMills();
    static bool IsActionAvailable(const std::string& action, int seconds, bool availableFirstTime = true);
    static void SetActionTime(const std::string& action);
    static void SetActionTime(const std::string& action, double time);
    static double GetActionTime(const std::string& action);
    static double GetActionDeltaTime(const std::string& action);
    static void OpenStore() {}
    static void OpenStore(const std::string&) {}
    static void LikeFacebookPage() {}
    static void ShowInterstitialAd() {}

    // The clock the time helpers read; tests replace it.
    static inline double (*clock)() = nullptr;
};
