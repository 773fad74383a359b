/*
 * Keeps manifest entries in a vector searched by linear scan, so order is insertion order and
 * names must match exactly. The set operations walk a copy of the other list, because both
 * manifests may be the same object. All three Parse overloads end in one strict reader: the path
 * form reads the bytes under a per-file lock and hands them to the byte form, which logs a failure
 * and returns nothing, while the stream form throws. Save writes what Serialize builds. An absent
 * list and an empty one are different states, written as null and [].
 */
#include "core/resources/ResUpdate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace ResUpdate {

using nlohmann::json;

Md5Unit Md5Unit::Create(std::string fileName, std::string md5, int32_t size, bool needPreLoad) {
    return Md5Unit{std::move(fileName), std::move(md5), size, needPreLoad};
}

std::string Md5Unit::ToString() const { return fmt::format("<fileName:{0}, md5:{1}, size:{2}>", fileName, md5, size); }

bool Md5Unit::Equals(const Md5Unit* other) const {
    return other && fileName == other->fileName && md5 == other->md5 && size == other->size;
}

void Md5Map::Insert(const std::string& name, const std::string& md5, int32_t size, bool needPreLoad) {
    if (!files_) files_.emplace();
    if (Md5Unit* u = Find(name)) {
        u->md5 = md5;
        u->size = size;
        u->needPreLoad = needPreLoad;
        return;
    }
    files_->push_back(Md5Unit::Create(name, md5, size, needPreLoad));
}

Md5Unit* Md5Map::Find(const std::string& name) {
    return const_cast<Md5Unit*>(static_cast<const Md5Map*>(this)->Find(name));
}

const Md5Unit* Md5Map::Find(const std::string& name) const {
    if (!files_) return nullptr;
    for (auto& u : *files_)
        if (u.fileName == name) return &u;
    return nullptr;
}

// Erases the first match only. Taking out the last entry leaves an empty list, not an absent one,
// so it then serializes as [] instead of null.
void Md5Map::Remove(const std::string& name) {
    if (!files_) return;
    for (auto it = files_->begin(); it != files_->end(); ++it)
        if (it->fileName == name) {
            files_->erase(it);
            return;
        }
}

void Md5Map::Combine(const Md5Map* other) {
    if (!other) throw std::invalid_argument("Combine: other manifest missing");
    if (!files_) {
        files_ = other->files_;  // a copy of the list and its entries
        return;
    }
    if (!other->files_) return;
    for (const Md5Unit& o : std::vector<Md5Unit>(*other->files_)) {  // `other` may be this
        // The preload flag of an existing entry is kept; only appended entries bring their own.
        // With a:(m1, 3, true) here and a:(m2, 5, false) in `other`, the result is a:(m2, 5,
        // true).
        if (Md5Unit* u = Find(o.fileName)) {
            u->md5 = o.md5;
            u->size = o.size;
        } else {
            files_->push_back(o);
        }
    }
}

void Md5Map::Reject(const Md5Map* other) {
    if (!other || IsEmpty() || other->IsEmpty()) return;
    for (const Md5Unit& o : std::vector<Md5Unit>(*other->files_)) {
        const Md5Unit* u = Find(o.fileName);
        if (u && u->Equals(&o)) Remove(o.fileName);
    }
}

// An empty or absent `other` returns early, so it never turns an absent list here into an empty
// one. If `other` repeats a name, its first entry wins, since the later ones are then found.
void Md5Map::CopyFrom(const Md5Map* other) {
    if (!other || other->IsEmpty()) return;
    for (const Md5Unit& o : std::vector<Md5Unit>(*other->files_))
        if (!Find(o.fileName)) Insert(o.fileName, o.md5, o.size, o.needPreLoad);
}

std::string Md5Map::Serialize() const {
    json j = json::object();
    if (files_) {
        json list = json::array();
        for (auto& u : *files_)
            list.push_back({{"fileName", u.fileName}, {"md5", u.md5}, {"size", u.size}, {"needPreLoad", u.needPreLoad}});
        j["files"] = std::move(list);
    } else {
        j["files"] = nullptr;
    }
    j["m_platform"] = platform_ ? json(*platform_) : json(nullptr);
    // Non-ASCII names are written as they are, not escaped; the strict handler makes invalid UTF-8
    // throw instead of being replaced.
    return j.dump(1, '\t', false, json::error_handler_t::strict) + "\n";
}

void Md5Map::Save(const std::filesystem::path& fullPath) const {
    std::string text;
    try {
        // The text is complete before the file is touched, so an encoding error leaves the old
        // manifest in place.
        text = Serialize();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("cannot write manifest: ") + e.what());
    }
    std::string error;
    if (!engine::files::WriteAtomic(fullPath, text, &error))
        throw std::runtime_error("cannot write manifest " + fullPath.string() + ": " + error);
}

namespace {

[[noreturn]] void Bad(const std::string& why) { throw std::runtime_error("not a manifest: " + why); }

}  // namespace

// Md5Map names this struct as a friend, which lets the reader fill its private list and platform
// directly.
struct ManifestReader {
    static Md5Map Read(const json& j);
};

Md5Map ManifestReader::Read(const json& j) {
    if (!j.is_object()) Bad("not an object");
    for (auto& [key, value] : j.items())
        if (key != "files" && key != "m_platform") Bad("unknown field " + key);
    Md5Map map;
    if (auto p = j.find("m_platform"); p != j.end() && !p->is_null()) {
        if (!p->is_string()) Bad("m_platform is not a text");
        map.platform_ = p->get<std::string>();
    }
    auto f = j.find("files");
    if (f == j.end() || f->is_null()) return map;
    if (!f->is_array()) Bad("files is not a list");
    map.files_.emplace();
    for (auto& e : *f) {
        // The count of four together with the four lookups below also rules out unknown fields: an
        // extra one makes five, and a swapped one leaves a lookup empty.
        if (!e.is_object() || e.size() != 4) Bad("an entry is not an object of four fields");
        auto name = e.find("fileName"), md5 = e.find("md5"), size = e.find("size"), pre = e.find("needPreLoad");
        if (name == e.end() || !name->is_string()) Bad("fileName is not a text");
        if (md5 == e.end() || !md5->is_string()) Bad("md5 is not a text");
        if (size == e.end() || !size->is_number_integer()) Bad("size is not an integer");
        if (pre == e.end() || !pre->is_boolean()) Bad("needPreLoad is not a bool");
        // Unsigned values are tested as unsigned first, because 18446744073709551615 read as
        // int64_t would become -1 and pass. So 2147483647 and -1 are accepted, and 2147483648 is
        // not.
        bool fits = size->is_number_unsigned() ? size->get<uint64_t>() <= INT32_MAX
                                               : size->get<int64_t>() >= INT32_MIN && size->get<int64_t>() <= INT32_MAX;
        if (!fits) Bad("size out of range");
        map.files_->push_back(Md5Unit::Create(name->get<std::string>(), md5->get<std::string>(),
                                              static_cast<int32_t>(size->get<int64_t>()), pre->get<bool>()));
    }
    return map;
}

namespace {

std::mutex& PathLock(const std::filesystem::path& file) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard<std::mutex> l(guard);
    // Different spellings of a path share one mutex: "a/../b.json" and "b.json" give the same key.
    // Entries are never erased, so the returned reference stays valid after `guard` is released.
    auto& m = locks[std::filesystem::absolute(file).lexically_normal().string()];
    if (!m) m = std::make_unique<std::mutex>();
    return *m;
}

}  // namespace

Md5Map Md5Map::Parse(std::istream& stream) {
    json j;
    try {
        j = json::parse(stream, nullptr, true, false);
    } catch (const json::exception& e) {
        // The library's exception is not a std::runtime_error, so it is turned into one here to
        // keep the type that callers are promised.
        Bad(e.what());
    }
    return ManifestReader::Read(j);
}

std::optional<Md5Map> Md5Map::Parse(std::string_view bytes) {
    try {
        json j = json::parse(bytes.begin(), bytes.end(), nullptr, true, false);
        return ManifestReader::Read(j);
    } catch (const std::exception& e) {
        engine::LogError(e.what());
        return std::nullopt;
    }
}

std::optional<Md5Map> Md5Map::Parse(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> l(PathLock(file));
    auto bytes = engine::files::ReadFile(file);
    if (!bytes) {
        engine::LogError("cannot read manifest " + file.string());
        return std::nullopt;
    }
    return Parse(std::string_view(*bytes));
}

bool ResUpdateUtils::CreateDirectory(const std::filesystem::path& directioryName) {
    std::error_code ec;
    std::filesystem::create_directories(directioryName, ec);
    // The return value of create_directories is ignored, since it is false for a folder that
    // already exists; the error code and this check decide instead.
    return !ec && std::filesystem::is_directory(directioryName, ec);
}

}  // namespace ResUpdate
