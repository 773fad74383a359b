#pragma once
// Start-up of the physics services: the 2D world and the 3D queries step in the fixed step.
namespace engine {
void InstallPhysics();
}
