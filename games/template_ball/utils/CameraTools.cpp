/*
 * Turns the main camera's view into world units, as a rectangle for layout and as a point for
 * input. Both read the camera when called, so a stored result goes stale once the camera moves or
 * its aspect changes.
 */
#include "games/template_ball/utils/CameraTools.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Utils {

ScreenRect CameraTools::GetScreenRect() {
    engine::render::Camera* cam = engine::render::Camera::main();
    if (!cam) return {};
    ScreenRect r;
    // Size 5 and aspect 0.5625 give 5.625 x 10; a camera at the origin then puts the corner at
    // (-2.8125, -5).
    r.height = 2 * cam->orthographicSize;
    r.width = r.height * cam->aspect();
    const engine::Vec3 p = cam->transform()->position();
    r.x = p.x - r.width / 2;
    r.y = p.y - r.height / 2;
    return r;
}

engine::Vec3 CameraTools::PointerWorld() {
    engine::render::Camera* cam = engine::render::Camera::main();
    if (!cam) return {0, 0, 0};
    engine::Vec3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    p.z = 0;
    return p;
}

}  // namespace Brevan::Utils
