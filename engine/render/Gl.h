#pragma once
// Renderer-internal: whether a GL context is current on this thread (textures and buffers are
// created only then).
namespace engine::render::gl {
bool Available();
void SetAvailable(bool v);
// Bumped for every new context: GL names from an older one are void.
unsigned Generation();
}  // namespace engine::render::gl
