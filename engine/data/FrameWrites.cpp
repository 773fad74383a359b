/*
 * Collects the save files written during a frame in one in-memory list and puts groups of files on
 * disk by way of a CBOR journal. Write fills the list, Held and HeldFiles read it back, and the
 * end of the frame in Prefs hands it to WriteTogether and calls Clear once that succeeds.
 * WriteTogether stores the complete new contents in the journal before it touches any target, so
 * Recover can repeat the replacements from the journal alone. Recover has to run before the
 * folder's files are read, as Prefs::Start does.
 */
#include "engine/data/FrameWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine::files {
namespace {

// Built on first use, so it does not depend on the order in which static objects are set up.
std::vector<FileBytes>& HeldList() {
    static std::vector<FileBytes> held;
    return held;
}

// Two spellings of one path compare equal ("data/./a.msg" and "data/a.msg") without a disk access.
// Links are not followed, and a relative path never equals an absolute one.
std::string Key(const fs::path& p) { return p.lexically_normal().string(); }

// The pointer leads into the vector, so it holds only until the next entry is added or erased.
FileBytes* Find(const fs::path& file) {
    const std::string key = Key(file);
    for (FileBytes& f : HeldList())
        if (Key(f.path) == key) return &f;
    return nullptr;
}

// A name the journal may hold: one plain file of its own folder.
bool PlainName(const std::string& name) {
    // Decode joins the name to its folder, and a name starting with "/" would replace that folder
    // altogether. The journal's own name is refused because Recover would then overwrite the file
    // it is working from.
    return !name.empty() && name != "." && name != ".." && name != FrameWrites::kJournal &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// A rename or unlink is durable only once the folder itself is synced. This is best effort: a
// folder that cannot be opened is passed over.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the journal once every file it names is in place; durable before any later write, so
// that a start never lays an old step over newer files.
void RemoveJournal(const fs::path& journal) {
    ::unlink(journal.c_str());
    SyncFolder(journal.parent_path());
}

// Only the file name is stored, so the files must share the journal's folder. The contents go in
// as a CBOR byte string, which carries any bytes, text or not.
std::string Encode(const std::vector<FileBytes>& files) {
    json list = json::array();
    for (const FileBytes& f : files)
        list.push_back({{"name", f.path.filename().string()},
                        {"bytes", json::binary(std::vector<uint8_t>(f.bytes.begin(), f.bytes.end()))}});
    // The inner braces form a name and value pair, so this builds an object with one member,
    // "files", and not a list.
    std::vector<uint8_t> out = json::to_cbor(json{{"files", std::move(list)}});
    return std::string(out.begin(), out.end());
}

// The journal's files, named within `dir`; nothing when it is not one.
std::optional<std::vector<FileBytes>> Decode(const std::string& bytes, const fs::path& dir, std::string* why) {
    // The strict flag rejects extra bytes after the document. With exceptions off, damaged input
    // comes back as a discarded value, which the next check catches.
    json doc = json::from_cbor(bytes.begin(), bytes.end(), true, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) {
        *why = "not a journal";
        return std::nullopt;
    }
    // One bad entry rejects the whole journal, so a step is never half taken over.
    std::vector<FileBytes> out;
    for (const json& f : doc["files"]) {
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("bytes") ||
            !f["bytes"].is_binary()) {
            *why = "an entry that is not a file";
            return std::nullopt;
        }
        const std::string name = f["name"].get<std::string>();
        if (!PlainName(name)) {
            *why = "a name that is no file of its folder";
            return std::nullopt;
        }
        const auto& b = f["bytes"].get_binary();
        out.push_back({dir / name, std::string(b.begin(), b.end())});
    }
    return out;
}

// Parents are compared as spelled, so "a/x" and "./a/y" count as two folders. An empty list never
// enters the loop, so front() is not reached.
bool OneFolder(const std::vector<FileBytes>& files) {
    for (const FileBytes& f : files)
        if (f.path.parent_path() != files.front().path.parent_path()) return false;
    return true;
}

}  // namespace

bool FrameWrites::Write(const fs::path& file, std::string bytes, std::string* error) {
    if (!World::Get().inFrame()) return WriteAtomic(file, bytes, error);
    // Registers the end-of-frame write even when Prefs::Start has not run; without it nothing
    // would flush the list.
    Prefs::EnsureFrameEndSave();
    // A repeated write keeps the file's first place: writing A, B, then A again leaves the new A
    // ahead of B.
    if (FileBytes* f = Find(file)) f->bytes = std::move(bytes);
    else HeldList().push_back({file, std::move(bytes)});
    // Success here means held, not stored: a disk failure shows up only when the frame ends.
    if (error) error->clear();
    return true;
}

// The pointer is good until the next Write, Drop or Clear.
const std::string* FrameWrites::Held(const fs::path& file) {
    if (HeldList().empty()) return nullptr;
    FileBytes* f = Find(file);
    return f ? &f->bytes : nullptr;
}

// Without this, the end of the frame would write the removed file back.
void FrameWrites::Drop(const fs::path& file) {
    const std::string key = Key(file);
    auto& held = HeldList();
    held.erase(std::remove_if(held.begin(), held.end(), [&](const FileBytes& f) { return Key(f.path) == key; }), held.end());
}

bool FrameWrites::holding() { return !HeldList().empty(); }
std::vector<FileBytes> FrameWrites::HeldFiles() { return HeldList(); }
void FrameWrites::Clear() { HeldList().clear(); }

bool FrameWrites::WriteTogether(const std::vector<FileBytes>& files, std::string* error) {
    if (files.empty()) return true;
    if (files.size() == 1) return WriteAtomic(files.front().path, files.front().bytes, error);
    if (!OneFolder(files)) {
        bool all = true;
        // WriteAtomic stands left of && so that one failure does not skip the files after it.
        for (const FileBytes& f : files) all = WriteAtomic(f.path, f.bytes, error) && all;
        return all;
    }
    const fs::path journal = files.front().path.parent_path() / kJournal;
    // No target has been touched yet, so a failure here leaves the old files in force.
    if (!WriteAtomic(journal, Encode(files), error)) return false;
    // From here the step is on disk: were the process killed now, the next start would finish it.
    // The folder is synced once for all of them, as the journal goes.
    for (const FileBytes& f : files)
        if (!WriteAtomic(f.path, f.bytes, error, true, false)) return false;  // the journal stays for the next start
    RemoveJournal(journal);
    return true;
}

// Running this again does no harm: each entry is a file's whole content, so a start that is itself
// cut short just writes the same bytes next time. A result of 0 covers both no journal and one
// that was not finished.
int FrameWrites::Recover(const fs::path& dir) {
    const fs::path journal = dir / kJournal;
    ReadResult read = Read(journal, kReadCap);
    if (read.status == ReadResult::Status::Missing) return 0;
    // A journal that cannot be read may still be good, so it stays in place, unlike one that was
    // read but does not decode.
    if (!read.ok()) {
        LogError("an interrupted save cannot be finished: " + read.error + "; remove it to go on without it");
        return 0;
    }
    std::string why;
    std::optional<std::vector<FileBytes>> files = Decode(read.bytes, dir, &why);
    if (!files) {
        std::string error;
        std::optional<fs::path> aside = MoveAside(journal, "damaged", &error);
        LogWarning(journal.string() + " holds " + why + "; nothing is written from it" +
                   (aside ? ", and it is kept as " + aside->filename().string() : " (it could not be moved aside: " + error + ")"));
        return 0;
    }
    std::string names;
    for (const FileBytes& f : *files) {
        std::string error;
        if (!WriteAtomic(f.path, f.bytes, &error, false)) {
            LogError("an interrupted save is not finished yet (" + error + "); the next start tries again");
            return 0;
        }
        names += (names.empty() ? "" : ", ") + f.path.filename().string();
    }
    RemoveJournal(journal);
    LogInfo("finished a save that a stop had interrupted: " + names);
    return static_cast<int>(files->size());
}

}  // namespace engine::files
