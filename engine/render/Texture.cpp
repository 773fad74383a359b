/*
 * Keeps pictures in CPU memory and turns them into GL textures only when glName is asked for a
 * name. Two caches sit in front: one keyed by picture address, emptied by PurgeUnused, and one
 * keyed by path, whose entries stay. SetImage and Paste merely record work, which glName carries
 * out: storage first, then pasted pieces. A shared generation number, raised whenever GL becomes
 * available again, tells each texture whether its name belongs to the present context. Destroyed
 * textures queue their names, and DeletePendingTextures deletes them in a batch.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/PictureLibrary.h"

namespace engine::render {
namespace {
std::atomic<uint64_t> g_nextId{1};
bool g_gl = false;
unsigned g_generation = 0;

// The texture of each live picture, held while the picture lives so that callers may ask again
// every frame without uploading again.
struct Cached {
    std::weak_ptr<const Image> image;
    TexturePtr texture;
};
std::unordered_map<const Image*, Cached>& ByImage() {
    static std::unordered_map<const Image*, Cached> m;
    return m;
}
std::map<std::string, TexturePtr>& ByPath() {
    static std::map<std::string, TexturePtr> m;
    return m;
}
}  // namespace

namespace gl {
bool Available() { return g_gl; }
void SetAvailable(bool v) {
    if (!v) DeletePendingTextures();  // while the old context is still current
    // Only the change from unavailable to available counts as a new context, so repeating
    // SetAvailable(true) leaves existing names valid.
    if (v && !g_gl) ++g_generation;
    g_gl = v;
}
unsigned Generation() { return g_generation; }

namespace {
// Never destroyed: textures held by objects that outlive main's statics still queue their names at exit.
std::vector<GLuint>& Pending() {
    static auto* v = new std::vector<GLuint>;
    return *v;
}
}  // namespace

void DeleteTextureLater(unsigned name) { Pending().push_back(name); }

bool DeletePendingTextures() {
    auto& v = Pending();
    if (v.empty()) return false;
    // Without GL the queued names are just dropped, yet the result is still true because the queue
    // was not empty.
    if (g_gl) glDeleteTextures(static_cast<GLsizei>(v.size()), v.data());
    v.clear();
    return true;
}
}  // namespace gl

Texture::Texture(ImagePtr image) : image_(std::move(image)), id_(g_nextId++) {}

Texture::~Texture() {
    // A name from an earlier generation must not be queued: the new context may have given the
    // same number to another texture.
    if (gl_ && gl::Available() && glGeneration_ == gl::Generation()) gl::DeleteTextureLater(gl_);
}

TexturePtr Texture::Create(ImagePtr image) { return TexturePtr(new Texture(std::move(image))); }

TexturePtr Texture::FromImage(const ImagePtr& image) {
    if (!image) return nullptr;
    auto& m = ByImage();
    auto it = m.find(image.get());
    // The address may belong to a new picture after the old one died: only the same owner counts.
    if (it != m.end() && it->second.image.lock() == image) return it->second.texture;
    TexturePtr t = Create(image);
    // The weak pointer does not keep the picture alive, but the stored texture does through
    // image_, so the entry stays until PurgeUnused removes it. Assigning also replaces a stale
    // entry at a reused address.
    m[image.get()] = {image, t};
    return t;
}

size_t Texture::PurgeUnused() {
    size_t n = 0;
    auto& m = ByImage();
    for (auto i = m.begin(); i != m.end();) {
        // The texture holds its picture too: when that is the only owner left, nobody else can ask.
        if (i->second.image.use_count() <= 1) {
            // Drops only the cache's reference; a caller still holding the TexturePtr keeps the
            // texture alive.
            i = m.erase(i);
            ++n;
        } else {
            ++i;
        }
    }
    return n;
}

TexturePtr Texture::Load(const std::string& path) {
    auto& m = ByPath();
    if (auto it = m.find(path); it != m.end()) return it->second;
    const PictureLibrary* pictures = Pictures();
    SDL_Surface* s = pictures ? pictures->Load(path.c_str()) : nullptr;
    // Failures are not cached, so asking for the same path again retries the load and logs again.
    if (!s) {
        LogError("cannot load picture " + path + ": " + (pictures ? SDL_GetError() : "the picture library cannot be opened"));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(s);
    if (!rgba) {
        LogError("cannot convert picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    auto img = std::make_shared<Image>(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may exceed width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(img->at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    TexturePtr t = Create(img);
    m[path] = t;
    return t;
}

TexturePtr Texture::CreateBlank(int width, int height) {
    TexturePtr t = Create(nullptr);
    // At least 1, since glName takes blankW_ > 0 as the sign of a blank texture.
    t->blankW_ = std::max(1, width);
    t->blankH_ = std::max(1, height);
    return t;
}

void Texture::Paste(int x, int y, ImagePtr picture, int border) {
    // Without GL there is nothing to copy into, and a context made later starts the texture blank.
    if (!picture || picture->empty() || image_ || !gl::Available()) return;
    pending_.push_back({x, y, std::max(0, border), std::move(picture)});
}

// Leaves dirty_ alone, so the storage and its old texels remain until new pastes cover them.
void Texture::Repaint() {
    pending_.clear();
    ++revision_;
}

// Each pending picture with its border in one sub-upload; the texture is bound.
void Texture::UploadPieces() {
    std::vector<uint8_t> buf;
    for (const Piece& p : pending_) {
        const Image& img = *p.picture;
        const int b = p.border, w = img.width + 2 * b, h = img.height + 2 * b;
        const int x0 = p.x - b, y0 = p.y - b;
        // A piece must fit together with its border or it is skipped whole: with border 2, a paste
        // at x = 1 starts at -1 and is dropped.
        if (x0 < 0 || y0 < 0 || x0 + w > blankW_ || y0 + h > blankH_) continue;
        buf.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            // Clamping repeats the top and bottom rows: for a height of 3 and border 2, rows 0 to
            // 6 read source rows 0, 0, 0, 1, 2, 2, 2.
            const uint8_t* src = img.at(0, std::clamp(y - b, 0, img.height - 1));
            uint8_t* row = buf.data() + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < b; ++x) {
                std::memcpy(row + x * 4, src, 4);
                std::memcpy(row + (b + img.width + x) * 4, src + (img.width - 1) * 4, 4);
            }
            std::memcpy(row + b * 4, src, static_cast<size_t>(img.width) * 4);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    }
    pending_.clear();
}

void Texture::SetImage(ImagePtr image) {
    image_ = std::move(image);
    dirty_ = true;
    ++revision_;
}

unsigned Texture::glName() {
    if (!gl::Available()) return 0;
    if (gl_ && glGeneration_ != gl::Generation()) {  // made in a context that has gone
        gl_ = 0;
        dirty_ = true;
    }
    if (!gl_) {
        glGenTextures(1, &gl_);
        glGeneration_ = gl::Generation();
        dirty_ = true;
    }
    // A changed filter alone only resets the parameters; pixels are sent again only when dirty_ is
    // set.
    if (dirty_ || uploadedFilter_ != filter) {
        glBindTexture(GL_TEXTURE_2D, gl_);
        GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (dirty_) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (image_ && !image_->empty())
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_->width, image_->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             image_->pixels.data());
            else if (blankW_ > 0)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, blankW_, blankH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            else {
                const uint8_t clear[4] = {0, 0, 0, 0};
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
            }
        }
        dirty_ = false;
        uploadedFilter_ = filter;
    }
    // Must follow the block above, because glTexSubImage2D needs storage that glTexImage2D has
    // already allocated.
    if (!pending_.empty()) {
        glBindTexture(GL_TEXTURE_2D, gl_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadPieces();
    }
    return gl_;
}

Sprite Sprite::Whole(TexturePtr t, float ppu) {
    Sprite s;
    // The size is read before t is moved into the sprite, after which t is null.
    s.w = static_cast<float>(t ? t->width() : 0);
    s.h = static_cast<float>(t ? t->height() : 0);
    s.texture = std::move(t);
    s.pixelsPerUnit = ppu;
    return s;
}

Sprite Sprite::Region(TexturePtr t, float x, float y, float w, float h, float ppu) {
    Sprite s;
    s.texture = std::move(t);
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.pixelsPerUnit = ppu;
    return s;
}

// Divides pixel edges by the texture size: x = 64 and w = 32 on a 256-pixel-wide texture give u
// from 0.25 to 0.375. A missing texture or zero size divides by 1, avoiding division by zero.
Vec4 Sprite::uv() const {
    float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
    float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
    return {x / tw, y / th, (x + w) / tw, (y + h) / th};
}

}  // namespace engine::render
