#pragma once
// The framework's levelled logger. Each message becomes one line: local time stamp, level tag,
// the message and, when asked, the caller and its source position. Lines go through LogWriter to
// the engine's log at the matching severity.
#include <cstdint>
#include <exception>
#include <mutex>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

enum class E_LogLevel : uint32_t {
    NONE = 0,
    DEBUG = 1,
    INFO = 2,
    WARNING = 4,
    ERROR = 8,
    EXCEPTION = 16,
    CRITICAL = 32,
};

constexpr E_LogLevel operator|(E_LogLevel a, E_LogLevel b) {
    return static_cast<E_LogLevel>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr E_LogLevel operator&(E_LogLevel a, E_LogLevel b) {
    return static_cast<E_LogLevel>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// "DEBUG", "INFO", ...; empty for NONE and for combinations.
const char* LogLevelName(E_LogLevel level);

// The sink: writes a finished line to the engine's log. Lines with echo off are written nowhere.
class LogWriter {
public:
    LogWriter();
    void WriteLog(const std::string& msg, E_LogLevel level, bool writeEditorLog);
    void Release() {}

private:
    void Write(const std::string& msg, E_LogLevel level, bool writeEditorLog);
    void (LogWriter::*logWriter_)(const std::string&, E_LogLevel, bool) = nullptr;
    static std::recursive_mutex locker_;
};

// Anything a caller logs: text of any kind (a null C string gives an empty text) or a value.
struct LogText {
    std::string text;
    LogText(const char* s) : text(s ? s : "") {}
    LogText(std::string_view s) : text(s) {}
    LogText(const std::string& s) : text(s) {}
    LogText(std::nullptr_t) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    LogText(T v) : text(fmt::format("{}", v)) {}
};

// Where a log call was made: the caller's signature, file and line.
#if defined(__cpp_lib_source_location)
using LogWhere = std::source_location;
#else
// Compilers whose library lacks std::source_location still offer the builtins it rests on.
struct LogWhere {
    static constexpr LogWhere current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                      const char* function = __builtin_FUNCTION()) {
        LogWhere w;
        w.file_ = file;
        w.line_ = line;
        w.function_ = function;
        return w;
    }
    constexpr const char* file_name() const { return file_; }
    constexpr unsigned line() const { return line_; }
    constexpr const char* function_name() const { return function_; }

private:
    const char* file_ = "";
    unsigned line_ = 0;
    const char* function_ = "";
};
#endif

class DebugUtil {
public:
    using Where = LogWhere;

    static void Debug(LogText message, bool isShowStack = kIsShowStack, Where where = Where::current());
    static void Info(LogText message, bool isShowStack = kIsShowStack, Where where = Where::current());
    static void Warning(LogText message, bool isShowStack = kIsShowStack, Where where = Where::current());
    static void Error(LogText message, bool isShowStack = kIsShowStack, Where where = Where::current());
    static void Critical(LogText message, bool isShowStack = kIsShowStack, Where where = Where::current());
    // Written at the CRITICAL severity: the message (when given), the error's own message and
    // the position of the innermost nested error (C++ errors carry no stack of their own, so the
    // position of this call stands in for it).
    static void Except(const std::exception& ex, std::string_view message = {}, Where where = Where::current());
    static void Release();

    static E_LogLevel CurrentLogLevels();
    static constexpr bool kIsShowStack = true;

    // The position part of a line: "Class.Method()\n" then the source file and line.
    static std::string StackInfo(const Where& where);
    // Installs the engine-log hook and the sink; called on first use, and by the app at start so
    // the engine's own lines are seen from the first frame on.
    static void EnsureSetUp();

private:
    static void Build(E_LogLevel level, const char* tag, const LogText& message, bool isShowStack, const Where& where);
    static void Log(const std::string& message, E_LogLevel level, bool writeEditorLog);
};
