#pragma once
// The size of a block: measured on the renderer among its children, so a block's width is what
// the player sees. A block's x position is its left edge; its mesh extends to +x.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace engine::render {
class Renderer;
}

namespace MiniGames::Tower {

class BlockProperties : public engine::Component {
public:
    engine::Vec3 originalSize{0, 0, 0};  // the renderer's world size when the block was made

    void Awake() override;

    engine::Vec3 getOriginalSize() const { return originalSize; }
    float getWidth() const { return RendererSize().x; }
    float getHeight() const { return RendererSize().y; }
    engine::Vec3 getScale() const;
    void setScale(const engine::Vec3& scale);
    engine::Vec3 getChildScale() const;

    // World size of the first renderer among the children (zero when there is none).
    engine::Vec3 RendererSize() const;
    // World size of a renderer's box.
    static engine::Vec3 RendererSizeOf(const engine::render::Renderer* renderer);
};

}  // namespace MiniGames::Tower
