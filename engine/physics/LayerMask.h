#pragma once
// Named physics layers (0..31) and the bit masks that queries and the collision matrix use.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
    static constexpr int kIgnoreRaycast = 2;
    // Every layer but "Ignore Raycast": the mask queries use when none is given.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // Layer 0 is "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; modules name
    // the others. Names are reset with the world.
    static void SetLayerName(int layer, std::string name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void ResetNames();
    static bool Contains(uint32_t mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
    }
};

}  // namespace engine
