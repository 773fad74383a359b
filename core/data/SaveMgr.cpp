/*
 * Does the file side of saving, while the templates in the header convert between records and JSON
 * text. SaveFile ends in WriteText and LoadFile begins with ReadText; both find the file through
 * PathOf. Failures are logged, and a file that cannot be used is moved aside by KeepAside.
 */
#include "core/data/SaveMgr.h"

#include "core/kit/EnumNames.h"
#include <system_error>

#include "engine/data/Files.h"
#include "engine/data/FrameWrites.h"

namespace {
// These names become file names, so changing one makes the existing save under the old name
// unreachable.
constexpr auto kSaveNames = Kit::NameTable<E_SaveType>({{E_SaveType::StarScece, "StarScece"}});
}  // namespace

std::string ToString(E_SaveType type) { return kSaveNames.Name(type); }

std::filesystem::path SaveMgr::PathOf(E_SaveType saveType) {
    return engine::files::DataDir() / (ToString(saveType) + ".msg");
}

void SaveMgr::LogSaveError(E_SaveType saveType, const std::string& what) {
    DebugUtil::Error("Save has error, saveType = " + ToString(saveType) + "   " + what);
}

void SaveMgr::WriteText(E_SaveType saveType, const std::string& text) {
    std::string error;
    try {
        // Inside a frame the file goes with the frame's other changes (the stored settings) at its end.
        if (!engine::files::FrameWrites::Write(PathOf(saveType), text, &error)) LogSaveError(saveType, error);
    } catch (const std::exception& e) {
        LogSaveError(saveType, e.what());
    }
}

std::optional<std::string> SaveMgr::ReadText(E_SaveType saveType) {
    std::filesystem::path path;
    try {
        path = PathOf(saveType);
    } catch (const std::exception& e) {
        // Without a path there is no file to move, so this case is only logged.
        DebugUtil::Error("LoadFile has error, saveType = " + ToString(saveType) + "   " + e.what());
        return std::nullopt;
    }
    // Read also sees a write of this frame that is still held for the frame's end.
    engine::files::ReadResult read = engine::files::Read(path);
    // No file is the normal state before the first save, so nothing is logged.
    if (read.status == engine::files::ReadResult::Status::Missing) return std::nullopt;
    if (!read.ok()) {
        // Moving the unreadable file away keeps the next save from replacing it.
        KeepAside(saveType, "cannot read " + path.string());
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; std::move avoids copying the whole
    // text.
    return std::move(read.bytes);
}

void SaveMgr::KeepAside(E_SaveType saveType, const std::string& reason) {
    std::string error;
    // A move that fails does not stop the load: its reason goes into the log line instead.
    auto aside = engine::files::MoveAside(PathOf(saveType), "damaged", &error);
    std::string where = aside ? " (kept as " + aside->filename().string() + ")" : " (could not keep it aside: " + error + ")";
    DebugUtil::Error("LoadFile has error, saveType = " + ToString(saveType) + "   " + reason + where);
}
