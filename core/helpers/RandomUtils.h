#pragma once
// Random numbers, strings, check codes and shuffles, all drawn from the process's one seeded
// generator (engine::Random), so repeated calls differ and a seed replays them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class RandomUtils {
public:
    static constexpr const char* RandomString = "0123456789ABCDEFGHIJKMLNOPQRSTUVWXYZ";

    static std::string GetRandomString(int count);
    // `CodeCount` parts of the comma-separated list, no part right after itself (a list of one
    // part repeats it).
    std::string GetRandomCode(const std::string& allChar, int CodeCount);
    static int GetRandom(int minimum, int maximal);  // [minimum, maximal)
    static int GetRandomInt();                       // [0, 2^31 - 1)
    static int GetRandomInt(int maxNum);             // [0, maxNum)
    static int GetRandomInt(int minNum, int maxNum); // [minNum, maxNum)
    static double GetRandomDouble();                 // [0, 1)
    static double GetRandomDouble(double maxNum);
    static double GetRandomDouble(double minNum, double maxNum);
    std::string GenerateCheckCodeNum(int codeCount);  // digits
    static std::string GetCheckCode(int codeCount);   // digits and capital letters
    template <class T>
    void GetRandomArray(std::vector<T>& arr) {
        int n = static_cast<int>(arr.size());
        for (int i = 0; i < n; ++i) {
            int a = GetRandomInt(0, n), b = GetRandomInt(0, n);
            std::swap(arr[a], arr[b]);
        }
    }
};
