/*
 * Creates materials and clones them; a clone copies the texture pointer, not the picture, so both
 * show the same texture.
 */
#include "engine/render/Material.h"

namespace engine::render {

MaterialPtr Material::Create(const Color& color) {
    auto m = std::make_shared<Material>();
    m->color_ = color;
    return m;
}

MaterialPtr Material::Clone() const {
    auto m = Create(color_);
    m->texture = texture;
    m->blend = blend;
    m->renderQueue = renderQueue;
    return m;
}

}  // namespace engine::render
