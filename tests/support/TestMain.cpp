#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace {

// Mesa unloads its software driver when the last context goes away. Tests that make a second
// context (or end the process) then leave allocations behind in a module that is no longer mapped,
// so the leak checker could neither name nor suppress them. Keeping the driver libraries loaded for
// the life of the process avoids that.
void PinGraphicsDrivers() {
    const char* libs[] = {"libEGL_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"};
    for (const char* lib : libs) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

// Every file a test program writes goes into a folder of its own, removed when the program ends:
// the temporary folder (TMPDIR, and gtest's TEST_TMPDIR) and the data and cache homes point into
// it, for the program and for the binaries it starts. So two test runs on one machine never
// write the same name, and no run writes into the player's own folders. Mesa's shader cache,
// which is the driver's and safe to share, stays where it was so drawing tests do not compile
// every shader anew.
std::filesystem::path g_ownFolder;
pid_t g_owner = 0;

void RemoveOwnFolder() {
    if (::getpid() != g_owner) return;  // a forked child that calls exit() leaves it alone
    std::error_code ec;
    std::filesystem::remove_all(g_ownFolder, ec);
}

void UseAFolderOfItsOwn() {
    if (!std::getenv("MESA_SHADER_CACHE_DIR")) {
        const char* xdg = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        std::filesystem::path base = xdg && *xdg && xdg[0] == '/' ? std::filesystem::path(xdg)
                                     : home && *home            ? std::filesystem::path(home) / ".cache"
                                                                : std::filesystem::path();
        if (!base.empty()) setenv("MESA_SHADER_CACHE_DIR", base.c_str(), 1);  // Mesa adds its own folder
    }
    g_ownFolder = testing_support::MakeTempFolder("gamebox-tests-");
    g_owner = ::getpid();
    std::atexit(RemoveOwnFolder);
    const struct {
        const char* variable;
        const char* folder;
    } homes[] = {{"TMPDIR", "tmp"}, {"TEST_TMPDIR", "tmp"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}};
    for (const auto& h : homes) {
        std::filesystem::create_directories(g_ownFolder / h.folder);
        setenv(h.variable, (g_ownFolder / h.folder).c_str(), 1);
    }
}

}  // namespace

// The leak checker's thread tracer crashes at exit, depending on the memory layout, in processes
// that have had a GL context (the crash is inside the sanitizer runtime, after every test passed).
// Programs that draw are therefore checked for memory errors but not for leaks at exit; every
// program that never opened a context keeps the full leak check.
extern "C" int __lsan_is_turned_off() { return engine::render::Graphics::everOpened() ? 1 : 0; }

int main(int argc, char** argv) {
    PinGraphicsDrivers();
    UseAFolderOfItsOwn();
    ::testing::InitGoogleTest(&argc, argv);
    engine::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
