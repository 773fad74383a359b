#pragma once
// Plain records saved as compact JSON in the data folder, one file per E_SaveType member
// ("<member>.msg"). A record type lists its fields with SAVE_RECORD(Type, field, ...); the file
// holds them in that order. Writes go through the atomic writer, so a crash mid-save leaves the
// old file. A file that cannot be read or parsed is kept aside, logged, and the caller gets a
// fresh record.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/helpers/DebugUtil.h"

enum class E_SaveType : int32_t {
    StarScece = 0,
};
std::string ToString(E_SaveType type);

// Fields missing from a file keep the record's defaults.
#define SAVE_RECORD(Type, ...)                                                                              \
    friend void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                           \
    }                                                                                                       \
    friend void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) {         \
        const Type nlohmann_json_default_obj{};                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))            \
    }

class SaveMgr {
public:
    static std::filesystem::path PathOf(E_SaveType saveType);

    // Nothing is written for a null record.
    template <class T>
    static void SaveFile(E_SaveType saveType, const T* objClass) {
        if (!objClass) return;
        std::string text;
        try {
            nlohmann::ordered_json j = *objClass;
            text = j.dump();
        } catch (const std::exception& e) {
            LogSaveError(saveType, e.what());
            return;
        }
        WriteText(saveType, text);
    }

    // The saved record; a default record when there is no file or the file is damaged.
    template <class T>
    static T LoadFile(E_SaveType saveType) {
        std::optional<std::string> text = ReadText(saveType);
        if (!text) return T{};
        std::string error;
        if (auto record = Parse<T>(*text, &error)) return *record;
        KeepAside(saveType, error);
        return T{};
    }

    // Reads a record out of a file's text; empty with a reason when the text is not one.
    template <class T>
    static std::optional<T> Parse(const std::string& text, std::string* error) {
        try {
            auto j = nlohmann::ordered_json::parse(text);
            if (!j.is_object()) {
                if (error) *error = "not a JSON object";
                return std::nullopt;
            }
            return j.get<T>();
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

private:
    static void WriteText(E_SaveType saveType, const std::string& text);
    // Empty when there is no file; a file that exists but cannot be read is kept aside.
    static std::optional<std::string> ReadText(E_SaveType saveType);
    static void KeepAside(E_SaveType saveType, const std::string& reason);
    static void LogSaveError(E_SaveType saveType, const std::string& what);
};
