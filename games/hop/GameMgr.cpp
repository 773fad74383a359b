/*
 * Runs a one-button jumping game: holding squashes the stage under the piece, and releasing turns
 * the press length into a jump. Update reads the pointer only while _enableInput is set; a release
 * clears it, and DropIn or SpawnNextStage sets it again. AddScore measures a landing against
 * _currentStage, while the next stage is placed from _currentStage along _direction and its
 * resting place kept in NextStagePos for the camera and a revive. Most movement is left to tweens
 * and coroutines, so a restart or revive must stop those before it puts the state back.
 */
#include "games/hop/GameMgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/helpers/DebugUtil.h"
#include "core/helpers/MyUtils.h"
#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/math/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/hop/JumpPlayer.h"
#include "games/hop/UIPlayAgain.h"
#include "sdk/AdsManager.h"

namespace MiniGamesJump {

namespace tw = engine::tween;
using engine::Color;
using engine::Vec3;
using SoundMgr = TolvaneFrameWork::SoundMgr;

namespace {
// Unscaled time keeps the press length, the idle timer and the score label independent of the
// game's time scale.
float Now() { return engine::Time::unscaledTime(); }

// Both overloads pass over null, so callers can hand in what an empty handle returns without
// testing it first.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

engine::GameObject* GameMgr::CurrentStage() const { return _currentStage ? _currentStage->gameObject() : nullptr; }

// An injected function takes precedence over the engine's generator, so a fixed sequence can
// decide stages, directions and sky colours.
int GameMgr::Draw(int lo, int hi) { return randomRange ? randomRange(lo, hi) : engine::Random::Range(lo, hi); }
float GameMgr::DrawReal(float lo, float hi) { return randomReal ? randomReal(lo, hi) : engine::Random::Range(lo, hi); }

// ---------------------------------------------------------------- creation

void GameMgr::Awake() {
    instance_ = this;
    Show(tipUI.get(), false);
    // The pool goes through Draw on each call, so a randomRange set after Awake reaches it as
    // well.
    _poolStage.randomRange = [this](int lo, int hi) { return Draw(lo, hi); };
    if (TransCamera) {
        _camera = TransCamera->gameObject()->GetComponent<engine::render::Camera>();
        // MoveCamera shifts the camera during play; InitGame uses this stored position to bring it
        // back for a new round.
        _camerPosOri = TransCamera->position();
    }
    if (engine::GameObject* env = engine::GameObject::Find("Env")) {
        _transPlane = env->transform();
        if (engine::Transform* plane = env->transform()->Find("Plane"))
            _matPlane = plane->gameObject()->GetComponent<engine::render::Renderer>();
    }
    _envColor = {Color::Rgb(0xE8C493), Color::Rgb(0xF1EAA4), Color::Rgb(0xBEDBC3), Color::Rgb(0xE8CACB)};
    _goArriveCenterTip = engine::World::Get().Instantiate("Jump/JumpArriveCenter");
    if (engine::GameObject* trail = engine::GameObject::Find("TrailRoot")) {
        _transTrailRoot = trail->transform();
        if (engine::Transform* t = trail->transform()->Find("Trail")) _transTrail = t;
    }
    if (engine::GameObject* shadows = engine::GameObject::Find("StageShadowRoot"))
        _poolShadow = shadows->GetComponent<JumpPoolShadow>();
    if (LabelScore) _colorScoreFrom = LabelScore->color();
    if (ExitBtn) subs_.Bind(ExitBtn.get(), ExitBtn->onClick, [this] { OnBtnBackHomeClick(); });
    if (_corutineChangeEnvColor) StopCoroutine(_corutineChangeEnvColor);
    // Started once for the life of the object: the loop has no end of its own, and neither a
    // restart nor a revive touches it.
    _corutineChangeEnvColor = StartCoroutine(ChangeEnvColor());
    if (GoUIPlayAgain) {
        _uiPlayAgainUI = GoUIPlayAgain->GetComponent<UIPlayAgain>();
        if (!_uiPlayAgainUI) _uiPlayAgainUI = GoUIPlayAgain->AddComponent<UIPlayAgain>();
    }
}

void GameMgr::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so a newer GameMgr that has
    // already registered itself stays reachable.
    if (instance_.get() == this) instance_.reset();
}

void GameMgr::Start() { InitGame(); }

// The toggle means "muted", hence the negation both ways. InitGame and ReLive call this again each
// time, so the old subscription is cleared first, and the state is set without notifying so that
// showing it does not write the setting back.
void GameMgr::BindSoundToggle() {
    engine::ui::Toggle* toggle = SoundToggle.get();
    if (!toggle) return;
    toggleSubs_.Clear();
    toggle->SetIsOnWithoutNotify(!SoundMgr::Sound());
    toggleSubs_.Bind(toggle, toggle->onValueChanged, [](bool muted) { SoundMgr::SetSound(!muted); });
}

// Puts a whole round back to its beginning, both for the first start and for ReStartGame. Any
// state that changes during play has to be reset here, or it leaks into the next round.
void GameMgr::InitGame() {
    BindSoundToggle();
    PlayMusic(SoundStart, 1, false);
    IsGameOver = _enableInput = _hasClicked = false;
    _arriveStageTime = Now();
    if (Player && Player->_transParent) {
        Player->_transParent->setLocalRotation(engine::Quat(1, 0, 0, 0));
        // Height 5 is where the piece starts its fall; DropIn brings it down to 0.66.
        Player->_transParent->setLocalPosition({0, 5, 0});
    }
    if (Player) Player->Init();
    if (TransCamera) TransCamera->setPosition(_camerPosOri);
    _direction = {1, 0, 0};
    if (_transPlane) _transPlane->setPosition({0, 0, 0});
    ShowCenterPoint(false);
    Show(_transTrailRoot.get(), false);
    Show(GoUIPlayAgain.get(), false);
    if (_poolShadow) _poolShadow->Init();
    _poolStage.Init();
    if (_uiPlayAgainUI) _uiPlayAgainUI->Init();
    _isShowTrail = false;
    _lastReward = 1;
    // Must be zero before the stages are spawned below: above 20 points SpawnNextStageByRange
    // starts to draw narrower ones.
    _scoreTotal = 0;
    if (LabelTotalScore) {
        LabelTotalScore->setText("0");
        Show(LabelTotalScore.get(), true);
    }
    Show(LabelScore.get(), false);
    _isUpdateScoreAnim = false;
    _isArriveAtCenter = false;

    // The first stage stands at the origin; the second waits at a fixed distance along x.
    NextStage.reset();
    if (StageBase* first = _poolStage.SpawnStage(0, 5)) {
        first->ScaleSize = 1;
        first->transform()->setLocalPosition({0, 0, 0});
        if (_poolShadow)
            if (engine::Transform* shadow = _poolShadow->GetShadow(first->StageType)) {
                shadow->setLocalScale({1, 1, 1});
                shadow->setLocalPosition({0, 0.01f, -0.375f});
                first->TransShadow = shadow;
            }
        _currentStage = first;
    }
    // Needs _currentStage and _direction set first, as the place is worked out from them: origin
    // plus 1.7 along x gives (1.7, 0, 0). The last argument puts the stage there at once instead
    // of dropping it.
    SpawnNextStageByRange(0, 5, 1.7f, false);
    _enableInput = false;
    DropIn();
    if (LabelJumpInfo) LabelJumpInfo->setText("");
    engine::trace::Event("hop_start");
}

// Drops the piece onto its stage with two bounces and then opens the input, 1.1 seconds after the
// call (0.2 + 0.4 + 0.15 + 0.15 + 0.1 + 0.1). Without the piece's parent transform it returns at
// once and the input stays closed.
void GameMgr::DropIn() {
    if (!Player || !Player->_transParent) return;
    engine::Transform* p = Player->_transParent.get();
    // The callback holds a handle instead of a bare pointer, so it can test whether the manager
    // still exists when the tween ends.
    engine::Handle<GameMgr> self(this);
    auto seq = tw::NewSequence();
    seq.AppendInterval(0.2f)
        .Append(tw::LocalMoveYTo(p, 0.66f, 0.4f).SetEase(tw::Ease::InQuad))
        .Append(tw::LocalMoveYTo(p, 1.01f, 0.15f))
        .Append(tw::LocalMoveYTo(p, 0.66f, 0.15f).SetEase(tw::Ease::InQuad))
        .Append(tw::LocalMoveYTo(p, 0.81f, 0.1f))
        .Append(tw::LocalMoveYTo(p, 0.66f, 0.1f).SetEase(tw::Ease::InQuad))
        .OnComplete([self] {
            if (self) self->_enableInput = true;
        });
}

// ---------------------------------------------------------------- each frame

void GameMgr::Update() {
    // The order matters. A cancel clears _hasClicked, so the release test after it cannot start a
    // jump; a press and release within one frame still count, as the press is tested first; and a
    // release clears the flag before the holding step would squash the stage again.
    if (!IsGameOver && _enableInput) {
        if (_hasClicked && engine::Input::GetPointerCanceled(0)) OnPointCancel();
        if (engine::Input::GetMouseButtonDown(0)) OnPointDown();
        if (_hasClicked && engine::Input::GetMouseButtonUp(0)) OnPointUp();
        if (_hasClicked) OnPointHolding();
    }
    // Tested afresh because a release just above may have closed the input. Resetting the time
    // makes the stage change mode every 3 seconds for as long as the piece stays on it.
    if (!IsGameOver && _enableInput && Now() - _arriveStageTime > 3) {
        if (_currentStage) _currentStage->ChangeMode();
        _arriveStageTime = Now();
    }
    UpdateScoreLabel();
    if (_isShowTrail && _transTrailRoot && Player && Player->TrailTarget) {
        // Covers a share of the gap each frame: half of it at 60 frames a second (30 / 60). The
        // cap at 1 keeps a slow frame from overshooting; at 0.05 seconds the share would otherwise
        // be 1.5.
        const float k = std::min(30 * engine::Time::deltaTime(), 1.0f);
        const Vec3 at = _transTrailRoot->position();
        _transTrailRoot->setPosition(at + (Player->TrailTarget->position() - at) * k);
    }
    // The sky is the floor's colour, so the floor seems to go on for ever.
    if (_camera && _matPlane) _camera->backgroundColor = _matPlane->color();
}

void GameMgr::OnPointDown() {
    // A press on the interface leaves _hasClicked false, so its hold and release are ignored too.
    if (MyUtils::IsClickOnUI()) return;
    _hasClicked = true;
    if (Player) {
        tw::Kill(Player->transform());  // a spring back still running: the new press squashes
        Player->UseGravity(false);
        Player->ShowArriveParticle(false);
        Player->ShowJumpParticle(true);
    }
    _startTime = Now();
    PlayMusic(SoundDunxia, 0.6f, false);
}

// Undoes a press without jumping: the piece stands up and the stage springs back. Unlike OnPointUp
// it leaves _enableInput set, so the player can press again straight away.
void GameMgr::OnPointCancel() {
    _hasClicked = false;
    if (AudioMusic && AudioMusic->isPlaying()) {
        AudioMusic->setVolume(0);
        AudioMusic->Stop();
    }
    if (Player) {
        tw::Kill(Player->transform());
        Player->StandUp();
    }
    if (StageBase* stage = _currentStage.get()) {
        tw::ScaleYTo(stage->transform(), 1, 0.22f);
        // A shadow rests at a y scale of ScaleSize, not 1, because it is drawn at the stage's
        // size.
        if (stage->TransShadow) tw::ScaleYTo(stage->TransShadow.get(), stage->ScaleSize, 0.22f);
    }
}

void GameMgr::OnPointHolding() {
    const float dt = engine::Time::deltaTime();
    if (Player) Player->DoDunXia();
    StageBase* stage = _currentStage.get();
    if (!stage) return;
    engine::Transform* st = stage->transform();
    Vec3 s = st->localScale();
    // From full height the stage reaches its lower limit of 0.5 after about 1.67 seconds (0.5 /
    // 0.3); holding longer squashes it no further.
    s.y = std::max(s.y - 0.3f * dt, 0.5f);
    st->setLocalScale(s);
    if (engine::Transform* shadow = stage->TransShadow.get()) {
        Vec3 ss = shadow->localScale();
        // For a stage of size 1 the shadow shrinks from 1 to 0.7 in the same 1.67 seconds (0.3 /
        // 0.18), so both stop together.
        ss.y = std::max(ss.y - 0.18f * dt, 0.7f * stage->ScaleSize);
        shadow->setLocalScale(ss);
    }
    if (Player && Player->_transParent) {
        engine::Transform* p = Player->_transParent.get();
        Vec3 at = p->position();
        // Keeps the piece on top of the sinking stage. At full height this gives 0.45 + 0.21 =
        // 0.66, the height DropIn ends at, and at the limit of 0.5 it gives 0.435.
        at.y = s.y * 0.45f + 0.21f;
        p->setPosition(at);
    }
}

// Ends the press and starts the jump, first clearing what the last landing left on screen: the
// score label, the centre effect and the centre marker.
void GameMgr::OnPointUp() {
    if (AudioMusic && AudioMusic->isPlaying()) {
        AudioMusic->setVolume(0);
        AudioMusic->Stop();
    }
    Show(LabelScore.get(), false);
    _isUpdateScoreAnim = false;
    if (Player) {
        Player->ShowArriveAtCenterAnim(false);
        Player->ShowJumpParticle(false);
    }
    ShowCenterPoint(false);
    // Comes before DoJump so that the trail root is placed at the point of take-off.
    DoTrail();
    _jumpInfoPressSec = Now() - _startTime;
    if (Player) _jumpInfoJumpDistance = Player->DoJump(_jumpInfoPressSec);
    if (StageBase* stage = _currentStage.get()) {
        tw::ScaleYTo(stage->transform(), 1, 0.22f);
        if (stage->TransShadow) tw::ScaleYTo(stage->TransShadow.get(), stage->ScaleSize, 0.22f);
    }
    // Closed while the piece is in the air; SpawnNextStage opens it again.
    _enableInput = false;
    _hasClicked = false;
}

// ---------------------------------------------------------------- stages

void GameMgr::SpawnNextStage() {
    // Below 20 points the range passed to the pool is 0 to 27. From 20 points on, a draw under 98
    // widens it to 0 to 33, and the rare rest picks from 28 to 30. The distance of 0 passed below
    // asks for a random one.
    int from = 0, to = 27;
    if (_scoreTotal >= 20) {
        const int r = Draw(0, 100);
        if (r < 98) from = 0, to = 33;
        else from = 28, to = 30;
    }
    SpawnNextStageByRange(from, to, 0, true);
    _enableInput = true;
    _arriveStageTime = Now();
}

// Takes a stage from the pool, chooses its width and distance, and either sets it down or lets it
// fall into place. If the pool returns nothing, NextStage and NextStagePos keep their former
// values.
void GameMgr::SpawnNextStageByRange(int fromIndex, int toIndex, float distanceDefine, bool showDownTween) {
    StageBase* stage = _poolStage.SpawnStage(fromIndex, toIndex);
    if (!stage) return;
    NextStage = stage;
    engine::Transform* st = stage->transform();
    st->setLocalScale({1, 1, 1});

    float a = 1;
    const E_StageType kind = stage->StageType;
    // Only these three kinds vary in width, and only above 20 points. The draw is in tenths, so 7
    // gives a stage 0.7 wide at unchanged height; above 120 points the lower bound goes from 0.6
    // to 0.5.
    if (_scoreTotal > 20 &&
        (kind == E_StageType::CubeNormal || kind == E_StageType::CylinderNormal || kind == E_StageType::Unbrella))
        a = static_cast<float>(Draw(_scoreTotal > 120 ? 5 : 6, 11)) / 10.0f;
    st->setLocalScale({a, 1, a});
    // This kind keeps a transform scale of 1 but counts as 0.6 for its shadow and for the upper
    // limit of the distance.
    stage->ScaleSize = kind == E_StageType::MoFang ? 0.6f : a;

    const StageBase* current = _currentStage.get();
    const float c = current ? current->transform()->localScale().x : 1;
    float distance = distanceDefine;
    // Zero means "draw one". The lower limit is both half widths plus a gap of 0.2, the upper one
    // grows as the stage shrinks: two stages of width 1 give 0.95 to 2.0, and a next stage of 0.6
    // gives 0.8 to 2.15.
    if (distance == 0)
        distance = DrawReal(c * 0.375f + a * 0.375f + 0.2f, (1 - stage->ScaleSize) * 0.375f + 2.0f);
    _jumpInfoDistance = distance;
    const Vec3 from = current ? current->transform()->position() : Vec3(0, 0, 0);
    // Kept apart from the stage's transform, which starts above this point when it drops;
    // MoveCamera and ReLive need the final place.
    NextStagePos = from + _direction * distance;

    const float s = stage->ScaleSize;
    const float f = kind == E_StageType::Cup ? 0.15f : kind == E_StageType::Unbrella ? 0.17f : 0.375f;
    // The shadow lies just above the floor and is shifted along z in proportion to the stage's
    // size: -0.375 for most kinds at size 1, -0.225 at 0.6, but only -0.15 for a Cup at size 1.
    const Vec3 rest = NextStagePos + Vec3(0, 0.01f, -s * f);
    engine::Transform* shadow = _poolShadow ? _poolShadow->GetShadow(kind) : nullptr;
    stage->TransShadow = shadow;
    if (shadow) {
        shadow->setLocalScale({s, s, 1});
        shadow->setPosition(NextStagePos + Vec3(0, 0.01f, 3));
    }

    engine::Handle<GameMgr> self(this);
    engine::Handle<StageBase> hStage(stage);
    const Vec3 target = NextStagePos;
    if (!showDownTween) {
        st->setPosition(target);
        if (shadow) shadow->setLocalPosition(rest);
        if (_isArriveAtCenter) ShowCenterPoint(true);
        return;
    }
    // Falls from 5 above in 0.3 seconds, then bounces to 0.3 and 0.15, 0.6 seconds in all. The
    // tweens drive only the height, and the last callback sets the exact position.
    st->setPosition(target + Vec3(0, 5, 0));
    auto drop = tw::NewSequence();
    drop.Append(tw::LocalMoveYTo(st, 0, 0.3f).SetEase(tw::Ease::InQuad))
        .AppendCallback([self] {
            if (self && self->AudioStageDown && SoundMgr::Sound()) self->AudioStageDown->Play();
        })
        .Append(tw::LocalMoveYTo(st, 0.3f, 0.1f))
        .Append(tw::LocalMoveYTo(st, 0, 0.1f).SetEase(tw::Ease::InQuad))
        .Append(tw::LocalMoveYTo(st, 0.15f, 0.05f))
        .Append(tw::LocalMoveYTo(st, 0, 0.05f).SetEase(tw::Ease::InQuad))
        .OnComplete([self, hStage, target] {
            if (hStage) hStage->transform()->setPosition(target);
            // The marker waits until the stage is at rest, and is shown only if the latest landing
            // was in the centre.
            if (self && self->_isArriveAtCenter) self->ShowCenterPoint(true);
        });
    if (shadow) {
        engine::Handle<engine::Transform> hShadow(shadow);
        auto slide = tw::NewSequence();
        // The steps last as long as those of the drop, so the shadow is back at its resting place
        // each time the stage touches down, at 0.3, 0.5 and 0.6 seconds.
        slide.Append(tw::LocalMoveZTo(shadow, rest.z, 0.3f).SetEase(tw::Ease::InQuad))
            .Append(tw::LocalMoveZTo(shadow, rest.z + 0.1f, 0.1f))
            .Append(tw::LocalMoveZTo(shadow, rest.z, 0.1f).SetEase(tw::Ease::InQuad))
            .Append(tw::LocalMoveZTo(shadow, rest.z + 0.05f, 0.05f))
            .Append(tw::LocalMoveZTo(shadow, rest.z, 0.05f).SetEase(tw::Ease::InQuad))
            .OnComplete([hShadow, rest] {
                if (hShadow) hShadow->setLocalPosition(rest);
            });
    }
}

void GameMgr::ShowCenterPoint(bool show) {
    engine::GameObject* marker = _goArriveCenterTip.get();
    if (!marker) return;
    if (!show || !NextStage) {
        marker->SetActive(false);
        return;
    }
    // The marker becomes a child of the next stage and so moves with it; the local values are set
    // again each time because the parent has changed.
    marker->transform()->SetParent(NextStage->transform(), false);
    marker->transform()->setLocalPosition({0, 0.46f, 0});
    marker->transform()->setLocalEulerAngles({90, 0, 0});
    marker->transform()->setLocalScale(Vec3(0.1f));
    marker->SetActive(true);
}

// ---------------------------------------------------------------- scoring

void GameMgr::AddScore(Vec3 hitPoint) {
    // The distance is taken to _currentStage, so that must already be the stage landed on. Height
    // is left out; only x and z count.
    const Vec3 at = _currentStage ? _currentStage->transform()->position() : Vec3(0, 0, 0);
    const float d = std::hypot(hitPoint.x - at.x, hitPoint.z - at.z);
    if (d < 0.06f) {
        _isArriveAtCenter = true;
        // Centre landings in a row earn 2, 4, 6 and so on up to 1024; a single landing off the
        // centre puts the reward back to 1.
        _lastReward = _lastReward == 1 ? 2 : std::min(_lastReward + 2, 1024);
        if (Player) Player->ShowArriveAtCenterAnim(true);
        if (AudioArriveCenter && SoundMgr::Sound()) AudioArriveCenter->Play();
    } else {
        _isArriveAtCenter = false;
        _lastReward = 1;
    }
    // Spawning a stage overwrites _jumpInfoDistance, so this text matches the landing only if the
    // next stage is spawned after this call.
    if (LabelJumpInfo)
        LabelJumpInfo->setText(LanguageDefine::Format("箱子距离：{0}\n秒数：{1}\n跳跃距离：{2}",
                                                      {std::to_string(_jumpInfoDistance), std::to_string(_jumpInfoPressSec),
                                                       std::to_string(_jumpInfoJumpDistance)}));
    _scoreTotal = engine::SaturatingAdd(_scoreTotal, _lastReward);
    if (LabelTotalScore) LabelTotalScore->setText(std::to_string(_scoreTotal));
    StartScoreLabel(_lastReward);
    engine::trace::Event("hop_landing", {{"score", _scoreTotal}, {"reward", _lastReward}, {"centre", _isArriveAtCenter}});
}

// Adds a bonus outside the landing score: _lastReward and _isArriveAtCenter are untouched, so a
// run of centre landings goes on.
void GameMgr::AddScore(int score) {
    _scoreTotal = engine::SaturatingAdd(_scoreTotal, score);
    if (LabelTotalScore) LabelTotalScore->setText(std::to_string(_scoreTotal));
    StartScoreLabel(score);
    engine::trace::Event("hop_bonus", {{"score", _scoreTotal}, {"bonus", score}});
}

void GameMgr::StartScoreLabel(int n) {
    _isUpdateScoreAnim = true;
    _scoreAnimStartTime = Now();
    if (LabelScore) {
        LabelScore->setText(fmt::format("+{}", n));
        Show(LabelScore.get(), true);
    }
    // Places and colours the label at once, so it does not appear for a frame where the previous
    // animation ended.
    UpdateScoreLabel();
}

void GameMgr::UpdateScoreLabel() {
    if (!_isUpdateScoreAnim || !LabelScore) return;
    const float t = Now() - _scoreAnimStartTime;
    // The flag is cleared but the rest still runs once with k at 1, so the label ends exactly on
    // its final offset and colour.
    if (t > 1) _isUpdateScoreAnim = false;
    const float k = std::min(t, 1.0f);
    if (_camera && Player && Player->_transParent) {
        // Worked out anew each frame, so the label follows the piece while it rises; after half a
        // second it is 100 above it.
        const Vec3 p = _camera->WorldToScreenPoint(Player->_transParent->position());
        LabelScore->rectTransform()->setAnchoredPosition({p.x, p.y + 200 * k});
    }
    const Color a = _colorScoreFrom, b = _colorScoreEnd;
    LabelScore->setColor(Color(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k));
}

// ---------------------------------------------------------------- direction, camera, streak

void GameMgr::RandomDirection() {
    // Draws up to 50 choose z, higher ones x. This affects only stages spawned afterwards, since
    // SpawnNextStageByRange reads _direction when it fixes NextStagePos.
    const int r = Draw(0, 100);
    _direction = r <= 50 ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
}

// Glides the camera to the next stage in one second, so NextStagePos must be set before the call.
// The floor jumps at once to lie under the piece, at height 0.
void GameMgr::MoveCamera() {
    if (TransCamera)
        tw::MoveTo(TransCamera.get(), NextStagePos + (IsXDirection() ? _cameraRelativePositionX : _cameraRelativePositionZ), 1);
    if (_transPlane && Player) {
        const Vec3 p = Player->transform()->position();
        _transPlane->setPosition({p.x, 0, p.z});
    }
}

// Plays the streak behind a jump. The root is active from the start but the trail shows only after
// 0.036 seconds, when _isShowTrail also lets Update pull the root after the piece. Four scale
// steps of 0.09 seconds follow each other up to 0.396, while two turns of -60 degrees run
// alongside until 0.36.
void GameMgr::DoTrail() {
    engine::Transform* root = _transTrailRoot.get();
    engine::Transform* trail = _transTrail.get();
    if (!root || !trail || !Player) return;
    root->setPosition(Player->transform()->position());
    root->setLocalEulerAngles(IsXDirection() ? Vec3(0, 0, 90) : Vec3(0, 270, 90));
    trail->setLocalScale({1, 1, 1});
    root->gameObject()->SetActive(true);
    trail->gameObject()->SetActive(false);
    engine::Handle<GameMgr> self(this);
    engine::Handle<engine::Transform> hTrail(trail), hRoot(root);
    auto seq = tw::NewSequence();
    seq.InsertCallback(0.036f, [self, hTrail] {
           if (self) self->_isShowTrail = true;
           if (hTrail) hTrail->gameObject()->SetActive(true);
       })
        .Insert(0.036f, tw::ScaleTo(trail, Vec3(5, 2, 1), 0.09f))
        .Insert(0.126f, tw::ScaleTo(trail, Vec3(2, 1.2f, 1), 0.09f).SetEase(tw::Ease::InQuad))
        .Insert(0.216f, tw::ScaleTo(trail, Vec3(3, 1.7f, 1), 0.09f).SetEase(tw::Ease::OutQuad))
        .Insert(0.306f, tw::ScaleTo(trail, 0.7f, 0.09f).SetEase(tw::Ease::InQuad))
        .Insert(0.036f, tw::LocalRotateTo(root, {0, 0, -60}, 0.18f, tw::RotateMode::LocalAxisAdd).SetEase(tw::Ease::Linear))
        .Insert(0.216f, tw::LocalRotateTo(root, {0, 0, -60}, 0.144f, tw::RotateMode::LocalAxisAdd).SetEase(tw::Ease::OutQuad))
        .OnComplete([self, hTrail, hRoot] {
            if (hTrail) hTrail->gameObject()->SetActive(false);
            if (hRoot) hRoot->gameObject()->SetActive(false);
            if (self) self->_isShowTrail = false;
        });
}

void GameMgr::ShowPianoParticle() {
    if (Player) Player->ShowPianoParticle(true);
}

engine::Routine GameMgr::ChangeEnvColor() {
    for (;;) {
        co_await engine::WaitSeconds(static_cast<float>(Draw(100, 150)));
        int next = _currentEveColor;
        // Repeats the draw until the colour differs from the present one. The limit of 64 stops an
        // injected function that returns the same number from looping for ever; the next index is
        // then taken, with 3 going round to 0.
        for (int tries = 0; next == _currentEveColor && tries < 64; ++tries) next = Draw(0, 4);
        if (next == _currentEveColor) next = (_currentEveColor + 1) % 4;
        _currentEveColor = std::clamp(next, 0, 3);
        if (_matPlane) tw::ColorTo(_matPlane.get(), _envColor[static_cast<size_t>(_currentEveColor)], 2, this);
    }
}

// ---------------------------------------------------------------- sound

void GameMgr::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop) {
    if (!SoundMgr::Sound() || !AudioMusic) return;
    if (AudioMusic->isPlaying()) AudioMusic->Stop();
    AudioMusic->setClip(clip);
    AudioMusic->setLoop(loop);
    AudioMusic->setVolume(volume);
    AudioMusic->Play();
}

// ---------------------------------------------------------------- end, revive, restart, home

void GameMgr::OnGameOver(float waitTime) {
    if (IsGameOver) return;  // the landing test and the ground contact may both report the miss
    IsGameOver = true;
    PlayMusic(SoundEnd, 1, false);
    // The routine is kept so that a revive or restart during the wait can stop it; otherwise the
    // panel would open over the new play.
    if (gameOverRoutine_) StopCoroutine(gameOverRoutine_);
    gameOverRoutine_ = StartCoroutine(GameOverAfter(waitTime));
}

engine::Routine GameMgr::GameOverAfter(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    // Forgotten before the panel opens, so that ReLive and ReStartGame do not try to stop a
    // routine that has run its course.
    gameOverRoutine_ = {};
    DoGameOver();
}

void GameMgr::DoGameOver() {
    if (_uiPlayAgainUI) _uiPlayAgainUI->SetScore(_scoreTotal);
    Show(GoUIPlayAgain.get(), true);
    Show(LabelTotalScore.get(), false);
    engine::trace::Event("hop_game_over", {{"score", _scoreTotal}, {"chain", _lastReward},
                                           {"best", _uiPlayAgainUI ? _uiPlayAgainUI->_highScore : 0}});
}

// Carries on after a miss with the score, the reward, the stages and the direction kept, where
// InitGame would reset them. All tweens are killed first, as doing it later would also end the new
// DropIn.
void GameMgr::ReLive() {
    tw::KillAll();
    if (gameOverRoutine_) StopCoroutine(gameOverRoutine_);
    gameOverRoutine_ = {};
    BindSoundToggle();
    PlayMusic(SoundStart, 1, false);
    IsGameOver = _enableInput = _hasClicked = false;
    _arriveStageTime = Now();
    if (Player) Player->Init();
    ShowCenterPoint(false);
    Show(_transTrailRoot.get(), false);
    Show(GoUIPlayAgain.get(), false);
    if (_poolShadow) _poolShadow->Init();
    if (_uiPlayAgainUI) _uiPlayAgainUI->Init();
    _isShowTrail = false;
    Show(LabelTotalScore.get(), true);
    Show(LabelScore.get(), false);
    _isUpdateScoreAnim = false;
    _isArriveAtCenter = false;
    // Killing the tweens may have left the stage the piece stood on half squashed or a stage
    // still in its drop: put them where they rest.
    if (StageBase* s = _currentStage.get()) {
        // Only the height goes back to 1; x and z hold the width drawn for this stage.
        s->transform()->setLocalScale({s->transform()->localScale().x, 1, s->transform()->localScale().z});
        if (s->TransShadow) s->TransShadow->setLocalScale({s->ScaleSize, s->ScaleSize, 1});
    }
    if (StageBase* n = NextStage.get()) n->transform()->setPosition(NextStagePos);
    DropIn();
    if (LabelJumpInfo) LabelJumpInfo->setText("");
    engine::trace::Event("hop_revive", {{"score", _scoreTotal}, {"chain", _lastReward}});
}

void GameMgr::ReStartGame() {
    _poolStage.ClearData();
    // Must come before InitGame, whose DropIn is itself a tween and would be killed with the rest,
    // leaving the input closed.
    tw::KillAll();
    if (gameOverRoutine_) StopCoroutine(gameOverRoutine_);
    gameOverRoutine_ = {};
    InitGame();
}

void GameMgr::OnBtnBackHomeClick() {
    // Closed first so that no jump starts while the hall is still loading.
    _enableInput = false;
    if (SceneMgr* scenes = SceneMgr::Instance()) scenes->LoadSceneAsync(E_SceneType::Hall, true);
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowBanner();
}

}  // namespace MiniGamesJump
