#pragma once
// A manifest of resource files for a resource update: entries of file name, digest, size and
// preload flag, tagged with a platform, with set operations between two manifests and a JSON
// file form. Entries are values: no two manifests ever share one.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ResUpdate {

struct Md5Unit {
    std::string fileName;
    std::string md5;
    int32_t size = 0;
    bool needPreLoad = false;

    static Md5Unit Create(std::string fileName, std::string md5, int32_t size, bool needPreLoad);
    // "<fileName:a, md5:b, size:3>"
    std::string ToString() const;
    // Same name, digest and size; the preload flag is not compared. False for null.
    bool Equals(const Md5Unit* other) const;
};

class Md5Map {
public:
    // Absent until the first insert (or a parse of a file that has a list).
    const std::optional<std::vector<Md5Unit>>& GetAllFiles() const { return files_; }
    // Updates the entry of that name, or appends one.
    void Insert(const std::string& name, const std::string& md5, int32_t size, bool needPreLoad);
    // The entry of that name, or null. Valid until the manifest next changes.
    Md5Unit* Find(const std::string& name);
    const Md5Unit* Find(const std::string& name) const;
    void Remove(const std::string& name);

    // Merge, `other` winning on digest and size: entries this lacks are appended as copies.
    // Throws std::invalid_argument for a null `other`.
    void Combine(const Md5Map* other);
    // Removes every entry that `other` holds unchanged (same name, digest and size).
    void Reject(const Md5Map* other);
    // Fills gaps from `other`; entries this already has stay as they are.
    void CopyFrom(const Md5Map* other);

    bool IsEmpty() const { return !files_ || files_->empty(); }
    bool IsSamePlatform(const std::string& platform) const { return platform_ && *platform_ == platform; }
    bool IsSamePlatform(const Md5Map* other) const {
        return other && platform_ && other->platform_ && *platform_ == *other->platform_;
    }
    const std::optional<std::string>& GetPlatformStr() const { return platform_; }
    void SetPlatform(std::string platform) { platform_ = std::move(platform); }

    // The file form: {"files": [{"fileName", "md5", "size", "needPreLoad"}...] or null,
    // "m_platform": text or null}. Throws for a text that is not UTF-8.
    std::string Serialize() const;
    // Replaces the file at `fullPath` with the manifest (atomically). Throws std::runtime_error
    // when it cannot be written or holds a text that is not UTF-8.
    void Save(const std::filesystem::path& fullPath) const;

    // Reads a manifest; a missing file or content that is not a manifest is logged as an error
    // and gives nothing. The file form is checked whole: every field of the right type, sizes
    // within 32 bits, nothing else.
    static std::optional<Md5Map> Parse(const std::filesystem::path& file);
    static std::optional<Md5Map> Parse(std::string_view bytes);
    // Reads one manifest from the stream's position; throws std::runtime_error on bad content.
    static Md5Map Parse(std::istream& stream);

private:
    friend struct ManifestReader;
    std::optional<std::vector<Md5Unit>> files_;
    std::optional<std::string> platform_;
};

struct ResUpdateUtils {
    // Creates the folder and any missing parents; false when that fails.
    static bool CreateDirectory(const std::filesystem::path& directioryName);
};

}  // namespace ResUpdate
