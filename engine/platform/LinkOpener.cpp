/*
 * Checks web links and starts a program on them, holding the started children's pids in one list.
 * Spawn adds to that list, and Reap, which Spawn runs first, removes the children that have ended.
 * IsOpenable is a separate step, for the caller to take before Spawn.
 */
#include "engine/platform/LinkOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/log/Log.h"

extern char** environ;

namespace engine::links {
namespace {
std::vector<pid_t>& Children() {
    static std::vector<pid_t> c;
    return c;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    // Only s is lowered, so the prefix must be given in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsOpenable(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest || url[rest] == '/') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7F;  // a link is printable ASCII (anything else percent-encoded)
    });
}

void Reap() {
    auto& c = Children();
    // WNOHANG makes waitpid return 0 at once for a child still running, which stays listed; its
    // pid, or -1 on an error, drops it.
    std::erase_if(c, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

size_t Running() { return Children().size(); }

bool Spawn(const std::string& url, const std::string& program) {
    Reap();
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    // The opener starts with no signal blocked and the app's own signal handling undone.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // argv needs pointers to writable characters, so both const strings are copied.
    std::string prog = program, arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns its error code instead of setting errno, hence strerror(rc).
    if (rc != 0) {
        LogWarning("links: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    Children().push_back(pid);
    return true;
}

}  // namespace engine::links
