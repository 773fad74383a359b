#pragma once
// The pipe puzzle's pictures, painted at first use from distance fields (crisp edges, soft
// shadows) into two sheets kept on one persistent object: a picture for every tile look and
// hint look of the catalogue (levels/TileCatalog.h), the ball, the star and its twinkling frames.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace MiniGames::PuzzleBall {

// The game's palette.
namespace look {
inline constexpr engine::Color kBackground = engine::Color::Rgb(0x16223A);
inline constexpr engine::Color kAccent = engine::Color::Rgb(0x3C9BE0);  // the hall card's colour
inline constexpr engine::Color kBoard = engine::Color::Rgb(0x24375A);
inline constexpr engine::Color kWell = engine::Color::Rgb(0x1C2B47);
inline constexpr engine::Color kSand = engine::Color::Rgb(0xF4D8A6);
inline constexpr engine::Color kSlate = engine::Color::Rgb(0x75819A);
inline constexpr engine::Color kStartGreen = engine::Color::Rgb(0x3CCB86);
inline constexpr engine::Color kGoalCoral = engine::Color::Rgb(0xFF8A5B);
inline constexpr engine::Color kPipe = engine::Color::Rgb(0x8A5A2E);
inline constexpr engine::Color kChannel = engine::Color::Rgb(0x553620);
inline constexpr engine::Color kStar = engine::Color::Rgb(0xFFD34D);
inline constexpr engine::Color kHint = engine::Color::Rgb(0x9BE7FF);
inline constexpr engine::Color kGem = engine::Color::Rgb(0x5CE1E6);
}  // namespace look

class PuzzleArt : public engine::Component {
public:
    // The live art, painted on first use (a persistent object).
    static PuzzleArt& Get();

    std::vector<engine::render::Sprite> tileSprites;  // by TileLooks() entry
    std::vector<engine::render::Sprite> hintSprites;  // by HintLooks() entry
    engine::render::Sprite ball, star, starHollow, gem, lock;
    engine::render::Sprite hollowRow;  // three hollow stars in a row
    std::vector<engine::render::Sprite> starFrames;   // the twinkle, folder "Quenzara/Star"

    // The frames of a picture folder ("Quenzara/Star"); empty for an unknown one.
    std::vector<engine::render::Sprite> Folder(const std::string& name) const;

private:
    void Paint();
    static inline engine::Handle<PuzzleArt> live_;
};

}  // namespace MiniGames::PuzzleBall
