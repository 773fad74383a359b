#pragma once
// Lets pointers reach objects in the world: put it on a camera and the event system, after the
// canvases (and the window toolkit) found nothing under the pointer, casts the camera's ray
// against 3D colliders and takes the 2D collider under the point where the ray crosses z = 0;
// the nearer one wins. The object hit gets the same handler interfaces as a widget (down, up,
// click, enter, exit, drags, scroll), looked up from it towards the root. Triggers count.
// IsPointerOverGameObject stays a question about the UI.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class WorldRaycaster : public Component {
public:
    uint32_t eventMask = LayerMask::kDefaultRaycastLayers;  // also limited by the camera's culling mask
    bool colliders3D = true;
    bool colliders2D = true;

    // The object hit under a logical screen point (bottom-left origin), and how far along the
    // camera's ray; null when nothing is there.
    GameObject* Raycast(Vec2 screenPoint, float* distance = nullptr) const;

    void OnEnable() override;
    void OnDisable() override;
    ~WorldRaycaster() override;
    // Every enabled raycaster, in the order enabled.
    static const std::vector<WorldRaycaster*>& All();
};

}  // namespace engine::ui
