// The pipe puzzle's level generator and checker, run by the build.
//
//   gb_levelgen --out DIR [--seed N]   writes DIR/Quenzara/<Mode>/World_<w>/Level_<l>.json for both
//                                      modes, four worlds and sixty levels, each checked first,
//                                      and DIR/Quenzara/levels.json (the seed and the count)
//   gb_levelgen --check DIR            reads and checks every level under DIR/Quenzara
// Exit status 0 when everything passed, 1 when a level failed, 2 for a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "games/puzzle_ball/levels/LevelCheck.h"
#include "games/puzzle_ball/levels/LevelFile.h"
#include "tools/levelgen/LevelGenerator.h"

namespace fs = std::filesystem;
using namespace MiniGames::PuzzleBall;

namespace {

const LevelMode kModes[] = {LevelMode::Classic, LevelMode::Star};

// Leaves a file with the same text untouched, so its modification time stays and a build that goes
// by times does not redo the work that depends on it. Otherwise the new text goes to a
// neighbouring .tmp file that then takes the old one's place. True means the file holds the text,
// written now or before.
bool WriteIfChanged(const fs::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) return true;
    }
    std::error_code ec;
    // An error here is not tested by itself: without the folder the stream below cannot open, and
    // that returns false.
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        // The stream lives in a block of its own because it must be closed, and its buffer written
        // out, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    // The temporary file lies in the same folder, so this is a rename within one file system,
    // which on POSIX replaces the old file in one step: a reader finds the old text or the new,
    // not half of one.
    fs::rename(tmp, path, ec);
    return !ec;
}

// Makes every level of both modes in a fixed order and carries on after a failure, so one run
// names each level that failed. The result is the exit status.
int Generate(const fs::path& dir, uint64_t seed) {
    int failed = 0, count = 0;
    for (LevelMode m : kModes)
        for (int w = 0; w < Const::NUMWORLD; ++w)
            for (int l = 0; l < Const::NUMLEVEL; ++l) {
                bool ok = false;
                std::string why;
                // The prefix matters: LevelGen::Generate makes one level, while plain Generate is
                // this loop. On failure g holds no usable level and why says what stopped the last
                // attempts.
                LevelGen::Generated g = LevelGen::Generate(m, w, l, seed, &ok, &why);
                const std::string name = LevelFileName(m, w, l);
                if (!ok) {
                    std::fprintf(stderr, "%s: %s\n", name.c_str(), why.c_str());
                    ++failed;
                    continue;
                }
                if (!WriteIfChanged(dir / name, WriteLevel(g.level))) {
                    std::fprintf(stderr, "%s: cannot write\n", name.c_str());
                    ++failed;
                    continue;
                }
                ++count;
            }
    const std::string manifest = "{\"seed\": " + std::to_string(seed) + ", \"levels\": " + std::to_string(count) + "}\n";
    // The manifest comes last and only when nothing failed, so its count is that of a full set: 2
    // modes x 4 worlds x 60 levels = 480. After a failure, a manifest from an earlier run stays as
    // it was.
    if (failed == 0 && !WriteIfChanged(dir / "Quenzara" / "levels.json", manifest)) ++failed;
    std::printf("levelgen: %d levels written, %d failed\n", count, failed);
    return failed ? 1 : 0;
}

// Walks the same names as Generate, so a file that is absent counts as a failure, while extra
// files in the folder go unnoticed. Each level is read, then solved again by CheckLevel.
int Check(const fs::path& dir) {
    int failed = 0, count = 0;
    size_t states = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (LevelMode m : kModes)
        for (int w = 0; w < Const::NUMWORLD; ++w)
            for (int l = 0; l < Const::NUMLEVEL; ++l) {
                const std::string name = LevelFileName(m, w, l);
                std::ifstream in(dir / name, std::ios::binary);
                if (!in) {
                    std::fprintf(stderr, "%s: missing\n", name.c_str());
                    ++failed;
                    continue;
                }
                std::stringstream text;
                text << in.rdbuf();
                std::string error;
                std::optional<Level> level = ReadLevel(text.str(), &error);
                if (!level) {
                    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
                    ++failed;
                    continue;
                }
                CheckReport rep = CheckLevel(*level);
                // CheckLevel sees only the level, not where it was stored, so a level in the other
                // mode's folder is caught here. It joins the checker's own problems before they
                // are judged and printed.
                if (level->mode != m) rep.problems.push_back(std::string("a ") + ModeName(level->mode) + " level in the " + ModeName(m) + " folder");
                if (!rep.ok()) {
                    std::fprintf(stderr, "%s: %s\n", name.c_str(), rep.Text().c_str());
                    ++failed;
                    continue;
                }
                // Only levels that passed add to the layouts searched; the time covers the failed
                // ones as well.
                states += rep.solve.states;
                ++count;
            }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("levelcheck: %d levels passed, %d failed (%zu layouts searched, %.1f s)\n", count, failed, states, s);
    return failed ? 1 : 0;
}

int Usage() {
    std::fprintf(stderr, "usage: gb_levelgen --out DIR [--seed N] | --check DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, check;
    uint64_t seed = LevelGen::kDefaultSeed;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that is the last word has no value, fails the i + 1 test and falls through to
        // the usage message.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--check" && i + 1 < argc) {
            check = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const std::string v = argv[++i];
            seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull would take "-1" and wrap it round to 18446744073709551615, hence the test
            // for a leading minus. "12a" leaves end at the a.
            if (v.empty() || *end != '\0' || v[0] == '-') return Usage();
        } else {
            return Usage();
        }
    }
    // Equal means both folders were given or neither was; exactly one of the two must be.
    if (out.empty() == check.empty()) return Usage();
    return out.empty() ? Check(check) : Generate(out, seed);
}
