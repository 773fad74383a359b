/*
 * Keeps the enabled lights in a list, in the order they were enabled, from which main() picks the
 * first active one.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Transform.h"

namespace engine::render {
namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> v;
    return v;
}
}  // namespace

Color Light::ambient = Color(0.35f, 0.35f, 0.38f, 1);

Light::Light() = default;
// Leaves the list even when destroyed while enabled, so main() never meets a dangling pointer.
Light::~Light() { Light::OnDisable(); }

void Light::OnEnable() {
    if (!listed_) List().push_back(this);
    listed_ = true;
}

void Light::OnDisable() {
    if (!listed_) return;
    auto& l = List();
    // listed_ guarantees that find succeeds; erasing end() would be undefined.
    l.erase(std::find(l.begin(), l.end(), this));
    listed_ = false;
}

Light* Light::main() {
    for (Light* l : List())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

Vec3 Light::direction() const { return glm::normalize(transform()->forward()); }

}  // namespace engine::render
