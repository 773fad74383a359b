// One copy of the program to a data folder: the lock another process meets, and the lock files
// that cannot be trusted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/data/FolderLock.h"

using engine::files::FolderLock;

namespace {

// What FolderLock::Take gives in another process on `folder`, and whether its reason named
// `holder` (this process) as the one holding the folder.
struct Elsewhere {
    FolderLock::Outcome outcome;
    bool namedHolder;
};
Elsewhere TakeInAnotherProcess(const std::filesystem::path& folder, pid_t holder) {
    const pid_t child = fork();
    if (child == 0) {
        // A process of its own: not the copy of this one's hold that the fork gave it (closing
        // that copy leaves this process's hold in place).
        FolderLock::Release();
        std::string why;
        const FolderLock::Outcome o = FolderLock::Take(folder, &why);
        const bool named = why.find("(process " + std::to_string(holder) + ")") != std::string::npos &&
                           why.find(folder.filename().string()) != std::string::npos;
        _exit(static_cast<int>(o) * 2 + (named ? 1 : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    return {static_cast<FolderLock::Outcome>(code / 2), (code & 1) != 0};
}

class FolderLockTest : public ::testing::Test {
protected:
    void TearDown() override { FolderLock::Release(); }
    testing_support::TempDir tmp;
};

TEST_F(FolderLockTest, AnotherProcessFindsTheFolderHeldUntilItIsLetGo) {
    std::string why;
    ASSERT_EQ(FolderLock::Take(tmp.path, &why), FolderLock::Outcome::Held) << why;
    EXPECT_EQ(FolderLock::Take(tmp.path, &why), FolderLock::Outcome::Held) << "taking it again holds it still";
    auto file = engine::files::ReadFile(tmp.path / FolderLock::kFileName);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, std::to_string(getpid()) + "\n");

    Elsewhere other = TakeInAnotherProcess(tmp.path, getpid());
    EXPECT_EQ(other.outcome, FolderLock::Outcome::HeldElsewhere);
    EXPECT_TRUE(other.namedHolder) << "the reason names the folder and the process holding it";

    // Another folder is free; the held one is free again once let go.
    testing_support::TempDir second;
    EXPECT_EQ(TakeInAnotherProcess(second.path, getpid()).outcome, FolderLock::Outcome::Held);
    FolderLock::Release();
    EXPECT_EQ(TakeInAnotherProcess(tmp.path, getpid()).outcome, FolderLock::Outcome::Held);
}

// Such a lock file only warned, so a second copy was not stopped: the folder is refused, and the
// reason says what to remove.
TEST_F(FolderLockTest, ALockFileThatIsNotAPlainFileBlocksTheFolderAndIsLeftAlone) {
    // A link would have the process id written over whatever it points at.
    tmp.Write("prefs.json", "{\"Coin\":120}");
    std::filesystem::create_symlink(tmp.path / "prefs.json", tmp.path / FolderLock::kFileName);
    std::string why;
    EXPECT_EQ(FolderLock::Take(tmp.path, &why), FolderLock::Outcome::Blocked);
    EXPECT_NE(why.find((tmp.path / FolderLock::kFileName).string() + " is a link; remove it"), std::string::npos) << why;
    EXPECT_EQ(engine::files::ReadFile(tmp.path / "prefs.json"), "{\"Coin\":120}");

    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"is a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"is a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir other;
        c.make(other.path / FolderLock::kFileName);
        EXPECT_EQ(FolderLock::Take(other.path, &why), FolderLock::Outcome::Blocked);
        EXPECT_NE(why.find(std::string(c.what) + "; remove it"), std::string::npos) << why;
    }
    if (geteuid() != 0) {  // a file this user may not open (root opens any)
        testing_support::TempDir other;
        other.Write(FolderLock::kFileName, "1\n");
        std::filesystem::permissions(other.path / FolderLock::kFileName, std::filesystem::perms::none);
        EXPECT_EQ(FolderLock::Take(other.path, &why), FolderLock::Outcome::Blocked);
        EXPECT_NE(why.find("cannot be opened"), std::string::npos) << why;
    }
    EXPECT_EQ(FolderLock::Take(tmp.path / "missing", &why), FolderLock::Outcome::Unavailable);
}

}  // namespace
