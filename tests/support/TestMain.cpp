#include <dlfcn.h>
#include <gtest/gtest.h>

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

}  // namespace

// The leak checker's thread tracer crashes at exit, depending on the memory layout, in processes
// that have had a GL context (the crash is inside the sanitizer runtime, after every test passed).
// Programs that draw are therefore checked for memory errors but not for leaks at exit; every
// program that never opened a context keeps the full leak check.
extern "C" int __lsan_is_turned_off() { return engine::render::Graphics::everOpened() ? 1 : 0; }

int main(int argc, char** argv) {
    PinGraphicsDrivers();
    ::testing::InitGoogleTest(&argc, argv);
    engine::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
