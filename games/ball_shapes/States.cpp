/*
 * Runs the game's turn as components that switch one another on and off. InitState fills the pools
 * and the first rows, then hands over to the aim hint; from there play circles from aiming and
 * firing, through waiting for the balls, to moving the rows, until CheckGameOver breaks the
 * circle. GoTo makes those steps, while leaving GameOverState enables InputState again from its
 * own Exit. The states share GameMgrBall for the ball counts, the score and the managers, and test
 * it for null wherever they fetch it.
 */
#include "games/ball_shapes/States.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/ball_shapes/Ball.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/PoolMgr.h"
#include "games/ball_shapes/SpwanManager.h"
#include "games/ball_shapes/UIManager.h"
#include "sdk/SDKConroller.h"

namespace MiniGamesBall {

// ---------------------------------------------------------------- BaseState
void BaseState::OnDisable() { Exit(); }

// Exit overrides ask this before they touch other objects, because OnDisable can also come from a
// teardown and not only from a transition.
bool BaseState::Live() const {
    return !engine::World::Get().clearing() && !gameObject()->IsDestroying() && gameObject()->activeInHierarchy();
}

void BaseState::GoTo(BaseState* next) {
    // Disabling first lets this state's Exit undo its effects before the next Enter runs;
    // BallMoveState, for one, puts the time scale back there. A null `next` leaves no state
    // enabled.
    setEnabled(false);
    if (next) next->setEnabled(true);
}

// ---------------------------------------------------------------- InitState
void InitState::Awake() { guideState = GetComponent<GuideState>(); }

void InitState::Start() { StartCoroutine(Run()); }

// A coroutine, so that loading and filling the pools is spread over frames. The rows come after
// the loop because their shapes need the pools.
engine::Routine InitState::Run() {
    struct Step {
        const char* name;
        const char* path;
        int count, capacity;
    };
    // The name is the key a pool is asked by later, as Volley does with "Ball", so it must match
    // those calls; the path is only used for loading.
    static constexpr Step kSteps[] = {{"Circular", "Ball/Circular", 10, 20},
                                      {"Cross", "Ball/Cross", 10, 15},
                                      {"Square", "Ball/Square", 10, 20},
                                      {"Triangle", "Ball/Triangle", 10, 20},
                                      {"Ball", "Ball/Ball", 30, 100}};
    for (const Step& s : kSteps) {
        // Looked up again on each pass while either handle is empty, so a manager that appears
        // some frames later is still picked up. A step that finds no pool manager or no asset
        // creates no pool and is not repeated.
        if (!objectPoolManager || !spwanManager)
            if (GameMgrBall* gm = GameMgrBall::Instance()) {
                objectPoolManager = gm->ObjectPoolManager;
                spwanManager = gm->SpwanManager;
            }
        if (PoolMgr* pool = objectPoolManager.get()) {
            if (engine::AssetPtr asset = engine::Resources::Load(s.path, engine::AssetType::Template))
                pool->CreatePool(s.name, s.count, s.capacity, asset->templatePath, pool->transform());
        }
        co_await engine::NextFrame();
    }
    if (SpwanManager* rows = spwanManager.get()) {
        // The step count is reset before InitSpwan and the first move, so both start from zero.
        rows->moveCount = 0;
        rows->InitSpwan();
        rows->MoveNext(nullptr, true);
    }
    GoTo(guideState.get());
}

// ---------------------------------------------------------------- GuideState
void GuideState::Awake() {
    if (!guide) guide = engine::GameObject::Find("Guide");
    inputState = GetComponent<InputState>();
}

void GuideState::Enter() {
    if (engine::GameObject* g = guide.get()) {
        g->transform()->setPosition({0, 0, 0});
        g->SetActive(true);
    }
}

void GuideState::Exit() {
    setEnabled(false);
    // The hint is hidden only on a real transition; during a teardown the object is left alone.
    if (guide && Live()) guide->SetActive(false);
}

void GuideState::Update() {
    // The press that ends the hint may still be down when InputState takes over; PressPlays
    // decides there whether it counts.
    if (engine::Input::anyKey() || engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0)
        GoTo(inputState.get());
}

// ---------------------------------------------------------------- InputState
void InputState::Awake() { ballMoveState = GetComponent<BallMoveState>(); }

// Runs from Start and again from Update for as long as both the line and the launch position are
// missing, so `launch` may be filled in late.
void InputState::FindParts() {
    if (GameMgrBall* gm = GameMgrBall::Instance()) objectPoolManager = gm->ObjectPoolManager;
    if (!ballMoveState) ballMoveState = GetComponent<BallMoveState>();
    if (engine::GameObject* l = launch.get()) {
        if (engine::Transform* line = l->transform()->Find("line")) _goLine = line->gameObject();
        _transLaunchPos = l->transform()->Find("LaunchPos");
    }
}

void InputState::Start() { FindParts(); }

void InputState::Enter() {
    // Clears the latch set by Fire; without this the second turn would neither aim nor shoot.
    isOnShoot = false;
    if (GameMgrBall* gm = GameMgrBall::Instance()) gm->InitCreateBalls();
}

void InputState::Aim(const engine::Vec3& worldPoint) {
    engine::GameObject* l = launch.get();
    // A point that is no number (a pointer beyond the float range) has no angle: the aim stays.
    if (!l || !std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y)) return;
    if (_goLine) _goLine->SetActive(true);
    // `dir` is kept after the call: Volley hands its x and y to each ball. Dropping z keeps the
    // depth of the world point out of the length and the angle.
    dir = worldPoint - l->transform()->position();
    dir.z = 0;
    const float len = glm::length(dir);
    float angle = 0;
    // The angle from straight up, 0 to 180 degrees. The clamp keeps a rounding error from pushing
    // acos out of its domain, and a zero length skips the division.
    if (len > 0) angle = std::acos(std::clamp(dir.y / len, -1.0f, 1.0f)) * engine::kRad2Deg;
    // An upward aim is flattened to horizontal, but only after the angle was taken from the true
    // direction.
    if (dir.y > 0) dir.y = 0;
    // The x sign picks the side, and both sides meet at 180, straight down. With the default
    // limits, dir (1, -1) gives 135 and so 225, (-1, -1) gives 135, and (1, 1) gives 45, so 315,
    // held at 260.
    const float z = std::clamp(dir.x > 0 ? 360 - angle : angle, ClampAngleA, ClampAngleB);
    l->transform()->setEulerAngles({0, 0, z});
}

void InputState::Fire() {
    if (isOnShoot) return;
    if (_goLine) _goLine->SetActive(false);
    // Set before the coroutine starts: it blocks a second volley and stops Update from aiming, so
    // the balls of one volley share one direction.
    isOnShoot = true;
    if (GameMgrBall* gm = GameMgrBall::Instance())
        engine::trace::Event("quib_volley", {{"balls", gm->needCreateBalls}, {"score", gm->Sources()}});
    StartCoroutine(Volley());
}

void InputState::Update() {
    if (!_goLine && !_transLaunchPos) FindParts();
    if (isOnShoot) return;
    // A press the app's pause took back fires nothing, and its aim goes.
    if (engine::Input::GetPointerCanceled(0)) {
        if (_goLine) _goLine->SetActive(false);
        return;
    }
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm || !gm->PressPlays()) return;
    if (engine::Input::GetMouseButton(0)) {
        if (engine::render::Camera* cam = engine::render::Camera::main())
            Aim(cam->ScreenToWorldPoint(engine::Input::mousePosition()));
    }
    if (engine::Input::GetMouseButtonUp(0)) Fire();
}

// Throws one ball per pass and counts down needCreateBalls. The wait also follows the last ball:
// three balls leave at about 0, 0.25 and 0.5 s, and BallMoveState takes over at about 0.75 s.
engine::Routine InputState::Volley() {
    for (;;) {
        GameMgrBall* gm = GameMgrBall::Instance();
        if (!gm) co_return;
        if (gm->needCreateBalls <= 0) {
            GoTo(ballMoveState.get());
            co_return;
        }
        // Counted down before the pool is asked, so a pool that yields nothing still brings the
        // loop to its end.
        gm->SetCreateBalls(gm->needCreateBalls - 1);
        PoolMgr* pool = objectPoolManager ? objectPoolManager.get() : gm->ObjectPoolManager.get();
        if (engine::GameObject* go = pool ? pool->Get("Ball") : nullptr) {
            const engine::Vec3 at = _transLaunchPos ? _transLaunchPos->position()
                                    : launch             ? launch->transform()->position()
                                                         : engine::Vec3(0, 0, 0);
            if (Ball* b = go->GetComponent<Ball>()) b->SetDir(at, {dir.x, dir.y});
            gm->AddUsingBall(go);
        }
        co_await engine::WaitSeconds(kVolleyInterval);
    }
}

// ---------------------------------------------------------------- BallMoveState
void BallMoveState::Awake() { createShapeState = GetComponent<CreateShapeState>(); }

void BallMoveState::Enter() {
    engine::Time::setTimeScale(kPhaseScale);
    TimerElapse = 0;
    HasShowSpeedBtn = false;
}

void BallMoveState::Exit() {
    setEnabled(false);
    // The time scale is global, so it is restored before the Live test, even in a teardown.
    engine::Time::setTimeScale(1);
    if (!Live()) return;
    if (GameMgrBall* gm = GameMgrBall::Instance()) gm->ShowSpeedUp(false);
}

void BallMoveState::Update() {
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm) return;
    // Tested before the timer, so the turn moves on as soon as the balls are back, whether or not
    // the speed-up has come.
    if (gm->IsReleaseAllBall()) {
        GoTo(createShapeState.get());
        return;
    }
    if (HasShowSpeedBtn) return;
    TimerElapse += engine::Time::deltaTime();
    if (TimerElapse > kSpeedUpAfter) {
        gm->OnBtnSpeedUpClick();
        // Latches the speed-up to once per visit; Enter clears it together with the timer.
        HasShowSpeedBtn = true;
    }
}

// ---------------------------------------------------------------- CreateShapeState
void CreateShapeState::Awake() {
    inputState = GetComponent<InputState>();
    gameOverState = GetComponent<GameOverState>();
}

void CreateShapeState::Enter() {
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm || !gm->SpwanManager) return;
    // The game-over test waits in the callback because it must see the rows after their move. The
    // callback holds `this`, so the component has to outlive the move.
    gm->SpwanManager->MoveNext([this] { CheckGameOver(); }, false);
}

void CreateShapeState::CheckGameOver() {
    GameMgrBall* gm = GameMgrBall::Instance();
    if (gm && gm->CheckGameOver())
        GoTo(gameOverState.get());
    else
        GoTo(inputState.get());
}

// ---------------------------------------------------------------- GameOverState
void GameOverState::Awake() { inputState = GetComponent<InputState>(); }

void GameOverState::Enter() {
    SDKConroller::Instance()->ShowPopupAdOrVideo(false, nullptr, nullptr);
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm) return;
    UIManager* ui = gm->UIBallMgr.get();
    if (ui) {
        ui->DisplayHUD(false);
        ui->DisplayGameOver(true);
    }
    int32_t best = Utils::GetBestScore();
    // Stored only when beaten, then read back so that the panel shows what the preferences now
    // hold. With 100 stored, a score of 120 shows 120 as best and a score of 80 shows 100.
    if (best < gm->Sources()) {
        Utils::SetBestScore(gm->Sources());
        best = Utils::GetBestScore();
    }
    if (ui) ui->SetGameOverScore(gm->Sources(), best);
    engine::trace::Event("quib_game_over", {{"score", gm->Sources()}, {"best", best}});
}

void GameOverState::Exit() {
    setEnabled(false);
    // The next round starts here: whoever disables this state brings InputState back, with no
    // GoTo. The Live test keeps a teardown from enabling it.
    if (inputState && Live()) inputState->setEnabled(true);
}

}  // namespace MiniGamesBall
