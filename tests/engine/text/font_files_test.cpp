// Fonts are read through a small cache of their files' blocks: what a face reads is the file's
// bytes wherever a read starts and ends, and reading the same places again reads nothing more
// from the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/text/FontFiles.h"

namespace {

using engine::text::FontFiles;

TEST(FontFiles, StreamsReadTheFilesBytesAndReadsRepeatedServeFromMemory) {
    testing_support::TempDir tmp;
    const std::string path = (tmp.path / "face.ttf").string();
    // Over two caches' worth of blocks, each byte telling where it lies.
    const size_t size = FontFiles::kBlockBytes * FontFiles::kBlocks * 2 + 123;
    std::vector<char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xff);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));

    FontFiles files;
    EXPECT_EQ(files.Open((tmp.path / "none.ttf").string()), nullptr);
    SDL_RWops* a = files.Open(path);
    SDL_RWops* b = files.Open(path);  // a second face of the file: a position of its own
    ASSERT_TRUE(a && b);
    EXPECT_EQ(SDL_RWsize(a), static_cast<Sint64>(size));

    struct Case {
        Sint64 at;
        size_t n;
    };
    const Case cases[] = {
        {0, 16},                                                    // the start
        {4090, 12},                                                 // across a block's edge
        {4096 * 3 - 1, 4096 * 2 + 2},                               // over whole blocks
        {static_cast<Sint64>(size) - 10, 10},                       // the end
        {static_cast<Sint64>(FontFiles::kBlockBytes) * 20 + 5, 100},  // beyond what one cache holds
    };
    for (const Case& c : cases) {
        std::vector<char> got(c.n);
        ASSERT_EQ(SDL_RWseek(a, c.at, RW_SEEK_SET), c.at);
        EXPECT_EQ(SDL_RWread(a, got.data(), 1, c.n), c.n) << c.at;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + c.at)) << "read at " << c.at;
        EXPECT_EQ(SDL_RWtell(a), c.at + static_cast<Sint64>(c.n));
    }
    // Past the end: what is there, then nothing.
    char tail[32];
    SDL_RWseek(b, -4, RW_SEEK_END);
    EXPECT_EQ(SDL_RWread(b, tail, 1, sizeof tail), 4u);
    EXPECT_EQ(SDL_RWread(b, tail, 1, sizeof tail), 0u);
    EXPECT_LT(SDL_RWseek(b, -1, RW_SEEK_SET), 0);

    // A face laying out the same text reads the same few places again: from memory.
    const Sint64 places[] = {618496, 614400 + 4000, 69632, 65536 + 100};
    char word[200];
    for (Sint64 at : places) SDL_RWseek(a, at % static_cast<Sint64>(size), RW_SEEK_SET), SDL_RWread(a, word, 1, sizeof word);
    const FontFiles::Counts before = files.counts(path);
    for (int frame = 0; frame < 50; ++frame)
        for (Sint64 at : places) SDL_RWseek(a, at % static_cast<Sint64>(size), RW_SEEK_SET), SDL_RWread(a, word, 1, sizeof word);
    const FontFiles::Counts after = files.counts(path);
    EXPECT_EQ(after.fileReads, before.fileReads);
    EXPECT_EQ(after.reads, before.reads + 200);
    SDL_RWclose(a);
    SDL_RWclose(b);
}

}  // namespace
