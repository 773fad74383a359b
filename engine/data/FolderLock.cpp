#include "engine/data/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine::files {
namespace {

int g_fd = -1;                       // the lock file, open while held
std::filesystem::path g_folder;      // the folder it locks

std::string Error() { return std::strerror(errno); }

// The process id the holder wrote, or nothing when the file holds none.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string s(buf, static_cast<size_t>(n));
    s = s.substr(0, s.find_first_not_of("0123456789"));
    return s.empty() || s.size() > 10 ? std::string() : s;
}

// Writes this process's id for a second copy's message; the folder is held whether it is
// written or not.
void NoteHolder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0) return;
    const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
}

}  // namespace

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::string* why) {
    auto say = [why](std::string text) {
        if (why) *why = std::move(text);
    };
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    const std::filesystem::path where = ec ? folder : canonical;
    if (g_fd >= 0) {
        if (where == g_folder) return Outcome::Held;
        Release();
    }
    const std::filesystem::path path = where / kFileName;
    // A lock file that is no plain file holds nothing, and a second copy would not be stopped:
    // the folder is refused until it is removed.
    auto blocked = [&](const std::string& what) {
        say("the lock file " + path.string() + " " + what + "; remove it to start on this data folder");
        return Outcome::Blocked;
    };
    struct stat seen {};
    if (lstat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode))
        return blocked(S_ISDIR(seen.st_mode)    ? "is a folder"
                       : S_ISFIFO(seen.st_mode) ? "is a named pipe"
                       : S_ISLNK(seen.st_mode)  ? "is a link"
                                                : "is not a plain file");
    // Not through a link (it could point at any file, which the process id would then replace),
    // and never handed on to the programs the app starts (a browser would keep the folder held).
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int err = errno;
        if (lstat(path.c_str(), &seen) == 0) {
            errno = err;
            return blocked("cannot be opened (" + Error() + ")");
        }
        errno = err;
        say("cannot make the lock file " + path.string() + ": " + Error());
        return Outcome::Unavailable;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return blocked("is not a plain file");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            say("another copy of the game box" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                " is running on the data folder " + where.string());
            close(fd);
            return Outcome::HeldElsewhere;
        }
        close(fd);
        errno = err;
        say("cannot lock " + path.string() + ": " + Error());
        return Outcome::Unavailable;
    }
    NoteHolder(fd);
    g_fd = fd;
    g_folder = where;
    return Outcome::Held;
}

void FolderLock::Release() {
    if (g_fd < 0) return;
    close(g_fd);  // closing the last descriptor lets the lock go
    g_fd = -1;
    g_folder.clear();
}

}  // namespace engine::files
