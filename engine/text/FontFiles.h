#pragma once
// The font files the faces are read from. FreeType reads a face's tables and glyphs a few bytes
// at a time while text is laid out, seeking back and forth between a handful of places; through
// the C library's stream that is a seek and a read of the file (two system calls) for most of
// them, frame after frame. Here each file is opened once, and every face and size opened from it
// reads through one small cache of its blocks, kept in memory (64 KB a file), so laying out the
// same texts again reads nothing from the file.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine::text {

class FontFiles {
public:
    static constexpr size_t kBlockBytes = 4096;
    static constexpr size_t kBlocks = 16;

    FontFiles();
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;
    ~FontFiles();

    // A stream reading `path` from its start, for a face to be opened from (the face closes it);
    // null when the file cannot be opened (the caller then opens it by its name).
    SDL_RWops* Open(const std::string& path);

    // The file's reads so far, for tests: every block taken from the file, and the reads served.
    struct Counts {
        int64_t fileReads = 0, reads = 0;
    };
    Counts counts(const std::string& path) const;

    struct File;

private:
    std::map<std::string, std::unique_ptr<File>> files_;
};

}  // namespace engine::text
