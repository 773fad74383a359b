/*
 * Builds log lines with time, level tag, message and optional caller position, and passes them
 * through one LogWriter to the engine's log. The level methods go through Build, which drops
 * levels that are switched off, then Log and LogWriter::Write. In the other direction, OnEngineLog
 * receives the engine's own lines and hands them to the same writer with the echo off. The shared
 * levels, writer and hook are set up by EnsureSetUp on first use.
 */
#include "core/helpers/DebugUtil.h"

#include "core/kit/EnumNames.h"
#include "engine/log/Log.h"

namespace {

// A set of level bits, empty until EnsureSetUp fills it.
E_LogLevel g_levels = E_LogLevel::NONE;
uint64_t g_debugIndex = 0;
bool g_setUp = false;
// Null until EnsureSetUp points it at the writer.
LogWriter* g_writer = nullptr;

bool Enabled(E_LogLevel level) {
    DebugUtil::EnsureSetUp();
    // NONE has no bits, so the mask test alone would accept it; the second test rules it out.
    return (g_levels & level) == level && level != E_LogLevel::NONE;
}


// "ns::Class::Method" out of a compiler's function signature such as
// "void ns::Class::Method(int)" or "engine::Routine Class::Run()::<lambda()>".
std::string QualifiedName(std::string_view sig) {
    // The first pass finds the parameter list: the first "(" outside angle brackets. In "void
    // A::Run(int)" the text is cut after "Run", whereas the "(" inside a return type like
    // std::function<void(int)> is passed over. A lambda's signature is cut at the enclosing
    // method's "(", so the method's name is reported.
    int depth = 0;
    size_t end = sig.size();
    for (size_t i = 0; i < sig.size(); ++i) {
        char c = sig[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == '(' && depth == 0) { end = i; break; }
    }
    std::string_view head = sig.substr(0, end);
    // The second pass starts the name after the last space outside angle brackets. For
    // "std::map<int, int> A::Get" the space after the comma is at depth 1 and is ignored, which
    // leaves "A::Get".
    depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == ' ' && depth == 0) start = i + 1;
    }
    return std::string(head.substr(start));
}

std::string CallerText(const LogWhere& where) {
    std::string name = QualifiedName(where.function_name());
    // Only the innermost scope is kept: "ns::Class::Method" becomes "Class.Method()". A function
    // without a scope leaves `cls` empty and gives ".Method()".
    std::string cls, method = name;
    size_t pos = name.rfind("::");
    if (pos != std::string::npos) {
        method = name.substr(pos + 2);
        std::string outer = name.substr(0, pos);
        size_t p2 = outer.rfind("::");
        cls = p2 == std::string::npos ? outer : outer.substr(p2 + 2);
    }
    return cls + "." + method + "()\n";
}

std::string PositionText(const LogWhere& where) {
    // A location without a line or file name gets a fixed text instead of a position.
    if (where.line() == 0 || where.file_name() == nullptr || *where.file_name() == '\0') return "没有堆栈信息";
    std::string_view file = where.file_name();
    size_t slash = file.rfind('/');
    if (slash != std::string_view::npos) file = file.substr(slash + 1);
    return fmt::format("源文件：{},行号：{}", file, where.line());
}

void OnEngineLog(engine::LogLevel type, std::string_view message) {
    E_LogLevel level = E_LogLevel::DEBUG;
    switch (type) {
        case engine::LogLevel::Error: level = E_LogLevel::ERROR; break;
        case engine::LogLevel::Warning: level = E_LogLevel::WARNING; break;
        default: level = E_LogLevel::DEBUG; break;
    }
    // The levels can be read directly here, because EnsureSetUp fills them before it installs this
    // hook.
    if ((g_levels & level) != level) return;
    // The engine keeps no stack for its lines; the part after the line break stays empty.
    std::string line = engine::LocalTimeText() + " [SYS_" + LogLevelName(level) + "]: " + std::string(message) + "\n";
    // Echo off: the engine already has this line, so it must not be written back.
    if (g_writer) g_writer->WriteLog(line, level, false);
}

}  // namespace

// Recursive, so that a thread already inside Write can enter it again, as happens if the engine
// calls OnEngineLog while it is writing a line from here.
std::recursive_mutex LogWriter::locker_;

namespace {
constexpr auto kLevelNames = Kit::NameTable<E_LogLevel>({
    {E_LogLevel::DEBUG, "DEBUG"},
    {E_LogLevel::INFO, "INFO"},
    {E_LogLevel::WARNING, "WARNING"},
    {E_LogLevel::ERROR, "ERROR"},
    {E_LogLevel::EXCEPTION, "EXCEPTION"},
    {E_LogLevel::CRITICAL, "CRITICAL"},
});
}  // namespace

const char* LogLevelName(E_LogLevel level) { return kLevelNames.NameOr(level, ""); }

// WriteLog calls through this member pointer, so the constructor has to set it before the first
// line is written.
LogWriter::LogWriter() : logWriter_(&LogWriter::Write) {}

void LogWriter::WriteLog(const std::string& msg, E_LogLevel level, bool writeEditorLog) {
    (this->*logWriter_)(msg, level, writeEditorLog);
}

void LogWriter::Write(const std::string& msg, E_LogLevel level, bool writeEditorLog) {
    std::lock_guard lock(locker_);
    // Lines that came from the engine through OnEngineLog end here, which keeps them from going
    // round in a loop.
    if (!writeEditorLog) return;
    try {
        engine::LogLevel to;
        // Six levels map onto the engine's three. The level's own name is passed along as well, so
        // INFO and DEBUG remain distinguishable. NONE or a combination of flags matches no case
        // and writes nothing.
        switch (level) {
            case E_LogLevel::DEBUG:
            case E_LogLevel::INFO: to = engine::LogLevel::Info; break;
            case E_LogLevel::WARNING: to = engine::LogLevel::Warning; break;
            case E_LogLevel::ERROR:
            case E_LogLevel::EXCEPTION:
            case E_LogLevel::CRITICAL: to = engine::LogLevel::Error; break;
            default: return;
        }
        engine::LogNamed(to, LogLevelName(level), msg);
    } catch (const std::exception& e) {
        // A failed write is reported to the engine's log instead of being thrown at the code that
        // logged.
        engine::LogError(e.what());
    }
}

void DebugUtil::EnsureSetUp() {
    if (g_setUp) return;
    // Set before the remaining steps, so a call that comes back here during the setup returns at
    // once.
    g_setUp = true;
    g_levels = E_LogLevel::DEBUG | E_LogLevel::INFO | E_LogLevel::WARNING | E_LogLevel::ERROR |
               E_LogLevel::EXCEPTION | E_LogLevel::CRITICAL;
    // Being static, the writer outlives this call, and g_writer stays valid after it.
    static LogWriter writer;
    g_writer = &writer;
    // The hook goes in last, when the levels and the writer it uses are ready.
    engine::AddLogHook(OnEngineLog);
}

E_LogLevel DebugUtil::CurrentLogLevels() {
    EnsureSetUp();
    return g_levels;
}

std::string DebugUtil::StackInfo(const Where& where) { return CallerText(where) + PositionText(where); }

void DebugUtil::Log(const std::string& message, E_LogLevel level, bool writeEditorLog) {
    // Needs the writer to exist; Build and Except make sure of that by calling Enabled first.
    g_writer->WriteLog(engine::LocalTimeText() + message, level, writeEditorLog);
}

void DebugUtil::Build(E_LogLevel level, const char* tag, const LogText& message, bool isShowStack, const Where& where) {
    if (!Enabled(level)) return;
    std::string text = tag + message.text;
    // The number rises only for DEBUG lines that pass the level check, so consecutive ones read 0,
    // 1, 2 without gaps from suppressed lines.
    if (level == E_LogLevel::DEBUG) text += fmt::format(" Index = {}", g_debugIndex++);
    text += "\n";
    if (isShowStack) text += StackInfo(where);
    Log(text, level, true);
}

// The tags of these methods begin with a space because Log puts the time directly in front of the
// text.
void DebugUtil::Debug(LogText m, bool s, Where w) { Build(E_LogLevel::DEBUG, " <color=orange>[DEBUG]</color>: ", m, s, w); }
void DebugUtil::Info(LogText m, bool s, Where w) { Build(E_LogLevel::INFO, " [INFO]: ", m, s, w); }
void DebugUtil::Warning(LogText m, bool s, Where w) { Build(E_LogLevel::WARNING, " [WARNING]: ", m, s, w); }
void DebugUtil::Error(LogText m, bool s, Where w) { Build(E_LogLevel::ERROR, " [ERROR]: ", m, s, w); }
void DebugUtil::Critical(LogText m, bool s, Where w) { Build(E_LogLevel::CRITICAL, " [CRITICAL]: ", m, s, w); }

void DebugUtil::Except(const std::exception& ex, std::string_view message, Where where) {
    if (!Enabled(E_LogLevel::EXCEPTION)) return;
    std::string text = " [EXCEPTION]: ";
    // The caller's message gets a line of its own above the exception's text; an empty one adds no
    // blank line.
    if (!message.empty()) text += std::string(message) + "\n";
    text += ex.what();
    text += '\n';
    text += PositionText(where);
    Log(text, E_LogLevel::CRITICAL, true);
}

void DebugUtil::Release() {
    // Release may be the first call made to this class, and without the setup g_writer would still
    // be null.
    EnsureSetUp();
    g_writer->Release();
}
