#pragma once
// Renderer-internal: whether a GL context is current on this thread (textures and buffers are
// created only then).
namespace engine::render::gl {
bool Available();
void SetAvailable(bool v);
// Bumped for every new context: GL names from an older one are void.
unsigned Generation();
// Texture names are deleted by the renderer between frames, followed by a flush: Mesa's software
// rasteriser can otherwise hand a later read-back of a frame that was not drawn again a picture
// with stale tiles.
void DeleteTextureLater(unsigned name);
// Deletes what is pending; true when anything was.
bool DeletePendingTextures();
}  // namespace engine::render::gl
