#pragma once
// The next moment of a game's timed gift (the knife game's apples, the pipe puzzle's gems), kept
// in a stored setting as the decimal text of a file time. One rule for every such gift:
//   - nothing stored (a first start), or a text that is no file time: now, the gift is ready;
//   - a time more than one wait ahead, which no claim stores (a clock set back, a hand-made
//     value): now plus one wait, stored so with a warning (the value it replaces is kept aside),
//     so that the countdown runs from there and never shows more than one wait;
//   - any other time as stored.
#include <cstdint>
#include <string>

class GiftTime {
public:
    // `who` names the game in the warnings ("knife").
    static int64_t Read(const std::string& key, int waitMinutes, const std::string& who);
    static void Store(const std::string& key, int64_t fileTime);
};
