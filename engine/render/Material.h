#pragma once
// A look shared by many renderers: colour, texture, blending and draw queue. Changing a shared
// material (or tweening it: it is a colour target) changes every renderer that points to it;
// a renderer's own colour, when set, overrides the material's for that renderer alone.
//
//   auto covered = Material::Create(Color::Rgb(0x5a6b7c));
//   cell->GetComponent<MeshRenderer>()->sharedMaterial = covered;
//   tween::ColorTo(covered.get(), Color::Red(), 0.5f);   // every covered cell turns red
//   renderer->material()->setColor(...);                  // this renderer's own copy only
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/Object.h"

namespace engine::render {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// How a mesh drawn with the material blends: Auto is opaque (depth-written) at full alpha and
// blended below it; Opaque ignores alpha; Transparent always blends. 2D renderers always blend.
enum class BlendMode { Auto, Opaque, Transparent };

// An engine object, so tweens on it stop once the last renderer and owner let it go.
class Material : public Object, public ColorTarget {
public:
    static MaterialPtr Create(const Color& color = Color::White());
    // A new material with the same look (what a renderer's own copy starts from).
    MaterialPtr Clone() const;

    Color color() const override { return color_; }
    void setColor(const Color& c) override { color_ = c; }

    // Pictures on meshes: each face of a cube and a quad shows the whole picture, upright as
    // seen from outside (top and bottom faces with their top towards +z and -z). Textured faces
    // blend like 2D renderers. Spheres and cylinders ignore it.
    TexturePtr texture;
    BlendMode blend = BlendMode::Auto;
    // Drawing order before sorting layers: renderers on a higher queue draw after every renderer
    // on a lower one (0 for renderers without a material).
    int renderQueue = 0;

private:
    Color color_ = Color::White();
};

}  // namespace engine::render
