// The log sink: every line at its level in the log file, which turns over at its size cap and
// keeps a few older files; the terminal shows the program's own warnings and errors, or every
// line when verbose, and never an empty line for a text that ends in a line break.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "engine/log/Log.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the terminal (stderr) shows while it lives.
class Terminal {
public:
    explicit Terminal(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~Terminal() { Restore(); }
    std::string Shown() {
        Restore();
        return Read(file_);
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::CloseLogFile();
        engine::SetVerbose(false);
        engine::SetStderrLevel(engine::LogLevel::Error);
    }
    testing_support::TempDir dir;
};

TEST_F(LogTest, TheTerminalShowsTheProgramsOwnWarningsAndErrorsAndEverythingWhenVerbose) {
    struct Case { engine::LogLevel level; bool record; bool quiet, verbose; };
    const Case cases[] = {
        {engine::LogLevel::Debug, false, false, true},   {engine::LogLevel::Info, false, false, true},
        {engine::LogLevel::Warning, false, true, true},  {engine::LogLevel::Error, false, true, true},
        {engine::LogLevel::Error, true, false, true},    // a record of normal work, not a failure
        {engine::LogLevel::Warning, true, false, true},
    };
    ASSERT_TRUE(engine::OpenLogFile((dir.path / "gamebox.log").string()));
    int n = 0;
    for (bool verbose : {false, true}) {
        engine::SetStderrLevel(engine::LogLevel::Warning);
        engine::SetVerbose(verbose);
        for (const Case& c : cases) {
            const std::string text = "line " + std::to_string(++n) + "\n";  // its line break is not doubled
            Terminal terminal(dir.path / "terminal.txt");
            if (c.record) {
                engine::RecordLines record;
                engine::Log(c.level, text);
            } else {
                engine::Log(c.level, text);
            }
            const std::string expected = "[" + std::string(engine::LogLevelName(c.level)) + "] line " + std::to_string(n) + "\n";
            EXPECT_EQ(terminal.Shown(), (verbose ? c.verbose : c.quiet) ? expected : "")
                << engine::LogLevelName(c.level) << (c.record ? " record" : "") << (verbose ? " verbose" : "");
            EXPECT_NE(Read(dir.path / "gamebox.log").find(expected), std::string::npos) << "every line in the file";
        }
    }
    // A layer's own level name shows in both.
    Terminal terminal(dir.path / "terminal.txt");
    engine::SetVerbose(false);
    engine::LogNamed(engine::LogLevel::Error, "CRITICAL", "t [CRITICAL]: gone");
    EXPECT_EQ(terminal.Shown(), "[CRITICAL] t [CRITICAL]: gone\n");
    EXPECT_NE(Read(dir.path / "gamebox.log").find("[CRITICAL] t [CRITICAL]: gone\n"), std::string::npos);
}

TEST_F(LogTest, TheFileTurnsOverAtItsCapKeepingTheNewestFiles) {
    const std::filesystem::path log = dir.path / "gamebox.log";
    struct Case { size_t cap; int keep; bool turns; };
    for (Case c : {Case{400, 2, true}, Case{400, 0, true}, Case{100000, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.cap) + " keep " + std::to_string(c.keep));
        for (auto& e : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove(e.path());
        std::ofstream(log) << "an earlier run\n";
        ASSERT_TRUE(engine::OpenLogFile(log.string(), c.cap, c.keep));
        for (int i = 0; i < 40; ++i) engine::Log(engine::LogLevel::Info, "line " + std::to_string(i) + " of the run");
        engine::CloseLogFile();
        // The newest line is in the current file; every file keeps within the cap.
        EXPECT_NE(Read(log).find("[info] line 39 of the run\n"), std::string::npos);
        size_t files = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path)) {
            ++files;
            EXPECT_LE(std::filesystem::file_size(e.path()), c.cap) << e.path();
        }
        EXPECT_EQ(files, c.turns ? static_cast<size_t>(c.keep) + 1 : 1u);
        EXPECT_FALSE(std::filesystem::exists(log.string() + "." + std::to_string(c.keep + 1)));
        if (c.turns && c.keep > 0) {
            EXPECT_NE(Read(log.string() + ".1").find(" of the run\n"), std::string::npos) << "the older lines moved up";
        } else if (!c.turns) {
            EXPECT_EQ(Read(log).rfind("an earlier run\n-- ", 0), 0u) << "appended after the earlier run, with a mark";
        }
    }
    // Lines written while no file is open (a run's first ones) follow the mark of the next one.
    std::filesystem::remove(log);
    engine::Log(engine::LogLevel::Warning, "before the file");
    ASSERT_TRUE(engine::OpenLogFile(log.string()));
    engine::Log(engine::LogLevel::Info, "in the file");
    engine::CloseLogFile();
    const std::string text = Read(log);
    EXPECT_EQ(text.rfind("-- ", 0), 0u);
    EXPECT_LT(text.find("[warning] before the file\n"), text.find("[info] in the file\n"));
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsNamedInAWarning) {
    Terminal terminal(dir.path / "terminal.txt");
    engine::SetStderrLevel(engine::LogLevel::Warning);
    EXPECT_FALSE(engine::OpenLogFile((dir.path / "no-such-folder" / "gamebox.log").string()));
    EXPECT_NE(terminal.Shown().find("cannot write the log file " + (dir.path / "no-such-folder" / "gamebox.log").string()),
              std::string::npos);
}

}  // namespace
