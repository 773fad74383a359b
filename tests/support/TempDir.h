#pragma once
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/data/Files.h"

namespace testing_support {

// A fresh folder of a name no other process has, in the temporary folder: `prefix` followed by
// six random characters.
inline std::filesystem::path MakeTempFolder(const std::string& prefix = "gamebox-test-") {
    std::string t = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(t.data())) throw std::filesystem::filesystem_error("cannot make a temporary folder", t, std::error_code(errno, std::generic_category()));
    return t;
}

// A fresh folder removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "gamebox-test-") : path(MakeTempFolder(prefix)) {}
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::set<std::string> Names() const {
        std::set<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.insert(e.path().filename().string());
        return out;
    }
    void Write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(engine::files::WriteAtomic(path / name, bytes));
    }
};

}  // namespace testing_support
