// Writes the app's icon into an icon theme's folder: PNG pictures at the sizes asked for and the
// scalable picture, all from the drawing the window's icon uses.
// Usage: gb_icongen <theme folder> <icon name> <size>...
//   <theme folder>/<size>x<size>/apps/<icon name>.png and <theme folder>/scalable/apps/<icon name>.svg
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AppIcon.h"

namespace fs = std::filesystem;

namespace {

// A folder that already exists is no error, so the tool can run again over the same theme.
// Failures come back through ec, not as an exception, and end as a message and false.
bool MakeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return !ec;
}

bool WritePng(const fs::path& file, int size) {
    std::vector<uint8_t> pixels = engine::AppIcon::Pixels(size);
    // The surface borrows the vector's memory instead of copying it, so pixels must outlive it. A
    // row is size * 4 bytes, four per pixel: 64 for a 16 pixel icon.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    // A null surface skips the save and lands in the same error message; SDL_FreeSurface below
    // accepts null.
    bool ok = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment still
    // counts as a failure.
    out.close();
    if (!out) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <theme folder> <icon name> <size>...\n", argv[0]);
        return 2;
    }
    const fs::path theme = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        long size = std::strtol(argv[i], &end, 10);
        // "48x" leaves end at the x and is refused. An empty argument leaves end at the terminator
        // too, so it needs its own test. The range also keeps the later cast to int exact.
        if (*argv[i] == '\0' || *end != '\0' || size < 16 || size > 1024) {
            std::fprintf(stderr, "not an icon size from 16 to 1024: %s\n", argv[i]);
            return 2;
        }
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const fs::path dir = theme / box / "apps";
        // Sizes are handled one by one, so the pictures of earlier sizes are already written when
        // a later one stops the run.
        if (!MakeFolder(dir) || !WritePng(dir / (name + ".png"), static_cast<int>(size))) return 1;
    }
    const fs::path scalable = theme / "scalable" / "apps";
    if (!MakeFolder(scalable) || !WriteText(scalable / (name + ".svg"), engine::AppIcon::Svg())) return 1;
    return 0;
}
