#pragma once
// Runs the real binary headless and reads its trace, its stored settings, its files and its calls
// to the phone host (FromTheHall.h builds the scripts that start in the hall).
#include <cstdio>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"

namespace testing_support {

// Removes a run's folder when the last copy of the run that made it goes.
inline std::shared_ptr<const std::filesystem::path> RemovedAtEnd(const std::filesystem::path& dir) {
    return std::shared_ptr<const std::filesystem::path>(new std::filesystem::path(dir), [](const std::filesystem::path* p) {
        std::error_code ec;
        std::filesystem::remove_all(*p, ec);
        delete p;
    });
}

struct Run {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
    std::filesystem::path dir;  // removed when the run goes
    std::shared_ptr<const std::filesystem::path> removeDir;
    // The scenes loaded, in order.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (auto& e : trace)
            if (e.value("event", "") == "scene_loaded") out.push_back(e.value("scene", ""));
        return out;
    }
    // Events of one kind, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }
    // The run's data folder.
    std::filesystem::path data() const { return dir / "data"; }
    // The stored settings as the run left them (prefs.json); discarded when missing or damaged.
    nlohmann::json Prefs() const { return ReadPrefs(data()); }
    // A stored value as its JSON text ("0", "\"English\""), or "null" when not stored.
    std::string Stored(const std::string& key) const { return Prefs().value(key, nlohmann::json()).dump(); }
    // A file the run wrote into its data folder, whole; empty when it is missing.
    std::optional<std::string> File(const std::string& name) const { return ReadDataFile(data(), name); }
    // The calls the app made to the phone host, of one method ("showRewardVideoAd") or all.
    std::vector<nlohmann::json> HostCalls(const std::string& method = "") const {
        std::vector<nlohmann::json> out;
        for (auto& c : Events("host_call"))
            if (method.empty() || c.value("method", "") == method) out.push_back(c);
        return out;
    }
    int HostCallCount(const std::string& method) const { return static_cast<int>(HostCalls(method).size()); }

    // The same readers for a data folder of one's own (a run started in the background, or a
    // folder kept across runs).
    static nlohmann::json ReadPrefs(const std::filesystem::path& dataDir) {
        std::ifstream in(dataDir / "prefs.json");
        if (!in) return nlohmann::json(nlohmann::json::value_t::discarded);
        return nlohmann::json::parse(in, nullptr, false);
    }
    static std::optional<std::string> ReadDataFile(const std::filesystem::path& dataDir, const std::string& name) {
        std::ifstream in(dataDir / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// One line of an input script: `action` at `frame`; a click on the object at `path`.
inline std::string At(int frame, const std::string& action) {
    return "{\"frame\":" + std::to_string(frame) + "," + action + "}\n";
}
inline std::string Click(int frame, const std::string& path) { return At(frame, "\"click\":\"" + path + "\""); }

// Writes the script into a fresh folder (which also serves as the data folder), runs the binary
// with it and `extraArgs`, and reads the trace back.
// The binary started in the background (for a hard kill mid-run): its process and folders.
struct Started {
    pid_t pid = -1;
    std::filesystem::path dir;  // removed when this goes
    std::shared_ptr<const std::filesystem::path> removeDir;
    std::filesystem::path data() const { return dir / "data"; }
    // Trace events so far (the binary flushes each line).
    std::vector<nlohmann::json> Trace() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) out.push_back(std::move(j));
        }
        return out;
    }
};

inline Started StartBinary(const std::string& name, const std::string& script, const std::string& extraArgs) {
    Started s;
    s.dir = MakeTempFolder("gamebox-e2e-" + name + "-");
    std::filesystem::create_directories(s.dir / "data");
    s.removeDir = RemovedAtEnd(s.dir);
    std::ofstream(s.dir / "script.jsonl") << script;
    std::string cmd = std::string("exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + GB_BINARY +
                      " --headless --seed 1 --data-dir " + (s.dir / "data").string() + " --script " +
                      (s.dir / "script.jsonl").string() + " --trace " + (s.dir / "trace.jsonl").string() + " " +
                      extraArgs + " > " + (s.dir / "out.txt").string() + " 2>&1";
    s.pid = ::fork();
    if (s.pid == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return s;
}

// `prefs`, when given, is the stored settings file the run starts with; `files` are more files
// of its data folder (name, then text).
inline Run RunBinary(const std::string& name, const std::string& script, const std::string& extraArgs,
                     const std::string& prefs = "",
                     const std::vector<std::pair<std::string, std::string>>& files = {}) {
    Run r;
    r.dir = MakeTempFolder("gamebox-e2e-" + name + "-");
    std::filesystem::create_directories(r.dir / "data");
    r.removeDir = RemovedAtEnd(r.dir);
    std::ofstream(r.dir / "script.jsonl") << script;
    if (!prefs.empty()) std::ofstream(r.dir / "data" / "prefs.json") << prefs;
    for (const auto& [file, text] : files) std::ofstream(r.dir / "data" / file) << text;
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
