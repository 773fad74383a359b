#include "engine/log/Log.h"
#include "engine/log/Trace.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/runtime/Time.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::map<int, LogHook> g_hooks;
int g_nextHook = 1;
LogLevel g_stderrLevel = LogLevel::Debug;
thread_local bool g_inLog = false;
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log(LogLevel level, std::string_view text) { LogNamed(level, LogLevelName(level), text); }

void LogNamed(LogLevel level, std::string_view levelName, std::string_view text) {
    if (g_inLog) return;  // a hook that logs must not recurse
    g_inLog = true;
    std::map<int, LogHook> hooks;
    {
        std::lock_guard lock(g_mutex);
        hooks = g_hooks;
        if (level >= g_stderrLevel) {
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        }
    }
    if (trace::Enabled()) trace::Event("log", {{"level", std::string(levelName)}, {"text", std::string(text)}});
    for (auto& [id, hook] : hooks) hook(level, text);
    g_inLog = false;
}

int AddLogHook(LogHook hook) {
    std::lock_guard lock(g_mutex);
    int id = g_nextHook++;
    g_hooks[id] = std::move(hook);
    return id;
}

void RemoveLogHook(int id) {
    std::lock_guard lock(g_mutex);
    g_hooks.erase(id);
}

void SetStderrLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_stderrLevel = level;
}

namespace trace {
namespace {
std::ofstream g_file;
std::mutex g_traceMutex;
}  // namespace

bool Open(const std::string& path) {
    std::lock_guard lock(g_traceMutex);
    g_file.close();
    g_file.open(path, std::ios::out | std::ios::trunc);
    return g_file.is_open();
}

void Close() {
    std::lock_guard lock(g_traceMutex);
    g_file.close();
}

bool Enabled() { return g_file.is_open(); }

void Event(const std::string& event, nlohmann::json fields) {
    std::lock_guard lock(g_traceMutex);
    if (!g_file.is_open()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = Time::frameCount();
    line["event"] = event;
    for (auto& [k, v] : fields.items()) line[k] = v;
    g_file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    g_file.flush();
}
}  // namespace trace

}  // namespace engine
