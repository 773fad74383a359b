#pragma once
// The hall's pictures and words: each game's card (the game's accent colour with the small drawing
// of that game from its catalogue entry) and the little symbols of the hall's buttons. Everything is drawn from procedural shapes, so it stays crisp at any
// size. The image colour tints a whole drawing, as it would tint a sprite: opaque white shows it
// as drawn.
#include <string>
#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/ui/Image.h"

namespace MiniGamesHall {

// The accent colour of the card that opens an item (from the game catalogue); the primary colour
// for an item without a card.
engine::Color AccentOf(std::string_view item);

struct Vec2Side {
    engine::Vec2 offset;
    float unit;
};

// A game card: rounded body in the game's accent colour with the game's drawing in its upper part.
class GameCardArt : public engine::ui::Image {
public:
    std::string item;  // which game's drawing
    float artTop = 0.08f;     // of the height left free above the drawing
    float artHeight = 0.64f;  // of the height the drawing takes
    void Draw(engine::ui::DrawContext& ctx) override;
    // Where the drawing goes in a card of that size: its centre's offset from the card's centre
    // and the side of the square the drawing's unit spans.
    Vec2Side ArtPlace(engine::Vec2 cardSize) const;
};

enum class Glyph { Coin, Gear, Bag, Calendar, Power, Lock, Home, Play, Grid, Gift };

// A small symbol filling its rectangle, in `ink` (tinted by the image colour).
class GlyphArt : public engine::ui::Image {
public:
    Glyph glyph = Glyph::Coin;
    engine::Color ink = engine::Color::White();
    void Draw(engine::ui::DrawContext& ctx) override;
};


// The hall's banner: a wide gradient card with coins and sparkles on its right.
class BannerArt : public engine::ui::Image {
public:
    void Draw(engine::ui::DrawContext& ctx) override;
};


}  // namespace MiniGamesHall
