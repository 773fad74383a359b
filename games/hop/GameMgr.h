#pragma once
// The hop game's controller: set-up, the press and release, the choice, size and place of the
// next stage, scoring (centre landings build a chain 2, 4, 6 ... up to 1024), the camera and the
// floor colour, game over, revive in place and restart.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/hop/Stages.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
namespace render {
class Camera;
class Renderer;
}  // namespace render
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace MiniGamesJump {

class JumpPlayer;
class UIPlayAgain;

class GameMgr : public engine::Component {
public:
    static GameMgr* Instance() { return instance_.get(); }

    // ---- scene values
    engine::Handle<engine::GameObject> tipUI;  // the coin revive's message box
    engine::Handle<JumpPlayer> Player;
    engine::Handle<engine::ui::Button> ExitBtn;
    JumpPoolStage _poolStage;
    engine::Handle<JumpPoolShadow> _poolShadow;
    engine::Handle<engine::Transform> TransCamera;
    engine::Handle<engine::render::Camera> _camera;
    engine::Handle<engine::Transform> _transPlane;          // "Env"
    engine::Handle<engine::render::Renderer> _matPlane;     // the floor of "Env/Plane"
    std::array<engine::Color, 4> _envColor{};
    int32_t _currentEveColor = 0;
    engine::Vec3 _direction{1, 0, 0};
    engine::Handle<engine::Transform> _transTrailRoot, _transTrail;
    engine::Handle<engine::ui::Text> LabelJumpInfo;
    engine::Handle<StageBase> _currentStage;
    engine::Handle<StageBase> NextStage;
    engine::Vec3 _cameraRelativePositionX{-1.5f, 2.2f, -2};
    engine::Vec3 _cameraRelativePositionZ{-2, 2.2f, -1};
    bool IsGameOver = false;
    bool _enableInput = false;
    float _startTime = 0;
    engine::Vec3 _camerPosOri{0, 0, 0};
    bool _isUpdateScoreAnim = false;
    float _scoreAnimStartTime = 0;
    engine::Color _colorScoreFrom = engine::Color::White();
    engine::Color _colorScoreEnd{0, 0, 0, 0};
    engine::Handle<engine::ui::Text> LabelTotalScore;
    int32_t _scoreTotal = 0;
    engine::Handle<engine::ui::Text> LabelScore;  // the "+N" that rises from the piece
    int32_t _lastReward = 1;                       // the chain value
    engine::Coroutine _corutineChangeEnvColor;
    engine::Handle<engine::GameObject> _goArriveCenterTip;
    engine::Handle<UIPlayAgain> _uiPlayAgainUI;
    engine::Handle<engine::GameObject> GoUIPlayAgain;
    float _arriveStageTime = 0;
    bool _hasClicked = false;
    std::shared_ptr<engine::AudioClip> SoundStart, SoundEnd, SoundDunxia;
    engine::Handle<engine::AudioSource> AudioArriveCenter, AudioStageDown, AudioMusic;
    float _jumpInfoDistance = 0, _jumpInfoPressSec = 0, _jumpInfoJumpDistance = 0;
    engine::Handle<engine::ui::Toggle> SoundToggle;  // on means muted
    bool _isShowTrail = false;
    bool _isArriveAtCenter = false;
    engine::Vec3 NextStagePos{0, 0, 0};  // where NextStage rests (world)

    // Random sources: integers in [lo, hi), reals in [lo, hi]. The engine's unless a test sets them.
    std::function<int(int, int)> randomRange;
    std::function<float(float, float)> randomReal;

    engine::GameObject* CurrentStage() const;
    bool IsXDirection() const { return _direction == engine::Vec3(1, 0, 0); }
    bool EnableInput() const { return _enableInput; }
    void EnableInput(bool on) { _enableInput = on; }

    void ReLive();
    void ReStartGame();
    void OnGameOver(float waitTime);
    void AddScore(engine::Vec3 hitPoint);
    void AddScore(int score);
    void SpawnNextStage();
    void SpawnNextStageByRange(int fromIndex, int toIndex, float distanceDefine, bool showDownTween);
    void RandomDirection();
    void MoveCamera();
    void ShowPianoParticle();
    void ShowCenterPoint(bool show);
    void OnBtnBackHomeClick();
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);

    // Pointer steps (Update calls them; tests too). A canceled press (the app paused while it was
    // held) stops charging and springs back, with no hop.
    void OnPointDown();
    void OnPointHolding();
    void OnPointUp();
    void OnPointCancel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitGame();
    void BindSoundToggle();
    void DropIn();
    void DoTrail();
    void StartScoreLabel(int n);
    void UpdateScoreLabel();
    void DoGameOver();
    int Draw(int lo, int hi);
    float DrawReal(float lo, float hi);
    engine::Routine ChangeEnvColor();
    engine::Routine GameOverAfter(float waitTime);

    static inline engine::Handle<GameMgr> instance_;
    engine::Coroutine gameOverRoutine_;
    Subscriptions subs_;
    Subscriptions toggleSubs_;
};

}  // namespace MiniGamesJump
