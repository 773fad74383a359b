#pragma once
// Sprites are the renderer's texture regions.
#include "engine/render/Texture.h"

namespace engine::ui {
using Sprite = render::Sprite;
}
