#pragma once
// A polyline drawn as a flat band facing the camera, its width and colour blended from start to
// end; the renderer's colour tints it (fades act on the whole line).
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;   // false: positions are in the object's local space
    bool loop = false;           // joins the last point to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
    void Collect(RenderQueue& q, const Camera& cam) override;
};

// Builds the band's triangles for points already in world space; `widths` and `colors` per point.
void BuildBand(const std::vector<Vec3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
               const Vec3& viewDir, bool loop, std::vector<struct MeshVertex>& out);

}  // namespace engine::render
