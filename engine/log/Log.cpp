/*
 * Sends log lines to a file, the terminal, a JSON trace and registered hooks. LogNamed is the path
 * to all of them: it formats the line, writes file and terminal under g_mutex, then calls the
 * trace and the hooks with that lock released. WriteFileLine queues lines while no file is open,
 * and OpenLogFile writes the queue out. The trace has its own stream and mutex.
 */
#include "engine/log/Log.h"
#include "engine/log/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/runtime/Time.h"

namespace engine {
namespace {
// Guards the hooks, the terminal settings and g_file. It is not recursive, so code holding it must
// not call Log.
std::mutex g_mutex;
std::map<int, LogHook> g_hooks;
int g_nextHook = 1;
LogLevel g_stderrLevel = LogLevel::Warning;
bool g_verbose = false;
thread_local bool g_inLog = false;
// A count rather than a flag, so RecordLines objects can nest; as it is per thread, each must end
// on the thread it began on.
thread_local int g_records = 0;

// The log file and, while none is open, the lines written since (the last kEarlyLines).
struct LogFile {
    std::FILE* file = nullptr;
    std::string path;
    size_t size = 0, cap = kLogFileBytes;
    int keep = kLogFilesKept;
    std::deque<std::string> early;
};
LogFile g_file;

std::string_view WithoutEndingBreaks(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The file for appending (or begun anew), readable by its owner alone like the data folder's
// other files.
std::FILE* OpenForWriting(const std::string& path, bool fresh) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : O_APPEND), 0600);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, fresh ? "w" : "a");
    if (!f) ::close(fd);
    return f;
}

// The older files move up one place and the current one becomes .1; a new one is begun.
void Rotate(LogFile& f) {
    if (f.file) std::fclose(f.file);
    std::error_code ec;
    if (f.keep > 0) {
        // Works from the oldest down so that no file is overwritten before it has moved: with keep
        // 3, .3 goes, .2 becomes .3 and .1 becomes .2. Errors are ignored, since some of these
        // files may not exist yet.
        std::filesystem::remove(f.path + "." + std::to_string(f.keep), ec);
        for (int i = f.keep - 1; i >= 1; --i)
            std::filesystem::rename(f.path + "." + std::to_string(i), f.path + "." + std::to_string(i + 1), ec);
        std::filesystem::rename(f.path, f.path + ".1", ec);
    }
    f.file = OpenForWriting(f.path, true);
    f.size = 0;
}

// Under g_mutex.
void WriteFileLine(const std::string& line) {
    LogFile& f = g_file;
    if (!f.file) {
        f.early.push_back(line);
        if (f.early.size() > kEarlyLines) f.early.pop_front();
        return;
    }
    // An empty file takes a line longer than the cap as it is; rotating would only shift an empty
    // file.
    if (f.size > 0 && f.size + line.size() > f.cap) Rotate(f);
    if (!f.file) return;
    std::fwrite(line.data(), 1, line.size(), f.file);
    std::fflush(f.file);
    f.size += line.size();
}

}  // namespace

std::string LocalTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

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
    const std::string line = "[" + std::string(levelName) + "] " + std::string(WithoutEndingBreaks(text)) + "\n";
    std::map<int, LogHook> hooks;
    {
        std::lock_guard lock(g_mutex);
        // Hooks run from a copy after the lock is released, so a hook may add or remove hooks. One
        // removed meanwhile by another thread can still get this line.
        hooks = g_hooks;
        WriteFileLine(line);
        if (g_verbose || (level >= g_stderrLevel && g_records == 0)) std::fputs(line.c_str(), stderr);
    }
    if (trace::Enabled()) trace::Event("log", {{"level", std::string(levelName)}, {"text", std::string(text)}});
    for (auto& [id, hook] : hooks) hook(level, text);
    g_inLog = false;
}

RecordLines::RecordLines() { ++g_records; }
RecordLines::~RecordLines() { --g_records; }

int AddLogHook(LogHook hook) {
    std::lock_guard lock(g_mutex);
    // Ids only grow and the map is sorted by them, so hooks run in the order they were added.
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

void SetVerbose(bool on) {
    std::lock_guard lock(g_mutex);
    g_verbose = on;
}

bool OpenLogFile(const std::string& path, size_t capBytes, int keep) {
    bool opened = false;
    {
        std::lock_guard lock(g_mutex);
        LogFile& f = g_file;
        if (f.file) std::fclose(f.file);
        f.path = path;
        f.cap = std::max<size_t>(capBytes, 1);
        f.keep = std::max(keep, 0);
        f.file = OpenForWriting(path, false);
        if (f.file) {
            // The position after opening for append is not sure to be the end, so seek there to
            // learn how much an earlier run left; the cap counts it.
            std::fseek(f.file, 0, SEEK_END);
            const long at = std::ftell(f.file);
            f.size = at > 0 ? static_cast<size_t>(at) : 0;
            opened = true;
            WriteFileLine("-- " + LocalTimeText() + ", process " + std::to_string(::getpid()) + " --\n");
            // Taken out of f.early first: if a rotation here fails to open a new file,
            // WriteFileLine appends to f.early, which must not be the queue being walked.
            std::deque<std::string> early = std::move(f.early);
            f.early.clear();
            for (const std::string& line : early) WriteFileLine(line);
        }
    }
    // Logged only after the lock is released, because Log takes g_mutex itself.
    if (!opened) LogWarning("cannot write the log file " + path + ": " + std::strerror(errno));
    return opened;
}

void CloseLogFile() {
    std::lock_guard lock(g_mutex);
    if (g_file.file) std::fclose(g_file.file);
    g_file.file = nullptr;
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
    // Checked again under the lock, as Close may run after a caller's Enabled test.
    if (!g_file.is_open()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = Time::frameCount();
    line["event"] = event;
    for (auto& [k, v] : fields.items()) line[k] = v;
    // Invalid UTF-8 in a text is replaced; the default handler would throw.
    g_file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    g_file.flush();
}
}  // namespace trace

}  // namespace engine
