#include "engine/data/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

TEST(WriteAtomic, WritesAndReplacesLeavingNoTemporaryFile) {
    TempDir d;
    const fs::path file = d.path / "save.dat";
    std::string error = "stale";
    ASSERT_TRUE(engine::files::WriteAtomic(file, std::string("one\0two", 7), &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(engine::files::ReadFile(file), std::string("one\0two", 7));
    ASSERT_TRUE(engine::files::WriteAtomic(file, ""));
    EXPECT_EQ(engine::files::ReadFile(file), "");
    EXPECT_EQ(d.Names(), std::set<std::string>{"save.dat"});
}

TEST(WriteAtomic, FailureReportsWhyAndLeavesNothingBehind) {
    TempDir d;
    fs::create_directory(d.path / "taken");
    fs::create_directory(d.path / "taken" / "inside");
    const fs::path cases[] = {
        d.path / "no-such-folder" / "file",  // no folder for the temporary file
        d.path / "taken",                    // a folder cannot be replaced by a file
    };
    for (const fs::path& target : cases) {
        SCOPED_TRACE(target.string());
        std::string error;
        EXPECT_FALSE(engine::files::WriteAtomic(target, "data", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(d.Names(), std::set<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(d.path / "taken" / "inside"));
}

// A writer killed at any moment leaves the old content or the new one, never a mix or a cut.
TEST(WriteAtomic, KilledWriterNeverLeavesAHalfFile) {
    TempDir d;
    const fs::path file = d.path / "big";
    const std::string a(4 << 20, 'a'), b(4 << 20, 'b');
    ASSERT_TRUE(engine::files::WriteAtomic(file, a));
    for (int delayUs : {0, 300, 1000, 3000, 10000}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                engine::files::WriteAtomic(file, b);
                engine::files::WriteAtomic(file, a);
            }
        }
        usleep(delayUs);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        auto got = engine::files::ReadFile(file);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(*got == a || *got == b) << "size " << got->size() << " after " << delayUs << " us";
    }
}

TEST(ReadFile, MissingFileOrFolderGivesNothing) {
    TempDir d;
    EXPECT_FALSE(engine::files::ReadFile(d.path / "missing").has_value());
    EXPECT_FALSE(engine::files::ReadFile(d.path).has_value());
}

// Only regular files are read, up to the cap, and nothing waits on a pipe or reads a device for
// ever; each refusal names the file.
TEST(ReadFile, OnlyRegularFilesUpToTheCapAreRead) {
    using Status = engine::files::ReadResult::Status;
    TempDir d;
    d.Write("small", "12345");
    ASSERT_EQ(mkfifo((d.path / "pipe").c_str(), 0600), 0);
    fs::create_symlink("loop", d.path / "loop");
    fs::create_symlink("small", d.path / "link");
    const struct {
        fs::path path;
        size_t cap;
        Status status;
    } cases[] = {
        {d.path / "small", 5, Status::Ok},
        {d.path / "link", 5, Status::Ok},  // a link to a regular file is that file
        {d.path / "small", 4, Status::TooLarge},
        {d.path / "missing", 5, Status::Missing},
        {d.path, 5, Status::NotRegular},
        {d.path / "pipe", 5, Status::NotRegular},
        {"/dev/zero", 5, Status::NotRegular},
        {d.path / "loop", 5, Status::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string() + " cap " + std::to_string(c.cap));
        engine::files::ReadResult r = engine::files::Read(c.path, c.cap);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.bytes, c.status == Status::Ok ? "12345" : "");
        if (c.status != Status::Ok && c.status != Status::Missing) {
            EXPECT_NE(r.error.find(c.path.string()), std::string::npos) << r.error;
        }
    }
    EXPECT_FALSE(engine::files::ReadFile("/dev/zero").has_value());

    // A link whose target is gone reads as no file, and says so: a save would replace the link.
    fs::create_symlink("gone/prefs.json", d.path / "dangling");
    engine::files::ReadResult r = engine::files::Read(d.path / "dangling");
    EXPECT_EQ(r.status, Status::Missing);
    EXPECT_TRUE(r.danglingLink);
    EXPECT_NE(r.error.find("gone/prefs.json"), std::string::npos) << r.error;
    EXPECT_FALSE(engine::files::Read(d.path / "missing").danglingLink);
}

// Copies set aside keep the newest three per file and reason; other files are never touched.
TEST(Aside, MovedAndCopiedFilesKeepOnlyTheNewestThree) {
    TempDir d;
    const fs::path file = d.path / "save.db";
    // Older copies of earlier runs, one of them from the same second as another.
    for (const char* n : {"save.db.damaged-100", "save.db.damaged-100-2", "save.db.damaged-99", "save.db.damaged-1000",
                          "save.db.damaged-x", "save.db.kept-50", "other.db.damaged-10", "save.db.damaged-100-3"})
        d.Write(n, n);
    d.Write("save.db", "broken");
    auto moved = engine::files::MoveAside(file, "damaged");
    ASSERT_TRUE(moved);
    EXPECT_EQ(engine::files::ReadFile(*moved), "broken");
    EXPECT_FALSE(fs::exists(file));
    // The new copy (this second's time), 1000 and 100-3 stay; a name of another form stays too.
    EXPECT_EQ(d.Names(), (std::set<std::string>{moved->filename().string(), "save.db.damaged-1000",
                                                "save.db.damaged-100-3", "save.db.damaged-x", "save.db.kept-50",
                                                "other.db.damaged-10"}));

    auto copied = engine::files::CopyAside(file, "as it was", "kept");
    ASSERT_TRUE(copied);
    EXPECT_EQ(engine::files::ReadFile(*copied), "as it was");
    auto second = engine::files::CopyAside(file, "again", "kept");  // the same second: another name
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *copied);
    EXPECT_EQ(engine::files::PruneAside(file, "kept", 1), 2) << "kept-50 and the older of this second";
    EXPECT_TRUE(fs::exists(*second));

    std::string error;
    EXPECT_FALSE(engine::files::MoveAside(d.path / "missing", "damaged", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(RemoveStaleTemporaries, RemovesOnlyOldTemporaryFilesOfAtomicWrites) {
    TempDir d;
    for (const char* n : {".prefs.json.tmp-a1B2c3", ".StarScece.msg.tmp-zzzzzz", ".prefs.json.tmp-fresh1", "prefs.json",
                          ".prefs.json.tmp-", "notes.tmp-abcdef"})
        d.Write(n, "x");
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const char* n : {".prefs.json.tmp-a1B2c3", ".StarScece.msg.tmp-zzzzzz", "prefs.json", ".prefs.json.tmp-",
                          "notes.tmp-abcdef"})
        fs::last_write_time(d.path / n, old);
    EXPECT_EQ(engine::files::RemoveStaleTemporaries(d.path), 2);
    EXPECT_EQ(d.Names(), (std::set<std::string>{".prefs.json.tmp-fresh1", "prefs.json", ".prefs.json.tmp-", "notes.tmp-abcdef"}));
}

TEST(ReadAsset, PathsLeavingTheAssetsFolderAreRefused) {
    // "../CMakeLists.txt" exists next to the assets folder: it must not be reachable.
    ASSERT_TRUE(fs::exists(fs::path(GB_SOURCE_DIR) / "CMakeLists.txt"));
    for (const char* p : {"../CMakeLists.txt", "Cfg/../../CMakeLists.txt", "/etc/passwd", "..", ""}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(engine::files::ReadAsset(p).has_value());
        EXPECT_FALSE(engine::files::FindAsset(p).has_value());
    }
}

// An installed binary reads its own prefix's share/gamebox and nothing of the build it came from,
// wherever the prefix is; only a binary without that folder beside it falls back to the build's.
TEST(AssetFolders, InstalledBinaryReadsOnlyItsPrefix) {
    TempDir d;
    const fs::path prefix = d.path / "some where" / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "gamebox");
    EXPECT_EQ(engine::files::AssetFolders(prefix / "bin" / "gamebox"),
              std::vector<fs::path>{prefix / "share" / "gamebox"});

    fs::create_directories(d.path / "loose");
    fs::create_directories(d.path / "file" / "share");
    d.Write("file/share/gamebox", "not a folder");
    std::vector<fs::path> built{GB_ASSETS_DIR};
#ifdef GB_GENERATED_ASSETS_DIR
    built.emplace_back(GB_GENERATED_ASSETS_DIR);
#endif
    for (const fs::path& exe : {d.path / "loose" / "gamebox", d.path / "file" / "bin" / "gamebox", fs::path()}) {
        SCOPED_TRACE(exe.string());
        EXPECT_EQ(engine::files::AssetFolders(exe), built);
    }
}

TEST(DataDir, FollowsOverrideThenXdgThenHomeAndIsCreated) {
    TempDir d;
    const std::string xdg = (d.path / "xdg").string(), home = (d.path / "home").string();
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* xdg;  // null: unset
        fs::path override;
        fs::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), {}, d.path / "xdg" / "gamebox"},
        {nullptr, {}, d.path / "home" / ".local" / "share" / "gamebox"},
        {"", {}, d.path / "home" / ".local" / "share" / "gamebox"},
        {"relative/dir", {}, d.path / "home" / ".local" / "share" / "gamebox"},  // ignored, as XDG says
        {xdg.c_str(), d.path / "chosen", d.path / "chosen"},
    };
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        engine::files::SetDataDir(c.override);
        EXPECT_EQ(engine::files::DataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    engine::files::SetDataDir({});
    setenv("HOME", oldHome.c_str(), 1);
    if (oldXdg.empty()) unsetenv("XDG_DATA_HOME"); else setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

}  // namespace
