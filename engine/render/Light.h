#pragma once
// The directional light: shines along its transform's forward. One light counts (the first
// enabled one); without a light, meshes show their plain colour.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace engine::render {

class Light : public Component {
public:
    Light();
    ~Light() override;
    Color color = Color::White();
    float intensity = 1.0f;
    static Color ambient;          // added to every lit surface
    static Light* main();
    Vec3 direction() const;        // where the light travels
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listed_ = false;
};

}  // namespace engine::render
