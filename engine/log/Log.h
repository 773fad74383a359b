#pragma once
// The engine's log sink. Every layer logs through here; the framework's logger installs a hook
// and the trace (when enabled) receives each line. Each line goes to:
//  - the log file (once one is open): every line, at its level;
//  - the trace: every line, at its level;
//  - the terminal (stderr): the program's own warnings and errors, or every line when verbose.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"

// Writes one line to the sink: the log file, the terminal (see above), the trace and every hook.
// Line breaks at the end of the text are not written.
void Log(LogLevel level, std::string_view text);
// The local wall time as "yyyy-mm-dd hh:mm:ss", as log lines are stamped.
std::string LocalTimeText();
inline void LogInfo(std::string_view t) { Log(LogLevel::Info, t); }
inline void LogWarning(std::string_view t) { Log(LogLevel::Warning, t); }
inline void LogError(std::string_view t) { Log(LogLevel::Error, t); }
// Like Log, but the file, the terminal and the trace show `levelName` (a layer above that keeps
// its own levels, such as the framework's logger, names them there).
void LogNamed(LogLevel level, std::string_view levelName, std::string_view text);

// While one lives on a thread, the lines that thread writes are records of the program's normal
// work whatever their level (the advert channel notes each call it makes at error level, as on
// the phone): the log file and the trace keep them at their level, the terminal shows them only
// when verbose.
class RecordLines {
public:
    RecordLines();
    ~RecordLines();
    RecordLines(const RecordLines&) = delete;
    RecordLines& operator=(const RecordLines&) = delete;
};

using LogHook = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveLogHook.
int AddLogHook(LogHook hook);
void RemoveLogHook(int id);
// Lowest level written to the terminal (Warning unless changed); tests raise it to keep output
// quiet.
void SetStderrLevel(LogLevel level);
// Every line, records included, to the terminal (the command line's --verbose).
void SetVerbose(bool on);

// The log file. From the call on every line is appended to `path`, after a line that marks the
// start of the run and the lines written while no file was open (since the process started: the
// last kEarlyLines of them). A file that would grow past `capBytes` becomes `path`.1 (an older .1 becomes .2, and so
// on, the oldest of `keep` dropped) and a new one is begun, so the files stay within (keep + 1)
// x capBytes. False, with a warning, when the file cannot be opened.
inline constexpr size_t kLogFileBytes = 1u << 20;
inline constexpr int kLogFilesKept = 3;
inline constexpr size_t kEarlyLines = 256;
bool OpenLogFile(const std::string& path, size_t capBytes = kLogFileBytes, int keep = kLogFilesKept);
// Closes it; later lines wait for the next one.
void CloseLogFile();

}  // namespace engine
