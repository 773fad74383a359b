#pragma once
// Pictures a test takes of what it drew. They are kept for a person to look at only when
// GB_SHOTS_DIR names a folder; otherwise each goes into a folder of the test's own, removed after
// it, so that test runs side by side never write the same file.
#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "engine/render/Graphics.h"

namespace testing_support {

inline const char* ShotsDir() { return std::getenv("GB_SHOTS_DIR"); }

// Writes the last drawn frame as `name` (a PNG); false when it could not be written.
inline bool SaveShot(const std::string& name) {
    if (const char* dir = ShotsDir()) return engine::render::Graphics::SaveScreenshot(std::string(dir) + "/" + name);
    TempDir own;
    return engine::render::Graphics::SaveScreenshot((own.path / name).string());
}

}  // namespace testing_support
