#pragma once
// Whether today is a new day for each of the hall's daily features, against the date each
// feature stored when it was last used. Reads storage, never writes it.
#include <ctime>
#include <optional>
#include <string>

class DateInfo {
public:
    static DateInfo& Instance();

    bool CheckDateTime();          // sign-in: "DateTime", counter "SignedCount"
    bool CheckLookAdDateTime();    // adverts for coins: "LookAdDate", counter "LookAdCount"
    bool CheckShareGameDateTime(); // sharing: "ShareGameDate", counter "ShareCount"
    bool CheckLoginGameDateTime(); // login bonus: "LoginGameDate", counter "Login"

    std::optional<std::string> dateTime, lookAdDate, shareGameDate, loginGameDate;
    int signedCount = 0;

    // The one text form of the stored dates: local "yyyy/MM/dd HH:mm:ss".
    static std::string Format(const std::tm& t);
    static std::string NowText();
    static bool Parse(const std::string& text, std::tm& out);
    // "New day" against a stored date: a greater year, month or day of month (each on its own).
    static bool IsNewDay(const std::tm& now, const std::tm& stored);
    static constexpr const char* kNoDate = "0001/01/01 00:00:00";
    // A stored daily counter, or 0 (its first-start value) when it is below 0 or above
    // kMaxCounter, which no number of days of play reaches.
    static int ReadCounter(const char* key);
    static constexpr int kMaxCounter = 10'000'000;

    // Test seam: the clock the checks read (local time now by default).
    static inline std::tm (*clock)() = nullptr;
    static void ResetForTests();

private:
    bool Check(std::optional<std::string>& cache, const char* dateKey, const char* counterKey, int& counter);
};
