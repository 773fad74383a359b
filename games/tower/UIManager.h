#pragma once
// The tower's HUD: the height counter, the level and challenge labels, the start hint, the
// notices of completed challenges and levels, and the play-again panel at a game over. It
// learns everything through the game root's and the level manager's events.
#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace MiniGames::Tower {

class UIPlayAgain;

class UIManager : public engine::Component {
public:
    engine::Handle<engine::ui::Text> infoText, counterText, levelText, challengeText, notificationText;
    engine::Handle<engine::GameObject> _goUiPlayAgain;
    engine::Handle<UIPlayAgain> _uiPlayAgain;
    engine::Color _colorChallengeOri = engine::Color::Rgba(0x676767D9);
    // Pulses darker rather than fading out: at no point of the loop does the text vanish from
    // its white card.
    engine::Color _colorChallengeDest = engine::Color::Rgba(0x2B2B2BFF);
    engine::tween::Tween _tweenColorChange;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void initialize();
    void updateScore();
    void updateLevel();
    void updateChallenge();
    void onClickSoundOnButton();
    void onClickSoundOffButton();

    // Handlers.
    void onGameReady() { initialize(); }
    void onGameStarted();
    void onScore() { updateScore(); }
    void onGameOver();
    void onLevelUp();
    void onChallengeUp();

private:
    void Show(engine::ui::Text* t, bool visible);
    void Notice(const char* term);
    Subscriptions events_;  // the game root's and the level manager's events while enabled
};

}  // namespace MiniGames::Tower
