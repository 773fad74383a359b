/*
 * Installs the 2D world's frame services first, then the 3D ones.
 */
#include "engine/physics/PhysicsServices.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

namespace engine {
void InstallPhysics() {
    Physics2D::Install();
    Physics::Install();
}
}  // namespace engine
