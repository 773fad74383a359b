#pragma once
// Base of everything a camera draws: sprites, shapes, lines, trails, particles, world-space text
// and meshes. Draw order among transparent renderers: sorting layer, then sorting order, then
// farther from the camera first, then creation order. Opaque meshes draw first with depth.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/Component.h"

namespace engine::render {

class RenderQueue;
class Camera;

// Sorting layers by name; "Default" is 0, others take the next value in the order first named.
struct SortingLayer {
    static int ValueOf(const std::string& name);
    static void Define(const std::vector<std::string>& namesInOrder);  // for layers below Default too
};

class Renderer : public Component, public ColorTarget {
public:
    Renderer();
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;
    void setSortingLayerName(const std::string& name) { sortingLayer = SortingLayer::ValueOf(name); }

    // The material many renderers share (none: white, blended, queue 0).
    MaterialPtr sharedMaterial;
    // This renderer's own copy of its material, made on first use from the shared one (or a new
    // white one) and put in its place, so changing it changes this renderer only.
    Material* material();

    // The colour drawn: the renderer's own colour once one is set, else its material's. Setting
    // it (a tween does) makes it the renderer's own; ClearOwnColor goes back to the material's.
    Color color() const override { return drawColor(); }
    void setColor(const Color& c) override {
        ownColor_ = c;
        hasOwnColor_ = true;
    }
    bool hasOwnColor() const { return hasOwnColor_; }
    void ClearOwnColor() {
        ownColor_ = Color::White();
        hasOwnColor_ = false;
    }
    Color drawColor() const {
        return hasOwnColor_ || !sharedMaterial ? ownColor_ : sharedMaterial->color();
    }
    int renderQueue() const { return sharedMaterial ? sharedMaterial->renderQueue : 0; }

    // Fills the queue for one camera. Called only for active, enabled renderers on a layer the
    // camera sees.
    virtual void Collect(RenderQueue& q, const Camera& cam) = 0;

    // What it draws, as a box in its object's local space (empty at the origin for renderers
    // without a fixed extent: lines, trails, particles).
    virtual Bounds localBounds() const { return {}; }
    // The world-space axis-aligned box around localBounds() (a turned object's box grows).
    Bounds bounds() const;
    // What it draws, as a box in its object's local space, when that costs next to nothing to
    // know: cameras leave out a renderer whose box lies wholly outside their view. False (drawn
    // whatever its place) for renderers without a fixed extent.
    virtual bool DrawnExtent(Bounds& local) const;

    // Off: cameras leave this renderer out and its holder draws it (a toolkit graph showing an
    // effect in its window's drawing order).
    void setDrawnByCameras(bool on);
    bool drawnByCameras() const { return drawnByCameras_; }

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer that cameras draw, in creation order (the renderer reads this each frame).
    static const std::vector<Renderer*>& All();

protected:
    Color ownColor_ = Color::White();
    bool hasOwnColor_ = false;
    uint64_t seq_;

private:
    bool listed_ = false;
    bool drawnByCameras_ = true;
    std::weak_ptr<Material> ownMaterial_;  // the copy material() made, while it is still in place
    friend class RenderQueue;
};

}  // namespace engine::render
