// Arbitrary bytes as the window's remembered geometry (window.json): never a crash, and what is
// read is a size a window may have, at a place within reach, that writes back as itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Window;
    auto g = Window::ParseGeometry(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!g) return 0;
    if (g->width < Window::kMinWidth || g->height < Window::kMinHeight || g->width > 16384 || g->height > 16384) std::abort();
    if (g->x < -65536 || g->x > 65536 || g->y < -65536 || g->y > 65536) std::abort();
    const bool turned = g->landscapeWidth != 0 || g->landscapeHeight != 0;
    if (turned && (g->landscapeWidth < Window::kMinHeight || g->landscapeHeight < Window::kMinWidth)) std::abort();
    if (Window::ParseGeometry(Window::SerializeGeometry(*g)) != g) std::abort();
    return 0;
}
