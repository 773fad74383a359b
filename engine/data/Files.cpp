/*
 * Finds the app's data, cache and asset folders, and reads, replaces and sets aside files. Read
 * does the checked reading and reports why it failed; ReadFile and ReadAsset reduce that to
 * content or nothing. WriteAtomic fills a temporary file and renames it into place, and CopyAside
 * writes through it. Names of copies set aside hold a time and a number, which AsideOrder reads
 * back so that AsideName can pick the next and PruneAside can drop the oldest. The folder
 * overrides share one mutex, while the asset folders are worked out once per process.
 */
#include "engine/data/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>
#include <fmt/format.h>

#include "engine/data/FrameWrites.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"

namespace fs = std::filesystem;

namespace engine::files {
namespace {
// Guards the three paths below. It is not recursive, so nothing called while it is held may ask
// for DataDir or CacheDir again.
std::mutex g_mutex;
fs::path g_dataDir;      // the override, absolute; empty when none
fs::path g_createdDir;   // the folder last made sure to exist
fs::path g_cacheDir;     // the cache folder's override; empty when none

// $<variable>/gamebox, else ~/<fallback>/gamebox. XDG says a relative value is invalid and must be
// ignored.
fs::path XdgDir(const char* variable, const fs::path& fallback) {
    // An unset, empty or relative value falls through to the home folder.
    if (const char* xdg = std::getenv(variable); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "gamebox";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without a usable HOME the user's account entry gives the home folder; if that fails too,
        // the path starts at the current folder.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return fs::path(home && *home ? home : ".") / fallback / "gamebox";
}

fs::path DefaultDataDir() { return XdgDir("XDG_DATA_HOME", fs::path(".local") / "share"); }

// Reads errno itself, so it must be called right after the failing call, before any cleanup.
std::string ErrnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// A relative path that stays inside the folder it is joined to.
bool SafeRelative(const std::string& rel) {
    // An empty path would join to the folder itself.
    if (rel.empty()) return false;
    fs::path p(rel);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole parts, so "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Uses a larger unit only when it divides evenly: 65536 gives "64 KiB", but 1536 stays "1536
// bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

fs::path DataDir() {
    std::lock_guard lock(g_mutex);
    fs::path dir = g_dataDir.empty() ? DefaultDataDir() : g_dataDir;
    // Only a success is remembered, so a folder that could not be created is tried again on the
    // next call. The path is returned either way, and a later write there reports its own error.
    if (dir != g_createdDir) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec)
            LogError("cannot create data folder " + dir.string() + ": " + ec.message());
        else
            g_createdDir = dir;
    }
    return dir;
}

void SetDataDir(const fs::path& dir) {
    std::error_code ec;
    // Made absolute now, so a later change of the working directory does not move the folder. An
    // empty path removes the override.
    fs::path abs = dir.empty() ? fs::path() : fs::absolute(dir, ec);
    std::lock_guard lock(g_mutex);
    g_dataDir = ec ? dir : abs;
}

fs::path CacheDir() {
    std::lock_guard lock(g_mutex);
    return g_cacheDir.empty() ? XdgDir("XDG_CACHE_HOME", ".cache") : g_cacheDir;
}

void SetCacheDir(const fs::path& dir) {
    std::error_code ec;
    fs::path abs = dir.empty() ? fs::path() : fs::absolute(dir, ec);
    std::lock_guard lock(g_mutex);
    g_cacheDir = ec ? dir : abs;
}

std::vector<fs::path> AssetFolders(const fs::path& executable) {
    std::error_code ec;
    if (!executable.empty()) {
        // For P/games/gamebox this is P/games/../share/gamebox, which lexically_normal shortens to
        // P/share/gamebox.
        fs::path installed = executable.parent_path() / ".." / "share" / "gamebox";
        if (fs::is_directory(installed, ec)) return {installed.lexically_normal()};
    }
    // The list has at least this one folder, which AssetsDir relies on when it takes the front.
    std::vector<fs::path> built{fs::path(GB_ASSETS_DIR)};
#ifdef GB_GENERATED_ASSETS_DIR
    built.emplace_back(GB_GENERATED_ASSETS_DIR);
#endif
    return built;
}

namespace {
const std::vector<fs::path>& ProcessAssetFolders() {
    static const std::vector<fs::path> folders = [] {
        std::error_code ec;
        // If the link cannot be read, the empty path makes AssetFolders choose the build tree's
        // folders.
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return AssetFolders(ec ? fs::path() : exe);
    }();
    return folders;
}
}  // namespace

fs::path AssetsDir() { return ProcessAssetFolders().front(); }

std::optional<fs::path> FindAsset(const std::string& relativePath) {
    if (!SafeRelative(relativePath)) return std::nullopt;
    // The first match wins, so a file in an earlier folder hides one of the same name in a later
    // folder.
    for (const fs::path& folder : ProcessAssetFolders())
        if (fs::path p = folder / relativePath; IsFile(p)) return p;
    return std::nullopt;
}

std::optional<std::string> ReadAsset(const std::string& relativePath) {
    auto p = FindAsset(relativePath);
    if (!p) return std::nullopt;
    return ReadFile(*p);
}

ReadResult Read(const fs::path& path, size_t cap) {
    ReadResult r;
    // Drops whatever was already read, so a failed result never carries partial content.
    auto failed = [&](ReadResult::Status st, std::string why) {
        r.status = st;
        r.error = path.string() + ": " + why;
        r.bytes.clear();
        return r;
    };
    // A file the current frame wrote reads as written, though it reaches the disk at the frame's end.
    if (const std::string* held = FrameWrites::Held(path)) {
        if (held->size() > cap)
            return failed(ReadResult::Status::TooLarge, "is larger than " + SizeText(cap) + ", the most that is read of such a file");
        r.status = ReadResult::Status::Ok;
        r.bytes = *held;
        return r;
    }
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused just below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // The status keeps its initial Missing. open follows links, so this error can also come
        // from a link whose target is gone; symlink_status looks at the link itself to tell the
        // two apart.
        if (errno == ENOENT || errno == ENOTDIR) {  // Missing
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(path, ec))) {
                r.danglingLink = true;
                fs::path target = fs::read_symlink(path, ec);
                r.error = path.string() + ": is a link to " + (ec ? std::string("a file") : target.string()) +
                          ", which does not exist";
            }
            return r;
        }
        return failed(ReadResult::Status::Unreadable, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // close may change errno, so it is saved first.
        int e = errno;
        ::close(fd);
        return failed(ReadResult::Status::Unreadable, std::strerror(e));
    }
    // Tested on the open descriptor rather than the path, so what is checked is the very file that
    // is read.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(ReadResult::Status::NotRegular, S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        return failed(ReadResult::Status::TooLarge,
                      "is larger than " + SizeText(cap) + ", the most that is read of such a file");
    };
    // Refuses a large file before reading any of it; the loop checks again because the size can
    // change after fstat.
    if (static_cast<uint64_t>(st.st_size) > cap) return tooLarge();
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {  // a read error: no partial content
            int e = errno;
            ::close(fd);
            return failed(ReadResult::Status::Unreadable, std::strerror(e));
        }
        if (n == 0) break;
        if (r.bytes.size() + static_cast<size_t>(n) > cap) return tooLarge();  // it grew while read
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = ReadResult::Status::Ok;
    return r;
}

std::optional<std::string> ReadFile(const fs::path& path, size_t cap) {
    ReadResult r = Read(path, cap);
    // A missing or unreadable file gives an empty result without a log line; a caller that needs
    // the reason uses Read.
    if (r.ok()) return std::move(r.bytes);
    if (r.status == ReadResult::Status::NotRegular || r.status == ReadResult::Status::TooLarge)
        LogWarning("not read: " + r.error);
    return std::nullopt;
}

namespace {
// For "save.json" and "bad" this gives "save.json.bad-". AsideName and PruneAside both match names
// by it, so they see the same set of copies.
std::string AsideBase(const fs::path& file, std::string_view why) {
    std::string base = file.filename().string();
    base += '.';
    base += why;
    base += '-';
    return base;
}

// "<time>" or "<time>-<n>" after the base: the copy's place in time (a plain name is the first of
// its second); nothing for any other name.
std::optional<std::pair<unsigned long long, unsigned long long>> AsideOrder(std::string_view rest) {
    auto digits = [](std::string_view s) {
        // Any number of 19 digits fits in 64 unsigned bits, so the stoull calls below cannot
        // throw.
        return !s.empty() && s.size() <= 19 && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    size_t dash = rest.find('-');
    std::string_view time = rest.substr(0, dash);
    // "1000" reads as {1000, 1} and "1000-2" as {1000, 2}; a second dash fails the digit test.
    std::string_view n = dash == std::string_view::npos ? std::string_view("1") : rest.substr(dash + 1);
    if (!digits(time) || !digits(n)) return std::nullopt;
    return std::pair{std::stoull(std::string(time)), std::stoull(std::string(n))};
}

// The name of a free place for a copy set aside now: later than every copy of the same second,
// so that the newest copy is also the last in order, even after older ones were removed.
fs::path AsideName(const fs::path& file, std::string_view why) {
    const unsigned long long now = static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    const std::string base = AsideBase(file, why);
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    unsigned long long last = 0;  // the highest number of this second taken; 0: none
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) continue;
        if (auto order = AsideOrder(std::string_view(name).substr(base.size())); order && order->first == now)
            last = std::max(last, order->second);
    }
    std::string name = base + std::to_string(now);
    // With the plain name and "-2" present, last is 2 and the new copy gets "-3"; with none
    // present the plain name is used.
    if (last > 0) name += fmt::format("-{}", last + 1);
    fs::path p = file.parent_path() / name;
    // Covers a name taken since the scan, or a scan that failed. symlink_status makes a dangling
    // link count as taken as well.
    for (unsigned long long n = last + 2; fs::exists(fs::symlink_status(p, ec)); ++n)
        p = file.parent_path() / (base + std::to_string(now) + "-" + std::to_string(n));
    return p;
}
}  // namespace

int PruneAside(const fs::path& file, std::string_view why, int keep) {
    const std::string base = AsideBase(file, why);
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::vector<std::pair<std::pair<unsigned long long, unsigned long long>, fs::path>> copies;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) continue;
        if (auto order = AsideOrder(std::string_view(name).substr(base.size()))) copies.emplace_back(*order, it->path());
    }
    if (static_cast<int>(copies.size()) <= keep) return 0;
    // Sorts by time, then by number, both as numbers, so "-10" comes after "-9".
    std::sort(copies.begin(), copies.end());
    int removed = 0;
    // Adding to i avoids an unsigned subtraction that could wrap. With five copies and keep at 3,
    // indexes 0 and 1 are removed; a negative keep counts as 0.
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 0)) < copies.size(); ++i) {
        // Each removal has its own error, so one that fails is not counted and does not stop the
        // rest.
        std::error_code e2;
        if (fs::remove(copies[i].second, e2)) ++removed;
    }
    return removed;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view why, std::string* error) {
    const fs::path aside = AsideName(file, why);
    std::error_code ec;
    // Both names are in one folder, so the rename never has to cross file systems.
    fs::rename(file, aside, ec);
    if (ec) {
        if (error) *error = "cannot rename " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Pruning comes after the new copy is in place, so that copy is one of those counted and kept.
    PruneAside(file, why);
    return aside;
}

std::optional<fs::path> CopyAside(const fs::path& file, std::string_view bytes, std::string_view why,
                                  std::string* error) {
    const fs::path aside = AsideName(file, why);
    // A failure is not logged here; the caller learns of it through error.
    if (!WriteAtomic(aside, bytes, error, false)) return std::nullopt;
    PruneAside(file, why);
    return aside;
}

int RemoveStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    int removed = 0;
    auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".<file>.tmp-" followed by the six characters mkostemp chose
        size_t tmp = name.rfind(".tmp-");
        // ".tmp-" and six characters make 11, so ".a.tmp-Ab12Cd" matches, while a longer or
        // shorter ending does not.
        if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp == 0 || name.size() - tmp != 11) continue;
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        auto written = it->last_write_time(e2);
        // A file dated in the future has a negative age and stays.
        if (e2 || now - written < std::chrono::minutes(1)) continue;
        if (fs::remove(it->path(), e2)) {
            ++removed;
            LogInfo("removed " + name + ", left by an interrupted save");
        }
    }
    return removed;
}

bool WriteAtomic(const fs::path& path, std::string_view bytes, std::string* error, bool logFailure, bool syncFolder) {
    auto fail = [&](std::string why) {
        if (error) *error = why;
        if (logFailure) LogError(why);
        return false;
    };
    // A path ending in a slash has no file name to replace.
    if (path.filename().empty()) return fail("cannot write " + path.string() + ": not a file name");
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".tmp-XXXXXX";
    // The temporary file sits beside its target because a rename replaces a file in one step only
    // within a file system.
    std::string tmpl = (dir / hidden).string();
    // mkostemp writes the characters it chose over the X's, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    // The file is created with access for its owner alone, and it keeps that mode once renamed
    // over the target.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(ErrnoText("cannot create a temporary file in", dir));
    fs::path tmp(name.data());
    auto abandon = [&](std::string why) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(std::move(why));
    };

    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // The message is built before abandon runs, so its close and unlink cannot overwrite
        // errno.
        if (n < 0) return abandon(ErrnoText("cannot write", tmp));
        done += static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0) return abandon(ErrnoText("cannot sync", tmp));
    int closed = ::close(fd);
    // Keeps abandon from closing the descriptor a second time, when the number may already belong
    // to another file.
    fd = -1;
    if (closed != 0) return abandon(ErrnoText("cannot close", tmp));
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon(ErrnoText("cannot replace", path));

    // The rename is only durable once the folder's entry is on disk.
    int dfd = syncFolder ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    // The new content is already in place here, so failing to open or sync the folder does not
    // make the write fail.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // A string reused from an earlier call must not keep its old message after a success.
    if (error) error->clear();
    if (trace::Enabled()) trace::Event("file_written", {{"path", path.string()}});
    return true;
}

}  // namespace engine::files
