#pragma once
// The engine's log sink. Every layer logs through here; the framework's logger installs a hook
// and the trace (when enabled) receives each line.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"

// Writes one line to the sink: stderr (unless muted), the trace and every hook.
void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view t) { Log(LogLevel::Info, t); }
inline void LogWarning(std::string_view t) { Log(LogLevel::Warning, t); }
inline void LogError(std::string_view t) { Log(LogLevel::Error, t); }
// Like Log, but the trace shows `levelName` (a layer above that keeps its own levels, such as the
// framework's logger, names them there).
void LogNamed(LogLevel level, std::string_view levelName, std::string_view text);

using LogHook = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveLogHook.
int AddLogHook(LogHook hook);
void RemoveLogHook(int id);
// Lowest level written to stderr; tests raise it to keep output quiet.
void SetStderrLevel(LogLevel level);

}  // namespace engine
