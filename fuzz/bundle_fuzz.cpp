// Any bytes as a bundle's JSON: every entry gives a path or none, never an exception or a crash.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/resources/ResMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bundle = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (bundle.is_discarded()) return 0;
    engine::AssetType type = engine::AssetType::Template;
    (void)TolvaneFrameWork::ResMgr::BundlePath(bundle, "missing", type);
    if (bundle.is_object())
        for (auto& [name, entry] : bundle.items()) (void)TolvaneFrameWork::ResMgr::BundlePath(bundle, name, type);
    return 0;
}
