/*
 * Builds a table from tile value to material in Awake and answers lookups from it until OnDestroy
 * empties it.
 */
#include "games/grid/game2048/MaterialManager.h"

void MaterialManager::Awake() {
    instance_ = this;
    hashed.clear();
    if (materials.empty()) return;
    // With three materials, n = 3 gives key 16 and index 0, the first material again.
    for (size_t n = 0; n <= 10; ++n) hashed[1 << (n + 1)] = materials[n % materials.size()];
}

engine::render::MaterialPtr MaterialManager::GetMaterial(int32_t tileValue) const {
    auto it = hashed.find(tileValue);
    if (it != hashed.end()) return it->second;
    return materials.empty() ? nullptr : materials.back();
}

void MaterialManager::OnDestroy() {
    hashed.clear();
    materials.clear();
    if (instance_.get() == this) instance_.reset();
}
