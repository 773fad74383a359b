#pragma once
// The score's card at the top of the screen gives way to the course: while the number of a
// block lies under it, the card and the score fade nearly away, so the number reads; they come
// back once the block has gone by.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace MiniGames::Snake2 {

class ScoreCard : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> group;  // the card's and the score's
    engine::Handle<engine::ui::RectTransform> card;
    static constexpr float kGivenWayAlpha = 0.15f;
    // Room round a number's middle that it takes on the screen, in logical pixels.
    static constexpr float kNumberHalfWidth = 48, kNumberHalfHeight = 40;

    void LateUpdate() override;
    // Whether the number of a live block lies under the card now.
    bool NumberUnder() const;
};

}  // namespace MiniGames::Snake2
