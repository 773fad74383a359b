#pragma once
// Kills the real binary at each write of one stored step of a game and checks what a restart
// finds: the stored state before the step or after it, never some of each.
//
// A step is a script that reaches it and the frames in which it happens. A first run, not
// killed, tells from its trace which writes into the data folder fall in those frames. Then one
// run is killed right after the last write before the step (the state before it), one after
// each write of the step (the last gives the state after it); each killed folder is started
// once more, as the next start of the player would (it finishes an interrupted step), and its
// stored values and files are read. The step's keys are those that differ between before and
// after; every kill point must show all of them as before or all of them as after. One run may
// hold several steps at frames of their own.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// One stored step: its name and the frames in which it happens; its writes are those made within.
struct Step {
    std::string name;  // "arena skin"
    int from = 0, to = 0;
};

// A run of the binary that performs one or more steps.
struct StepRun {
    StepRun(std::string name_, std::string script_, int frames_, std::vector<Step> steps_)
        : name(std::move(name_)), script(std::move(script_)), frames(frames_), steps(std::move(steps_)) {}
    std::string name;    // names its folders
    std::string script;  // reaches the steps and performs them
    int frames = 0;      // how long the first run goes
    std::vector<Step> steps;
    std::string prefs;   // the stored settings the runs start with (none: a first start)
    std::map<std::string, std::string> files;  // other files the data folder starts with
    std::string args;    // more options ("--video-seconds 1")
};

// What a folder holds as the next start sees it: each stored setting as its JSON text
// ("setting Coin"), each other file whole ("file StarScece.msg").
struct Stored {
    std::map<std::string, std::string> values;
};

struct StepReport {
    std::string name;
    int writes = 0;    // writes of the step, each a kill point
    int mixtures = 0;
    std::set<std::string> keys;      // what the step changes
    std::vector<std::string> notes;  // what went wrong, for the failure message
    bool ok() const { return notes.empty() && mixtures == 0 && writes > 0; }
};

class KillHarness {
public:
    static std::vector<StepReport> Run(const StepRun& c) {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("gamebox-kill-" + Slug(c.name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        struct Remove {
            std::filesystem::path p;
            ~Remove() {
                std::error_code ec;
                std::filesystem::remove_all(p, ec);
            }
        } remove{root};
        std::ofstream(root / "script.jsonl") << c.script;
        clock_ = std::to_string(::time(nullptr));

        // The first run: which writes are each step's.
        const std::filesystem::path first = Prepare(root / "first", c);
        Wait(Start(first, root, c, c.frames, 0));
        const std::vector<int> frames = WriteFrames(first);
        const std::vector<std::string> renamed = Lines(first / "renames.txt");
        std::vector<StepReport> reports;
        for (const Step& step : c.steps) {
            reports.emplace_back();
            reports.back().name = step.name;
        }
        if (renamed.size() != frames.size()) {
            for (auto& r : reports)
                r.notes.push_back("the trace tells " + std::to_string(frames.size()) + " writes and the renames " +
                                  std::to_string(renamed.size()));
            return reports;
        }

        // Per step: the last write before it, then each of its own. A killed run at each point,
        // all side by side, then the restart of each.
        struct Point {
            size_t step;
            int write;
            std::filesystem::path dir;
            pid_t pid = -1;
        };
        std::vector<Point> points;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            int before = 0;
            std::vector<int> own;
            for (size_t i = 0; i < frames.size(); ++i) {
                if (frames[i] < c.steps[s].from) before = static_cast<int>(i) + 1;
                else if (frames[i] <= c.steps[s].to) own.push_back(static_cast<int>(i) + 1);
            }
            reports[s].writes = static_cast<int>(own.size());
            if (own.empty()) {
                reports[s].notes.push_back("no write in frames " + std::to_string(c.steps[s].from) + " to " +
                                           std::to_string(c.steps[s].to));
                continue;
            }
            own.insert(own.begin(), before);
            for (int k : own) points.push_back({s, k, root / ("kill-" + std::to_string(k))});
        }
        std::map<int, std::filesystem::path> byWrite;  // one killed run per write, shared by the steps
        for (Point& p : points) {
            if (byWrite.count(p.write)) continue;
            byWrite[p.write] = p.dir;
            Prepare(p.dir, c);
            if (p.write > 0) p.pid = Start(p.dir, root, c, frames[static_cast<size_t>(p.write) - 1] + 2, p.write);
        }
        for (Point& p : points) {
            if (p.pid <= 0) continue;
            const int status = Wait(p.pid);
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
                reports[p.step].notes.push_back("the run to be killed at write " + std::to_string(p.write) + " was not");
        }
        std::map<int, pid_t> restarts;
        for (auto& [k, dir] : byWrite) restarts[k] = Restart(dir);
        std::map<int, Stored> states;
        for (auto& [k, dir] : byWrite) {
            const int status = Wait(restarts[k]);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) reports.front().notes.push_back("a restart failed");
            states[k] = Read(dir / "data");
        }

        for (size_t s = 0; s < c.steps.size(); ++s) {
            std::vector<int> own;
            for (const Point& p : points)
                if (p.step == s) own.push_back(p.write);
            if (own.size() < 2) continue;
            StepReport& report = reports[s];
            const Stored& was = states[own.front()];
            const Stored& is = states[own.back()];
            for (const auto& [key, v] : is.values)
                if (!was.values.count(key) || was.values.at(key) != v) report.keys.insert(key);
            for (const auto& [key, v] : was.values)
                if (!is.values.count(key)) report.keys.insert(key);
            if (report.keys.empty()) report.notes.push_back("the step changed nothing that a restart finds");
            for (size_t i = 1; i + 1 < own.size(); ++i) {
                const Stored& at = states[own[i]];
                if (Same(at, was, report.keys) || Same(at, is, report.keys)) continue;
                ++report.mixtures;
                std::string mix = "killed after write " + std::to_string(own[i]) + " (" +
                                  std::filesystem::path(renamed[static_cast<size_t>(own[i]) - 1]).filename().string() + "):";
                for (const std::string& key : report.keys)
                    mix += " " + key + (Value(at, key) == Value(was, key) ? " as before"
                                        : Value(at, key) == Value(is, key) ? " as after"
                                                                            : " neither");
                report.notes.push_back(mix);
            }
        }
        return reports;
    }

private:
    static inline std::string clock_;  // the wall clock every run of a script shares

    static std::string Slug(const std::string& name) {
        std::string s;
        for (char ch : name) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '-';
        return s;
    }

    // A run's folder with its data folder as the case starts it.
    static std::filesystem::path Prepare(const std::filesystem::path& dir, const StepRun& c) {
        std::filesystem::create_directories(dir / "data");
        if (!c.prefs.empty()) std::ofstream(dir / "data" / "prefs.json") << c.prefs;
        for (const auto& [name, bytes] : c.files) std::ofstream(dir / "data" / name, std::ios::binary) << bytes;
        return dir;
    }

    static pid_t Spawn(const std::string& cmd) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        return status;
    }

    static std::string Common(const std::filesystem::path& dir) {
        // Each run compiles its own drawing programs, so that no run writes what another left.
        return std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=") + (dir / "cache").string() + " ";
    }

    // The binary on the case's script, killed after its `killAt`-th write into the data folder
    // (0: never).
    static pid_t Start(const std::filesystem::path& dir, const std::filesystem::path& root, const StepRun& c, int frames,
                       int killAt) {
        std::string cmd = "exec env " + Common(dir) + "LD_PRELOAD=" GB_KILL_SHIM " GB_KILL_DIR=" + (dir / "data").string() +
                          " GB_KILL_AT=" + std::to_string(killAt) + " GB_KILL_LOG=" + (dir / "renames.txt").string() +
                          " GB_CLOCK=" + clock_ + " " + GB_BINARY + " --headless --seed 1 --data-dir " +
                          (dir / "data").string() + " --script " + (root / "script.jsonl").string() + " --trace " +
                          (dir / "trace.jsonl").string() + " --frames " + std::to_string(frames) + " " + c.args + " > " +
                          (dir / "out.txt").string() + " 2>&1";
        return Spawn(cmd);
    }

    // The next start on a killed folder: it finishes what was cut short and reads the files.
    static pid_t Restart(const std::filesystem::path& dir) {
        return Spawn("exec env " + Common(dir) + GB_BINARY + " --headless --frames 0 --data-dir " + (dir / "data").string() +
                     " > " + (dir / "restart.txt").string() + " 2>&1");
    }

    // The frame of each write into the data folder, in order.
    static std::vector<int> WriteFrames(const std::filesystem::path& dir) {
        std::vector<int> out;
        const std::string data = (dir / "data").string() + "/";
        for (const std::string& line : Lines(dir / "trace.jsonl")) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e.value("event", "") == "file_written" && e.value("path", "").rfind(data, 0) == 0)
                out.push_back(e.value("frame", 0));
        }
        return out;
    }

    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }

    static Stored Read(const std::filesystem::path& data) {
        Stored s;
        std::ifstream prefs(data / "prefs.json");
        auto doc = prefs ? nlohmann::json::parse(prefs, nullptr, false) : nlohmann::json::object();
        if (doc.is_object())
            for (auto& [key, v] : doc.items()) s.values["setting " + key] = v.dump();
        else
            s.values["prefs.json"] = "<not readable>";
        for (auto& e : std::filesystem::directory_iterator(data)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || name == "prefs.json" || name == "gamebox.lock" || name[0] == '.' ||
                name.rfind("gamebox.log", 0) == 0 ||  // the log, which every start adds to
                name.find(".kept-") != std::string::npos || name.find(".damaged-") != std::string::npos)
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            s.values["file " + name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return s;
    }

    static std::string Value(const Stored& s, const std::string& key) {
        auto it = s.values.find(key);
        return it == s.values.end() ? std::string("<none>") : it->second;
    }
    static bool Same(const Stored& a, const Stored& b, const std::set<std::string>& keys) {
        for (const std::string& key : keys)
            if (Value(a, key) != Value(b, key)) return false;
        return true;
    }
};

}  // namespace testing_support
