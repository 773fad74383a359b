#include "engine/platform/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace engine::platform {

namespace {
constexpr const char* kVariable = "LP_NUM_THREADS";

struct State {
    bool chosen = false;   // the app set the variable for the display being made
    bool inEnv = false;    // and it is still in the environment
    bool userSet = false;  // the user had set it
    int count = 0;
    RasterThreadsInUse inUse;
};

State& S() {
    static State s;
    return s;
}

unsigned Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// The count the driver takes from a value of the variable: its leading number, else its default.
int ParseCount(const char* v) {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end == v) return static_cast<int>(Cores());
    return static_cast<int>(std::clamp(n, 0L, 1024L));
}
}  // namespace

int ChosenRasterThreads() { return 0; }

void ChooseRasterThreads() {
    State& s = S();
    if (const char* v = std::getenv(kVariable)) {
        s.userSet = true;
        s.chosen = s.inEnv = false;  // the variable is the user's: it stays
        s.count = ParseCount(v);
        return;
    }
    s.userSet = false;
    s.count = ChosenRasterThreads();
    s.chosen = s.inEnv = setenv(kVariable, std::to_string(s.count).c_str(), 1) == 0;
}

void NoteRenderer(const std::string& renderer) {
    State& s = S();
    RasterThreadsInUse& u = s.inUse;
    u.software = renderer.find("llvmpipe") != std::string::npos;
    u.count = u.software ? (s.chosen || s.userSet ? s.count : static_cast<int>(Cores())) : 0;
    u.chosenBy = !u.software ? "" : s.userSet ? "user" : s.chosen ? "app" : "driver";
    // The driver has read it; the programs the app starts see the user's environment.
    if (s.inEnv) unsetenv(kVariable);
    s.inEnv = false;
}

RasterThreadsInUse RasterThreads() { return S().inUse; }

}  // namespace engine::platform
