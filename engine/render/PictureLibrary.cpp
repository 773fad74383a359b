/*
 * Opens the SDL image library on the first call to Pictures and keeps the result, null included,
 * so a failed opening is not tried again.
 */
#include "engine/render/PictureLibrary.h"

#include "engine/platform/Library.h"

namespace engine::render {

const PictureLibrary* Pictures() {
    static const PictureLibrary* lib = []() -> const PictureLibrary* {
        static PictureLibrary p;
        void* so = platform::OpenLibrary("libSDL2_image-2.0.so.0");
        if (!so) return nullptr;
        bool ok = platform::Bind(so, p.Load, "IMG_Load") && platform::Bind(so, p.SavePNG, "IMG_SavePNG");
        return ok ? &p : nullptr;
    }();
    return lib;
}

}  // namespace engine::render
