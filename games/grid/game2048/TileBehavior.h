#pragma once
// A 2048 tile on screen: a box (the child "Cube", coloured by the value's material) with its value
// written on top; it pops when it appears and when it grows, and glides to its new cell.
#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"

namespace engine::render {
class MeshRenderer;
class TextRenderer;
}  // namespace engine::render

class TileBehavior : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.15f;

    int32_t tileAmount = 2;
    int32_t tileID = 0;
    int32_t currentCol = 0, currentRow = 0;
    std::string Model;  // not read
    engine::Handle<engine::render::TextRenderer> text;
    float moveSpeed = 0;  // not read
    bool hasMerged = false;
    engine::Vec3 startScale{1, 1, 1};
    engine::Handle<engine::render::MeshRenderer> _render;

    // Glides to world x and z (y kept) in 0.15 s, linearly.
    void MoveTo(float x, float z);
    // Twice the value: the pop, the label and the material follow.
    void UpgradeTile();
    // The "Cube" renderer takes the material of the current value.
    void SpawnModel();
    // The scale back to where it started (a pop ends here).
    void SetFinalSize();

    void Start() override;
    void OnDestroy() override;

private:
    void Pop();
    void ShowValue();
    engine::tween::Tween pop_, move_;
};
