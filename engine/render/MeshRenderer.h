#pragma once
// 3D primitives: box, cylinder, sphere and quad, lit by one directional light, with a colour and
// (when its alpha is below 1) transparency. Models are objects whose children carry primitives.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {
class GameObject;
class Transform;
}

namespace engine::render {

class Texture;

// Unit sizes: a 1 x 1 x 1 cube, a sphere of diameter 1, a cylinder of diameter 1 and height 2
// along y, a 1 x 1 quad in the xy plane facing -z.
enum class PrimitiveType { Cube, Sphere, Cylinder, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    bool lit = true;
    void Collect(RenderQueue& q, const Camera& cam) override;
    Bounds localBounds() const override;

private:
    void CollectTextured(RenderQueue& q, const Camera& cam, Texture* texture, const Color& color);
};

// An object with a MeshRenderer for that primitive.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "", Transform* parent = nullptr);

}  // namespace engine::render
