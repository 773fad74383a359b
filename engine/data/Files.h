#pragma once
// Where the app's files live and how they are read and written: the user's data folder, the
// packed assets folder, and the one atomic writer every file write of the app goes through.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The user's data folder: the one set with SetDataDir, else $XDG_DATA_HOME/gamebox, else
// ~/.local/share/gamebox. Created on first use.
std::filesystem::path DataDir();
// Overrides the data folder (the --data-dir option; tests point it at a temporary folder).
void SetDataDir(const std::filesystem::path& dir);

// The folder for what the app can make again and keeps only to start faster (the graphics
// driver's compiled programs): the one set with SetCacheDir, else $XDG_CACHE_HOME/gamebox, else
// ~/.cache/gamebox. Not created here.
std::filesystem::path CacheDir();
// Overrides the cache folder (tests point it at a temporary folder).
void SetCacheDir(const std::filesystem::path& dir);

// The folders the packed assets are read from, in order, for the binary at `executable`. An
// installed binary (P/games/gamebox beside P/share/gamebox) reads P/share/gamebox alone, wherever
// P is, so it never reads the tree it was built from; a binary in its build tree reads the
// source tree's assets, then the ones generated at build time.
std::vector<std::filesystem::path> AssetFolders(const std::filesystem::path& executable);
// The first of AssetFolders() for this process: the packed text assets.
std::filesystem::path AssetsDir();
// Finds a packed asset by relative path in AssetFolders() for this process. Empty for a path
// that is absolute, contains "..", or names no file.
std::optional<std::filesystem::path> FindAsset(const std::string& relativePath);
// Reads a packed asset as bytes; same path rules as FindAsset.
std::optional<std::string> ReadAsset(const std::string& relativePath);

// Outside files are read only when they are regular files (a named pipe would block the start,
// a device never ends) and only up to a cap; a bigger file is refused with a message.
inline constexpr size_t kReadCap = 64u << 20;

struct ReadResult {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string bytes;  // the content when Ok
    // Why it was not read, naming the file (empty when Ok, and when Missing with no link).
    std::string error;
    // Missing, but the name is a symbolic link whose target does not exist: a write replaces the
    // link by a file of its own (`error` says where the link pointed).
    bool danglingLink = false;
    bool ok() const { return status == Status::Ok; }
};
// Reads a whole regular file of at most `cap` bytes, without blocking on special files.
ReadResult Read(const std::filesystem::path& path, size_t cap = kReadCap);

// Reads a whole file (as Read); empty when it is missing or cannot be read. A file that is not a
// regular file, or is larger than the cap, is also logged as a warning.
std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t cap = kReadCap);

// Copies of a damaged or replaced file kept aside beside it, as <file>.<why>-<unix time> (with
// -2, -3 ... when that name is taken within one second). Of the copies of one file and one why,
// only the newest kAsideKept stay, so a file damaged at every start does not fill the folder.
inline constexpr int kAsideKept = 3;
// Renames `file` aside; the new path, or empty with `error` (when given) saying why.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view why,
                                               std::string* error = nullptr);
// Writes `bytes` (the file's content as it was read) aside through the atomic writer; the file
// itself stays. The new path, or empty with `error`.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                               std::string_view why, std::string* error = nullptr);
// Removes the oldest copies of `file` set aside for `why` beyond the newest `keep`; how many.
int PruneAside(const std::filesystem::path& file, std::string_view why, int keep = kAsideKept);

// Removes temporary files that interrupted atomic writes left in `dir` (".<name>.tmp-XXXXXX")
// when they are older than a minute, so a writer of another process is not disturbed. Returns
// how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& dir);

// Replaces the file with `bytes` so that a reader sees either the old or the new content, never
// part of one: temporary file in the same folder, write, flush, fsync, rename, fsync of the
// folder. On failure the old file is untouched, no temporary file stays behind, and `error`
// (when given) says why. A failure is logged as an error unless `logFailure` is false (a file
// that is only a cache). Without `syncFolder` the rename is not yet durable: the caller syncs the
// folder itself once it has put several files in place (FrameWrites).
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                 bool logFailure = true, bool syncFolder = true);

}  // namespace engine::files
