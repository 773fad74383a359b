#pragma once
// Runs the real binary headless and reads its trace.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

struct Run {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
    std::filesystem::path dir;
    // Events of one kind, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
};

// Writes the script into a fresh folder (which also serves as the data folder), runs the binary
// with it and `extraArgs`, and reads the trace back.
inline Run RunBinary(const std::string& name, const std::string& script, const std::string& extraArgs) {
    Run r;
    r.dir = std::filesystem::temp_directory_path() / ("gamebox-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(r.dir);
    std::filesystem::create_directories(r.dir / "data");
    std::ofstream(r.dir / "script.jsonl") << script;
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + GB_BINARY +
                      " --headless --seed 1 --data-dir " + (r.dir / "data").string() + " --script " +
                      (r.dir / "script.jsonl").string() + " --trace " + (r.dir / "trace.jsonl").string() + " " +
                      extraArgs + " > " + (r.dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(r.dir / "trace.jsonl");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    return r;
}

}  // namespace testing_support
