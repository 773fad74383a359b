#pragma once
// The picture library's functions (PNG in and out), the library opened when a picture is first
// read or written.
#include <SDL_image.h>

namespace engine::render {

struct PictureLibrary {
    decltype(&::IMG_Load) Load;
    decltype(&::IMG_SavePNG) SavePNG;
};

// Null when the library cannot be opened or lacks a function (logged once).
const PictureLibrary* Pictures();

}  // namespace engine::render
