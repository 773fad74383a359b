#pragma once
// A picture on the GPU, made from an Image or a PNG file. The pixels stay on the CPU side too,
// so textures exist (and tests run) without a GL context; upload happens lazily at first draw
// and again only after SetImage.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine::render {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    // The texture for this picture: the same Image object always gives the same texture, kept
    // while the picture lives, so a text rasterised once is uploaded once and reused.
    static TexturePtr FromImage(const ImagePtr& image);
    // Forgets the textures of pictures nobody holds any more (the renderer does this each
    // frame); returns how many went.
    static size_t PurgeUnused();
    // A texture of its own for a picture (not cached).
    static TexturePtr Create(ImagePtr image);
    // Loads a PNG (or anything SDL2_image reads), cached by path; null and an error logged when
    // the file cannot be read.
    static TexturePtr Load(const std::string& path);

    // A texture of width x height pixels with no picture of its own, filled rectangle by
    // rectangle with Paste: the pages that many small pictures share. Its pixels live on the GPU
    // only (a new GL context starts it blank again); what no paste covered reads as undefined.
    static TexturePtr CreateBlank(int width, int height);
    // Copies `picture` into the blank texture with its top-left pixel at (x, y), its edge pixels
    // repeated `border` pixels outwards so that filtering at its edges reads what a texture of
    // its own (clamped at the edge) would. The copy reaches the GPU at the next draw; until then
    // the picture is held. Pixels outside the rectangle and its border are left as they were.
    void Paste(int x, int y, ImagePtr picture, int border);
    // Forgets pastes not uploaded yet and counts as new pixels (revision() changes): for a page
    // whose pictures are laid out anew.
    void Repaint();

    int width() const { return image_ ? image_->width : blankW_; }
    int height() const { return image_ ? image_->height : blankH_; }
    const ImagePtr& image() const { return image_; }
    // Replaces the pixels; uploaded again at the next draw.
    void SetImage(ImagePtr image);
    TextureFilter filter = TextureFilter::Linear;
    uint64_t id() const { return id_; }
    // Counts SetImage and Repaint calls: with id() it tells whether a texture still shows the
    // same pixels (a paste into a blank texture only fills pixels nothing showed before).
    uint64_t revision() const { return revision_; }

    // ---- renderer side: GL name, uploading first when the pixels changed (0 without GL).
    unsigned glName();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    explicit Texture(ImagePtr image);
    ImagePtr image_;
    uint64_t id_;
    uint64_t revision_ = 0;
    unsigned gl_ = 0;
    unsigned glGeneration_ = 0;
    bool dirty_ = true;
    TextureFilter uploadedFilter_ = TextureFilter::Linear;
    struct Piece {
        int x, y, border;
        ImagePtr picture;
    };
    int blankW_ = 0, blankH_ = 0;
    std::vector<Piece> pending_;  // pastes into a blank texture, uploaded at the next glName
    void UploadPieces();
};

// A region of a texture for sprites: rectangle in the texture's pixels with the origin at the
// TOP-LEFT of the picture (as the Image is stored), a pivot in 0..1 of the region (0,0 is its
// bottom-left), and how many pixels make one world unit.
struct Sprite {
    TexturePtr texture;
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::string name;  // e.g. the picture file's stem; empty for sprites made in code

    static Sprite Whole(TexturePtr t, float pixelsPerUnit = 100.0f);
    static Sprite Region(TexturePtr t, float x, float y, float w, float h, float pixelsPerUnit = 100.0f);
    Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
    // Texture coordinates (u0, v0) of the top-left and (u1, v1) of the bottom-right corner.
    Vec4 uv() const;
    explicit operator bool() const { return texture != nullptr; }
};

}  // namespace engine::render
