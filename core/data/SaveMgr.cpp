#include "core/data/SaveMgr.h"

#include "core/kit/EnumNames.h"
#include <system_error>

#include "engine/data/Files.h"

namespace {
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
        if (!engine::files::WriteAtomic(PathOf(saveType), text, &error)) LogSaveError(saveType, error);
    } catch (const std::exception& e) {
        LogSaveError(saveType, e.what());
    }
}

std::optional<std::string> SaveMgr::ReadText(E_SaveType saveType) {
    std::filesystem::path path;
    try {
        path = PathOf(saveType);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return std::nullopt;
    } catch (const std::exception& e) {
        DebugUtil::Error("LoadFile has error, saveType = " + ToString(saveType) + "   " + e.what());
        return std::nullopt;
    }
    std::optional<std::string> text = engine::files::ReadFile(path);
    if (!text) {
        KeepAside(saveType, "cannot read " + path.string());
        return std::nullopt;
    }
    return text;
}

void SaveMgr::KeepAside(E_SaveType saveType, const std::string& reason) {
    std::string error;
    auto aside = engine::files::MoveAside(PathOf(saveType), "damaged", &error);
    std::string where = aside ? " (kept as " + aside->filename().string() + ")" : " (could not keep it aside: " + error + ")";
    DebugUtil::Error("LoadFile has error, saveType = " + ToString(saveType) + "   " + reason + where);
}
