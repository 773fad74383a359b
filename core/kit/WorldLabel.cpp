/*
 * Creates a child object with a text renderer and gives it the shared label look, shadow included.
 */
#include "core/kit/WorldLabel.h"

#include "engine/runtime/GameObject.h"

namespace Kit {

engine::render::TextRenderer* WorldLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                                         int size, engine::Color colour, int sortingOrder, float pixelsPerUnit) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* t = go->AddComponent<engine::render::TextRenderer>();
    t->text = text;
    t->style.size = size;
    t->style.color = colour;
    t->style.shadow.enabled = true;
    // At 100, a size of 30 is 0.3 world units; at 60 it is 0.5.
    t->pixelsPerUnit = pixelsPerUnit;
    t->sortingOrder = sortingOrder;
    return t;
}

}  // namespace Kit
