#pragma once
// The table of dialog buttons that a quick double or triple tap must not turn against the player:
// each case brings its screen up on a fresh start and names the button; the test taps it once,
// twice 100 ms apart and three times 50 ms apart, and compares what is stored and which scenes
// loaded.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TapFixture.h"

namespace taps {

class OnePress;

struct TapCase {
    std::string name;
    // Brings the button up and returns its path.
    std::function<std::string(OnePress&)> open;
};
inline void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class OnePress : public AppTest, public ::testing::WithParamInterface<TapCase> {
public:
    Outcome Run(int taps, int gap);

    // Coins to pay with, held and stored.
    void Coins(int coins);
    // The hall as the start scene hands over to it, its sign-in panel up on a first start.
    void EnterHall();
    // The hall with the sign-in panel closed.
    void HallClear();
    void Tap(const std::string& path, int frames = 30);
    using AppTest::Centre;
    using AppTest::Frames;
    using AppTest::Open;
};

// The cases of the hall and the pipe puzzle, of the other games, of the arena.
std::vector<TapCase> HallAndPuzzleCases();
std::vector<TapCase> GameCases();
std::vector<TapCase> ArenaCases();

}  // namespace taps
