#include "engine/physics/PhysicsServices.h"

#include "engine/physics/Physics2D.h"

namespace engine {
void InstallPhysics() { Physics2D::Install(); }
}  // namespace engine
