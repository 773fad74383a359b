// The four ball games played headless for a long while: every aiming style over several seeds,
// each ball checked after every physics step (see soak/BallSoak.h). Prints one line of counts
// per game, style and seed, and a total per game; exits 1 when any fault was seen.
//
//   ball_soak_bench [--game NAME] [--volleys N] [--seeds 1,2,3]
//
// --game: BallMoru, BallVelk, BallQuib or BallQuibEarlier (all four when not given); --volleys:
// volleys a game in all, shared out over the styles and seeds (default 10000); --seeds: the seeds
// (default 1,2,3).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "soak/BallSoak.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr, "ball_soak_bench: %s\nusage: ball_soak_bench [--game NAME] [--volleys N] [--seeds 1,2,3]\n", why);
    return 2;
}

bool ReadSeeds(const std::string& text, std::vector<uint64_t>& out) {
    out.clear();
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        unsigned long long v = std::strtoull(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0') return false;
        out.push_back(v);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return !out.empty();
}

void Print(const char* game, const char* aim, const std::string& seed, const ballsoak::Tally& t) {
    std::printf("%-16s %-8s %-6s %8lld %6lld %10lld %12lld %7lld %6lld %8lld %10lld %9.1f\n", game, aim, seed.c_str(),
                static_cast<long long>(t.volleys), static_cast<long long>(t.games), static_cast<long long>(t.steps),
                static_cast<long long>(t.ballSteps), static_cast<long long>(t.outside), static_cast<long long>(t.inside),
                static_cast<long long>(t.unended), static_cast<long long>(t.miscounted), t.longestTurnSteps * 0.02);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<ballsoak::Game> games(std::begin(ballsoak::kGames), std::end(ballsoak::kGames));
    long volleys = 10000;
    std::vector<uint64_t> seeds{1, 2, 3};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage(("no value after " + a).c_str());
        const std::string v = argv[++i];
        if (a == "--game") {
            ballsoak::Game g;
            if (!ballsoak::GameNamed(v, g)) return Usage(("no game " + v).c_str());
            games = {g};
        } else if (a == "--volleys") {
            char* end = nullptr;
            volleys = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || volleys < 1 || volleys > 10'000'000) return Usage("--volleys: 1 to 10000000");
        } else if (a == "--seeds") {
            if (!ReadSeeds(v, seeds)) return Usage("--seeds: whole numbers with commas between");
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    // The games' own log lines (adverts asked of a phone that is not there) would bury the counts.
    if (!std::freopen("/dev/null", "w", stderr)) engine::SetStderrLevel(engine::LogLevel::Error);
    const long runs = static_cast<long>(std::size(ballsoak::kAims) * seeds.size());
    const int each = static_cast<int>((volleys + runs - 1) / runs);
    std::printf("%-16s %-8s %-6s %8s %6s %10s %12s %7s %6s %8s %10s %9s\n", "game", "aim", "seed", "volleys", "games",
                "steps", "ball-steps", "outside", "inside", "unended", "miscounted", "longest s");
    int64_t faults = 0;
    for (ballsoak::Game g : games) {
        ballsoak::Tally total;
        for (ballsoak::Aim aim : ballsoak::kAims)
            for (uint64_t seed : seeds) {
                ballsoak::Tally t = ballsoak::Soak(g, aim, seed, each);
                Print(ballsoak::NameOf(g), ballsoak::NameOf(aim), std::to_string(seed), t);
                for (const auto& n : t.notes) std::printf("    %s\n", n.c_str());
                total.Add(t);
            }
        Print(ballsoak::NameOf(g), "all", "all", total);
        faults += total.faults();
    }
    return faults == 0 ? 0 : 1;
}
