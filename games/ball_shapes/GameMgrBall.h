#pragma once
// The ball-and-shapes game's root. A launcher at the top fires the whole stock of balls one after
// another along the player's aim; the balls fall through rows of numbered shapes that rise from the
// bottom, every hit scores one and takes one off the number, a cross splits the ball and adds one
// to the stock. Once every ball is collected the rows rise a step, and a numbered shape at the
// game-over line ends the game. The turn runs as a set of state components (States.h).
#include <cstdint>
#include <vector>

#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace engine {
namespace render {
class TextRenderer;
}
namespace ui {
class Button;
}
}  // namespace engine

namespace MiniGamesBall {

class PoolMgr;
class SpwanManager;
class UIManager;
class GameOverState;

class GameMgrBall : public engine::Component {
public:
    static GameMgrBall* Instance() { return instance_.get(); }

    // ---- scene
    engine::Handle<engine::ui::Button> buttonHome;
    engine::Handle<engine::GameObject> tipUI;
    engine::Handle<PoolMgr> ObjectPoolManager;
    engine::Handle<MiniGamesBall::SpwanManager> SpwanManager;
    engine::Handle<UIManager> UIBallMgr;
    std::vector<engine::Color> cellColors;
    engine::Handle<engine::Transform> GameOverPos;

    // ---- game state
    int32_t needCreateBalls = 0;
    int32_t needReleaseBalls = 0;
    int32_t _sources = 0;
    float BallFireSpeed = 5;
    float BallCrossSpeed = 5;
    int32_t colorStep = 10;
    engine::Handle<GameOverState> _gameOverState;
    int32_t _balls = 1;
    engine::Handle<engine::render::TextRenderer> ballText;
    std::vector<engine::Handle<engine::GameObject>> _listBallUsing;

    int32_t Sources() const { return _sources; }
    void SetSources(int32_t v);
    int32_t Balls() const { return _balls; }
    void SetBalls(int32_t v) { _balls = v; }
    int32_t CreateBalls() const { return needCreateBalls; }
    void SetCreateBalls(int32_t v);
    bool IsReleaseAllBall() const { return needReleaseBalls <= 0; }

    void StartGame();
    void RestartGame();
    // Continues a lost game with the score kept (the revive buttons).
    void Relive();
    void ClearData();
    bool CheckGameOver();
    void OnBtnSpeedUpClick();
    void ShowSpeedUp(bool isShow);
    void OnReplayBtnClick();
    void OnMainMenuBtnClick();
    void AddSources();
    void AddBall();
    void AddUsingBall(engine::GameObject* ball);
    // Counts a collected ball once: a ball that is not in flight is not counted again.
    bool ReleaseBall(engine::GameObject* ball);
    void InitCreateBalls();
    int InFlight() const { return static_cast<int>(_listBallUsing.size()); }

    // Whether the press of the primary pointer in progress (or just let go) aims and fires: one
    // that began on a widget (the sound switch, a revive button, play again) or while a panel
    // covered the play field (the game-over panel, the revive confirmation) does not. Decided in
    // the frame the press begins, whichever state is current then.
    bool PressPlays();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<GameMgrBall> instance_;
    int64_t _pressFrame = -1;  // the frame the press in progress began
    bool _pressPlays = false;
    Subscriptions subs_;
};

}  // namespace MiniGamesBall
