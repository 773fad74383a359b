// A player's run leaves the terminal quiet: the lines the framework writes as it works (the
// advert channel's call records at error level, the start-up's information lines) go to the log
// file in the data folder and to the trace, each at its level; the terminal shows the program's
// own warnings and errors, and every line with --verbose.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Binary.h"

namespace {

std::string Printed(const testing_support::Run& r) {
    std::ifstream in(r.dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(QuietTerminal, FrameworkLinesGoToTheLogFileAndTheTerminalShowsOnlyTheProgramsOwnWarnings) {
    // The start-up and its banner through the channel, and a script key no action uses (a
    // warning of the program's own).
    const std::string script = testing_support::At(200, "\"nothing\":1");
    auto quiet = testing_support::RunBinary("quiet", script, "--frames 240");
    ASSERT_EQ(quiet.exitCode, 0);
    const std::string printed = Printed(quiet);
    for (const char* framework : {"ShowBanner", "当前SDK", "源文件", "[INFO]", "[info]"})
        EXPECT_EQ(printed.find(framework), std::string::npos) << framework << " on the terminal:\n" << printed;
    EXPECT_NE(printed.find("[warning] script: unknown action 'nothing' at frame 200\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("\n\n"), std::string::npos) << "no empty lines";

    const std::string log = quiet.File("gamebox.log").value_or("");
    for (const char* line : {"[ERROR]: ShowBanner\n", "[INFO]: 当前SDK：Oppo\nSDKManager.Awake()\n源文件：",
                             "[warning] script: unknown action 'nothing'"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " not in the log file:\n" << log;
    EXPECT_NE(log.find("[ERROR] "), std::string::npos) << "at its level";
    EXPECT_EQ(log.find("\n\n"), std::string::npos);
    bool traced = false;
    for (auto& e : quiet.Events("log"))
        traced = traced || (e.value("level", "") == "ERROR" && e.value("text", "").find("ShowBanner") != std::string::npos);
    EXPECT_TRUE(traced) << "the trace keeps the record at its level";

    auto verbose = testing_support::RunBinary("verbose", script, "--frames 240 --verbose");
    ASSERT_EQ(verbose.exitCode, 0);
    for (const char* line : {"[ERROR]: ShowBanner", "[INFO]: 当前SDK：Oppo", "[warning] script: unknown action"})
        EXPECT_NE(Printed(verbose).find(line), std::string::npos) << line;
}

}  // namespace
