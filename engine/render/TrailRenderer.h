#pragma once
// A trail behind a moving object: points dropped as the object moves (at least `minVertexDistance`
// apart) fade out after `time` seconds; width and colour go from start (at the object) to end.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f, endWidth = 0.0f;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    bool emitting = true;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    void Collect(RenderQueue& q, const Camera& cam) override;

private:
    struct Point {
        Vec3 pos;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace engine::render
