// A second copy of the program on the data folder of one that runs is refused, and let in once
// the first has gone, even by a kill; a copy on a folder of its own runs beside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "Binary.h"
#include "engine/render/PictureLibrary.h"

namespace {

// Runs the binary headless for a few frames on `data`; its exit status and what it printed.
struct Quick {
    int status = -1;
    std::string out;
};
Quick RunOn(const std::filesystem::path& data, const std::filesystem::path& out) {
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + GB_BINARY + " --headless --frames 5 --data-dir " +
                      data.string() + " > " + out.string() + " 2>&1";
    Quick q;
    int s = std::system(cmd.c_str());
    q.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    std::ifstream in(out);
    q.out.assign(std::istreambuf_iterator<char>(in), {});
    return q;
}

}  // namespace

TEST(SecondCopy, IsRefusedOnTheFolderOfOneThatRunsAndLetInOnceItIsKilled) {
    auto first = testing_support::StartBinary("firstcopy", testing_support::At(5, "\"dump\":true"), "--frames 1000000");
    ASSERT_GT(first.pid, 0);
    bool running = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120); !running && std::chrono::steady_clock::now() < deadline;) {
        for (auto& e : first.Trace()) running = running || e.value("event", "") == "tree";
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(running) << "the first copy never got going";

    Quick second = RunOn(first.data(), first.dir / "second.txt");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find("another copy of the game box (process " + std::to_string(first.pid) + ") is running on the data folder"),
              std::string::npos)
        << second.out;

    // In a window the refusal shows its message box, drawn by the game's own renderer; it closes
    // after --frames like a run, and --screenshot keeps its picture.
    const std::filesystem::path shot = first.dir / "box.png";
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + GB_BINARY + " --frames 5 --screenshot " +
                      shot.string() + " --data-dir " + first.data().string() + " > " + (first.dir / "box.txt").string() + " 2>&1";
    int boxed = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(boxed) ? WEXITSTATUS(boxed) : -1, 1);
    SDL_Surface* picture = engine::render::Pictures()->Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << "no picture of the box";
    EXPECT_EQ(picture->w, 560);
    EXPECT_GT(picture->h, 300);
    SDL_FreeSurface(picture);

    const std::filesystem::path own = first.dir / "own";
    std::filesystem::create_directories(own);
    EXPECT_EQ(RunOn(own, first.dir / "own.txt").status, 0) << "a folder of its own";

    ::kill(first.pid, SIGKILL);
    int status = 0;
    ::waitpid(first.pid, &status, 0);
    Quick after = RunOn(first.data(), first.dir / "after.txt");
    EXPECT_EQ(after.status, 0) << after.out;
}

// A lock file that is a folder or a named pipe only warned, and a second copy on the folder was
// not stopped: the program does not start there, and says what to remove.
TEST(SecondCopy, ALockFileThatIsNoPlainFileKeepsTheProgramOffTheFolder) {
    const auto dir = std::filesystem::temp_directory_path() / ("gamebox-e2e-lockfile-" + std::to_string(::getpid()));
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"is a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"is a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        c.make(dir / "data" / "gamebox.lock");
        Quick q = RunOn(dir / "data", dir / "out.txt");
        EXPECT_EQ(q.status, 1) << q.out;
        EXPECT_NE(q.out.find((dir / "data" / "gamebox.lock").string() + " " + c.what + "; remove it"), std::string::npos) << q.out;
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.json")) << "nothing read or written there";
    }
    std::filesystem::remove_all(dir);
}
