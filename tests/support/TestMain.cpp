#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

// Mesa unloads its software driver when the last context goes away. Tests that make a second
// context (or end the process) then leave allocations behind in a module that is no longer mapped,
// so the leak checker can neither name nor suppress them, and its thread tracer may crash on the
// stale mappings. Keeping the driver libraries loaded for the life of the process avoids both.
void PinGraphicsDrivers() {
    const char* libs[] = {"libEGL_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"};
    for (const char* lib : libs) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

int main(int argc, char** argv) {
    PinGraphicsDrivers();
    ::testing::InitGoogleTest(&argc, argv);
    engine::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
