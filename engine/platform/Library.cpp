/*
 * Opens shared libraries with dlopen and finds functions in them, keeping each handle by name in a
 * map under a mutex.
 */
#include "engine/platform/Library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "engine/log/Log.h"

namespace engine::platform {
namespace {
std::mutex g_mutex;
std::map<std::string, void*> g_opened;  // by soname; null when it could not be opened
}  // namespace

void* OpenLibrary(const char* soname) {
    std::lock_guard lock(g_mutex);
    auto [it, first] = g_opened.try_emplace(soname, nullptr);
    // A failed open leaves its null in the map, so later calls neither try nor log again.
    if (first) {
        it->second = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!it->second) {
            const char* why = ::dlerror();
            LogError(std::string("cannot open ") + soname + ": " + (why ? why : "unknown reason"));
        }
    }
    return it->second;
}

void* FindFunction(void* library, const char* name) {
    // Without this, glibc's dlsym would take null as RTLD_DEFAULT and search the whole process.
    if (!library) return nullptr;
    ::dlerror();
    void* fn = ::dlsym(library, name);
    if (!fn) LogError(std::string("the library has no function ") + name);
    return fn;
}

}  // namespace engine::platform
