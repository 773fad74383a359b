/*
 * Serves SDL streams over font files that are opened once per path and shared. Open makes or finds
 * the File, then fills an SDL_RWops with the functions below and a Stream holding that stream's
 * own position. Read turns the position into a block number and an offset, and takes the bytes
 * from File::Get, which goes to the file only when no slot holds that block. A Stream points at
 * its File without owning it, so the FontFiles must outlive every stream it opened.
 */
#include "engine/text/FontFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine::text {

struct FontFiles::File {
    int fd = -1;
    int64_t size = 0;
    struct Block {
        int64_t index = -1;  // which block of the file it holds
        uint64_t used = 0;   // when it was last read, for the least recently used to go first
        int64_t bytes = 0;
        std::array<char, kBlockBytes> data;
    };
    std::array<Block, kBlocks> blocks;
    uint64_t clock = 0;
    Counts counts;

    ~File() {
        if (fd >= 0) ::close(fd);
    }

    // The block `index` of the file, read in when not held; null on a read error.
    const Block* Get(int64_t index) {
        ++clock;
        // Slots never filled have `used` 0 while the clock starts at 1, so they are taken before a
        // held block is replaced. The block returned stays valid only until a later Get reuses its
        // slot.
        Block* oldest = &blocks[0];
        for (Block& b : blocks) {
            if (b.index == index) {
                b.used = clock;
                return &b;
            }
            if (b.used < oldest->used) oldest = &b;
        }
        const ssize_t n = ::pread(fd, oldest->data.data(), kBlockBytes, static_cast<off_t>(index * kBlockBytes));
        ++counts.fileReads;
        if (n < 0) return nullptr;
        // The last block of a file may be short: a file of 5000 bytes leaves 904 in block 1.
        oldest->index = index, oldest->used = clock, oldest->bytes = n;
        return oldest;
    }
};

namespace {
// A face's stream: its own position in a shared file.
struct Stream {
    FontFiles::File* file;
    int64_t pos = 0;
};

Stream* Of(SDL_RWops* rw) { return static_cast<Stream*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Of(rw)->file->size; }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Stream* s = Of(rw);
    const int64_t base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : s->file->size;
    const int64_t to = base + offset;
    // A position past the end is accepted; Read then returns 0.
    if (to < 0) return SDL_SetError("seek before the start of a font file");
    s->pos = to;
    return to;
}

size_t Read(SDL_RWops* rw, void* into, size_t size, size_t count) {
    Stream* s = Of(rw);
    FontFiles::File& f = *s->file;
    if (size == 0 || count == 0) return 0;
    const int64_t want = static_cast<int64_t>(std::min(size * count, static_cast<size_t>(INT64_MAX / 2)));
    int64_t done = 0;
    ++f.counts.reads;
    while (done < want && s->pos < f.size) {
        const int64_t index = s->pos / static_cast<int64_t>(FontFiles::kBlockBytes);
        const int64_t at = s->pos % static_cast<int64_t>(FontFiles::kBlockBytes);
        const auto* block = f.Get(index);
        if (!block || block->bytes <= at) break;
        const int64_t n = std::min(want - done, block->bytes - at);
        std::memcpy(static_cast<char*>(into) + done, block->data.data() + at, static_cast<size_t>(n));
        done += n, s->pos += n;
    }
    // Counts whole items only, though bytes of a partial one are copied and passed over: 10 bytes
    // left, read as 4-byte items, give 2.
    return static_cast<size_t>(done) / size;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a font file is read only");
    return 0;
}

int Close(SDL_RWops* rw) {
    delete Of(rw);
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

FontFiles::FontFiles() = default;
FontFiles::~FontFiles() = default;

SDL_RWops* FontFiles::Open(const std::string& path) {
    // A path that fails to open keeps its null entry, so later calls return null without trying
    // the file again.
    auto [it, added] = files_.try_emplace(path);
    if (added) {
        auto f = std::make_unique<File>();
        f->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (f->fd >= 0 && fstat(f->fd, &st) == 0 && S_ISREG(st.st_mode)) {
            f->size = st.st_size;
            it->second = std::move(f);
        }
    }
    if (!it->second) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = Size, rw->seek = Seek, rw->read = Read, rw->write = Write, rw->close = Close;
    // Close deletes this Stream; the File stays open for the next one.
    rw->hidden.unknown.data1 = new Stream{it->second.get()};
    return rw;
}

FontFiles::Counts FontFiles::counts(const std::string& path) const {
    auto it = files_.find(path);
    return it != files_.end() && it->second ? it->second->counts : Counts{};
}

}  // namespace engine::text
