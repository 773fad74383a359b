/*
 * Saves linked shader programs to files and links them again from there. Load reads the file of a
 * key, has Parse check it and gives the bytes to the driver; a file that fails either step is
 * deleted, so the caller compiles and can Store a new one. Store fetches the binary, wraps it with
 * Serialize, writes it and prunes the folder. Serialize and Parse share one byte layout and must
 * change together.
 */
#include "engine/render/ProgramCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace engine::render::programs {
namespace {

constexpr char kMagic[4] = {'G', 'B', 'P', 'B'};
// Raise this when the layout changes: Parse then rejects older files and Load deletes them.
constexpr uint32_t kVersion = 1;
// Header: magic, version, the driver's binary format, the key, the binary's length and checksum.
constexpr size_t kHeader = 4 + 4 + 4 + 8 + 8 + 8;
// Limits both what Store writes and what Load reads, so a stored file is not turned away for its
// size.
constexpr size_t kMaxBinary = 8u << 20;
// The folder keeps the newest binaries only: past kKeep files the oldest go down to kKeepAfter.
constexpr size_t kKeep = 64, kKeepAfter = 48;

// Takes the hash so far, so that calls can be chained over several pieces.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ull;

template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
T Get(const std::string& in, size_t at) {
    T v;
    // Copied, not cast, because the 64-bit fields at 12, 20 and 28 are not aligned to eight bytes.
    // The caller checks the size first.
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

fs::path Folder() { return files::CacheDir() / "programs"; }

Counts g_counts;

// Removes the oldest binaries when the folder holds too many (sources changed since, other
// drivers).
void Prune(const fs::path& dir) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".bin") found.emplace_back(e.last_write_time(ec), e.path());
    if (found.size() <= kKeep) return;
    // Pairs compare by time first, so the oldest files come to the front.
    std::sort(found.begin(), found.end());
    // With 65 files the first 17 go and 48 stay. The gap between the two limits spares most stores
    // a pruning.
    for (size_t i = 0; i + kKeepAfter < found.size(); ++i) fs::remove(found[i].second, ec);
}

}  // namespace

uint64_t Key(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
             const std::string& driver) {
    // The driver's identity is hashed too, so a changed driver looks for other files.
    uint64_t h = Fnv(kFnvStart, driver.data(), driver.size());
    for (auto parts : {vertex, fragment}) {
        // Counting the terminating zero keeps "ab", "c" apart from "a", "bc".
        for (const char* part : parts) h = Fnv(h, part, std::strlen(part) + 1);  // the ends count too
        // Marks the end of a stage, so moving a part from vertex to fragment changes the key.
        h = Fnv(h, "|", 1);
    }
    return h;
}

bool Supported() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

fs::path PathOf(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return Folder() / name;
}

// Offsets: magic 0, version 4, format 8, key 12, length 20, checksum 28, binary from 36.
std::string Serialize(uint64_t key, uint32_t format, const std::string& binary) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, kVersion);
    Put(out, format);
    Put(out, key);
    Put(out, static_cast<uint64_t>(binary.size()));
    Put(out, Fnv(kFnvStart, binary.data(), binary.size()));
    out += binary;
    return out;
}

bool Parse(const std::string& file, uint64_t key, uint32_t* format, std::string* binary) {
    // The size test comes first, as the reads below need a whole header.
    if (file.size() < kHeader || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
    if (Get<uint32_t>(file, 4) != kVersion || Get<uint64_t>(file, 12) != key) return false;
    const uint64_t length = Get<uint64_t>(file, 20);
    // The subtraction cannot wrap after the size test above. Cut-off files and files with extra
    // bytes both fail here.
    if (length == 0 || length > kMaxBinary || length != file.size() - kHeader) return false;
    if (Get<uint64_t>(file, 28) != Fnv(kFnvStart, file.data() + kHeader, length)) return false;
    *format = Get<uint32_t>(file, 8);
    binary->assign(file, kHeader, std::string::npos);
    return true;
}

bool Load(unsigned program, uint64_t key) {
    const fs::path path = PathOf(key);
    files::ReadResult r = files::Read(path, kHeader + kMaxBinary);
    // A file that cannot be read is a plain miss: nothing is logged, deleted or counted as
    // dropped.
    if (!r.ok()) return false;
    uint32_t format = 0;
    std::string binary;
    std::error_code ec;
    if (!Parse(r.bytes, key, &format, &binary)) {
        LogInfo("program cache: " + path.string() + " is damaged; compiling again");
        fs::remove(path, ec);
        ++g_counts.dropped;
        return false;
    }
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {  // another driver version, say: the binary is made again
        LogInfo("program cache: the driver does not take " + path.string() + "; compiling again");
        fs::remove(path, ec);
        ++g_counts.dropped;
        return false;
    }
    ++g_counts.loaded;
    return true;
}

void Retrievable(unsigned program) { glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE); }

void Store(unsigned program, uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<size_t>(length) > kMaxBinary) return;
    std::string binary(static_cast<size_t>(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The driver may write less than it announced; the stored length and checksum must cover only
    // the real bytes.
    binary.resize(static_cast<size_t>(written));
    const fs::path dir = Folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string why;
    // If the folder cannot be made, no write is tried and ec holds the reason; otherwise why does.
    if (ec || !files::WriteAtomic(PathOf(key), Serialize(key, format, binary), &why, false)) {
        static bool told = false;  // once a process: the program runs as well without
        if (!told) LogInfo("program cache: cannot keep compiled programs in " + dir.string() + ": " + (ec ? ec.message() : why));
        told = true;
        return;
    }
    ++g_counts.stored;
    Prune(dir);
}

Counts Tally() { return g_counts; }

}  // namespace engine::render::programs
