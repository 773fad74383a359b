#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/data/Files.h"

namespace testing_support {

// A fresh folder removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "gamebox-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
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
