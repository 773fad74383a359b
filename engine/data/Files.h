#pragma once
// Where the app's files live and how they are read and written: the user's data folder, the
// packed assets folder, and the one atomic writer every file write of the app goes through.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// The user's data folder: the one set with SetDataDir, else $XDG_DATA_HOME/gamebox, else
// ~/.local/share/gamebox. Created on first use.
std::filesystem::path DataDir();
// Overrides the data folder (the --data-dir option; tests point it at a temporary folder).
void SetDataDir(const std::filesystem::path& dir);

// The packed assets folder: ../share/gamebox/assets or assets/ next to the binary, else the
// source tree's assets folder.
std::filesystem::path AssetsDir();
// Finds a packed asset by relative path: in AssetsDir(), then among the assets generated at build
// time. Empty for a path that is absolute, contains "..", or names no file.
std::optional<std::filesystem::path> FindAsset(const std::string& relativePath);
// Reads a packed asset as bytes; same path rules as FindAsset.
std::optional<std::string> ReadAsset(const std::string& relativePath);

// Reads a whole file; empty when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file with `bytes` so that a reader sees either the old or the new content, never
// part of one: temporary file in the same folder, write, flush, fsync, rename, fsync of the
// folder. On failure the old file is untouched, no temporary file stays behind, and `error`
// (when given) says why.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine::files
