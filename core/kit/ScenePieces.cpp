/*
 * Builds the camera, flat shapes and meshes that a scene is dressed with, each on a new object of
 * its own. Every function creates its object, places it and sets its look, then returns the
 * camera, renderer or object for further changes. WorldShape and MeshPiece place in the parent's
 * space, MainCamera in world space.
 */
#include "core/kit/ScenePieces.h"

#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Kit {

engine::render::Camera* MainCamera(float halfHeight, engine::Color background, float z) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->orthographic = true;
    // Half the visible height: 7 shows 14 world units from bottom to top.
    camera->orthographicSize = halfHeight;
    camera->backgroundColor = background;
    cam->transform()->setPosition({0, 0, z});
    return camera;
}

engine::render::ShapeRenderer* WorldShape(engine::Transform* parent, const std::string& name,
                                          engine::render::ShapeKind kind, engine::Vec2 size, engine::Color colour,
                                          int order, engine::Vec3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    auto* r = go->AddComponent<engine::render::ShapeRenderer>();
    r->style.kind = kind;
    // The size goes to the renderer, not to the transform's scale, so children of the shape are
    // not stretched by it.
    r->size = size;
    r->setColor(colour);
    r->sortingOrder = order;
    return r;
}

engine::GameObject* MeshPiece(engine::Transform* parent, engine::render::PrimitiveType type, const std::string& name,
                              engine::Vec3 at, engine::Vec3 scale, engine::Color colour) {
    engine::GameObject* go = engine::render::CreatePrimitive(type, name, parent);
    go->transform()->setLocalPosition(at);
    // Here the transform itself is scaled, so anything parented to the piece later is scaled with
    // it.
    go->transform()->setLocalScale(scale);
    go->GetComponent<engine::render::MeshRenderer>()->setColor(colour);
    return go;
}

}  // namespace Kit
