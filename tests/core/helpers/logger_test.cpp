/*
 * Checks the exact text and the engine level of what DebugUtil writes. Each test logs through
 * DebugUtil, or through the engine itself, and then matches the collected entries in logs, which
 * pair an engine level with the finished line, against regular expressions. Date, time, source
 * line number and debug index are matched as patterns, since they change from run to run or edit
 * to edit.
 */
#include <gtest/gtest.h>

#include <regex>

#include "EngineFixture.h"
#include "core/helpers/DebugUtil.h"

namespace {

// The expected stack line is "Caller.Say()", so renaming this struct or its method breaks
// LineLayoutPerLevel.
struct Caller {
    static void Say(E_LogLevel level, LogText text, bool stack) {
        switch (level) {
            case E_LogLevel::INFO: DebugUtil::Info(text, stack); break;
            case E_LogLevel::WARNING: DebugUtil::Warning(text, stack); break;
            case E_LogLevel::ERROR: DebugUtil::Error(text, stack); break;
            case E_LogLevel::CRITICAL: DebugUtil::Critical(text, stack); break;
            default: DebugUtil::Debug(text, stack); break;
        }
    }
};

class LoggerTest : public testing_support::EngineTest {};

TEST_F(LoggerTest, LineLayoutPerLevel) {
    struct Case {
        E_LogLevel level;
        engine::LogLevel sink;
        const char* tag;
    };
    // CRITICAL shares the Error sink and DEBUG shares the Info sink, so in those pairs the tag
    // alone tells the levels apart.
    const Case cases[] = {
        {E_LogLevel::INFO, engine::LogLevel::Info, R"( \[INFO\]: )"},
        {E_LogLevel::WARNING, engine::LogLevel::Warning, R"( \[WARNING\]: )"},
        {E_LogLevel::ERROR, engine::LogLevel::Error, R"( \[ERROR\]: )"},
        {E_LogLevel::CRITICAL, engine::LogLevel::Error, R"( \[CRITICAL\]: )"},
        {E_LogLevel::DEBUG, engine::LogLevel::Info, R"( <color=orange>\[DEBUG\]</color>: )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogLevelName(c.level));
        logs.clear();
        Caller::Say(c.level, "开始初始化", true);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].first, c.sink);
        // The number is left open because earlier debug lines may already have advanced it.
        std::string index = c.level == E_LogLevel::DEBUG ? R"( Index = \d+)" : "";
        // The last piece is an ordinary string, not a raw one: its \n is a real line break, and
        // regex backslashes are doubled.
        std::regex line(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)" + std::string(c.tag) + "开始初始化" + index +
                        "\nCaller\\.Say\\(\\)\n源文件：logger_test\\.cpp,行号：\\d+$");
        EXPECT_TRUE(std::regex_match(logs[0].second, line)) << logs[0].second;
    }
}

TEST_F(LoggerTest, WithoutStackAndWithEmptyMessage) {
    // A null text yields an empty message, and the line still ends in a line break when no stack
    // is asked for.
    DebugUtil::Warning(nullptr, false);
    DebugUtil::Info(42, false);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_TRUE(std::regex_match(logs[0].second, std::regex(R"(^\S+ \S+ \[WARNING\]: \n$)"))) << logs[0].second;
    EXPECT_TRUE(std::regex_match(logs[1].second, std::regex(R"(^\S+ \S+ \[INFO\]: 42\n$)"))) << logs[1].second;
}

TEST_F(LoggerTest, DebugIndexCountsOnlyDebugLines) {
    auto indexOf = [](const std::string& s) {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(s, m, std::regex(R"(Index = (\d+))")));
        // If the search found nothing, m[1] is empty and stoull throws, so no made-up index gets
        // compared.
        return std::stoull(m[1]);
    };
    DebugUtil::Debug("a", false);
    DebugUtil::Info("b", false);
    DebugUtil::Debug("c", false);
    ASSERT_EQ(logs.size(), 3u);
    // The info line in between takes no index: if "a" got 5, "c" must get 6.
    EXPECT_EQ(indexOf(logs[2].second), indexOf(logs[0].second) + 1);
}

TEST_F(LoggerTest, ExceptWritesMessageThenErrorAsCritical) {
    DebugUtil::Except(std::runtime_error("boom"), "while loading");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].first, engine::LogLevel::Error);
    EXPECT_TRUE(std::regex_match(logs[0].second,
                                 std::regex(R"(^\S+ \S+ \[EXCEPTION\]: while loading\nboom\n源文件：logger_test\.cpp,行号：\d+$)")))
        << logs[0].second;
}

TEST_F(LoggerTest, EngineLinesAreNotWrittenBack) {
    // Set-up comes before the engine's line, so the logger is already in place; a copy written
    // back would show up as a second entry.
    DebugUtil::EnsureSetUp();
    engine::LogWarning("engine says");
    ASSERT_EQ(logs.size(), 1u);  // only the engine's own line; the logger's copy goes nowhere
    EXPECT_EQ(logs[0].second, "engine says");
}

}  // namespace
