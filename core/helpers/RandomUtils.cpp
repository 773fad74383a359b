/*
 * Builds numbers, codes and strings on a few private helpers: Gen hands out the engine's shared
 * generator, Below and Next draw whole numbers from it, and Split cuts a comma-separated list.
 * Because the generator is shared, adding, dropping or reordering a draw changes what a given seed
 * replays.
 */
#include "core/helpers/RandomUtils.h"

#include <random>

#include "engine/runtime/Random.h"

namespace {
std::mt19937_64& Gen() { return engine::Random::generator(); }
int Below(int bound) {  // [0, bound)
    // An empty or negative range gives 0 without a draw, since the distribution needs a lower
    // bound no greater than its upper one.
    if (bound <= 0) return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(Gen());
}
int Next() { return std::uniform_int_distribution<int>(0, 0x7ffffffe)(Gen()); }
std::vector<std::string> Split(const std::string& s) {
    // An empty text still yields one empty part, so GetRandomCode has at least one to index.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}
}  // namespace

std::string RandomUtils::GetRandomString(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += RandomString[Below(36)];
    return out;
}

std::string RandomUtils::GetRandomCode(const std::string& allChar, int CodeCount) {
    auto parts = Split(allChar);
    int n = static_cast<int>(parts.size());
    std::string out;
    int last = -1;
    for (int i = 0; i < CodeCount; ++i) {
        int idx = Below(n);
        // With a single part the redraw would never end. Parts are compared by index, so "a,a" can
        // still give "aa".
        if (n > 1)
            while (idx == last) idx = Below(n);
        out += parts[idx];
        last = idx;
    }
    return out;
}

int RandomUtils::GetRandom(int minimum, int maximal) { return GetRandomInt(minimum, maximal); }
int RandomUtils::GetRandomInt() { return Next(); }
int RandomUtils::GetRandomInt(int maxNum) { return Below(maxNum); }
int RandomUtils::GetRandomInt(int minNum, int maxNum) {
    if (maxNum <= minNum) return minNum;
    return std::uniform_int_distribution<int>(minNum, maxNum - 1)(Gen());
}
double RandomUtils::GetRandomDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(Gen()); }
double RandomUtils::GetRandomDouble(double maxNum) { return GetRandomDouble() * maxNum; }
double RandomUtils::GetRandomDouble(double minNum, double maxNum) {
    // Limits 2 and 5 with a draw of 0.5 give 3.5.
    return (maxNum - minNum) * GetRandomDouble() + minNum;
}

std::string RandomUtils::GenerateCheckCodeNum(int codeCount) {
    std::string out;
    for (int i = 0; i < codeCount; ++i) out += static_cast<char>('0' + Next() % 10);
    return out;
}

std::string RandomUtils::GetCheckCode(int codeCount) {
    std::string out;
    for (int i = 0; i < codeCount; ++i) {
        int n = Next();
        // One draw picks both the kind and the character: 27 is odd and gives 'B', 28 is even and
        // gives '8'.
        out += (n % 2 == 1) ? static_cast<char>('A' + n % 26) : static_cast<char>('0' + n % 10);
    }
    return out;
}
