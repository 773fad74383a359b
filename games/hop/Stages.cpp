/*
 * Supplies the hop game with stages and their shadows from two pools, and runs the one-time act of
 * the special stages. JumpPoolStage::SpawnStage picks a template, takes an idle copy or makes a
 * new one, and sends the oldest stage back through Leave once too many are in the scene. Leave
 * also hands the stage's shadow back to JumpPoolShadow. Both pools need Init before use, and both
 * hold handles, so entries whose object has gone are skipped when taken out.
 */
#include "games/hop/Stages.h"

#include <algorithm>

#include "core/helpers/DebugUtil.h"
#include "core/kit/EnumNames.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "games/hop/GameMgr.h"

namespace MiniGamesJump {

namespace tw = engine::tween;
using engine::Vec3;

namespace {
constexpr auto kStageNames = Kit::NameTable<E_StageType>({
    {E_StageType::CubeNormal, "CubeNormal"},
    {E_StageType::CylinderNormal, "CylinderNormal"},
    {E_StageType::CubeSpecial, "CubeSpecial"},
    {E_StageType::CylinderSpecial, "CylinderSpecial"},
    {E_StageType::Piano, "Piano"},
    {E_StageType::Robot, "Robot"},
    {E_StageType::MoFang, "MoFang"},
    {E_StageType::Unbrella, "Unbrella"},
    {E_StageType::Chair, "Chair"},
    {E_StageType::Cup, "Cup"},
});
}  // namespace

const char* StageTypeName(E_StageType type) { return kStageNames.NameOr(type, "?"); }

// ---------------------------------------------------------------- special stages

void SpecialStage::Awake() {
    if (engine::Transform* t = transform()->Find(MiddleName())) _transMiddle = t;
    else DebugUtil::Error(std::string("stage without its middle part ") + MiddleName());
}

// Acts and pays the bonus once until Reset clears the flag. The bonus is added even if the middle
// part was not found; just the movement is left out then.
void SpecialStage::ChangeMode() {
    if (_hasPlayChangeMode) return;
    _hasPlayChangeMode = true;
    if (_transMiddle) Act();
    if (GameMgr* gm = GameMgr::Instance()) gm->AddScore(Bonus());
}

void SpecialStage::Reset() {
    _hasPlayChangeMode = false;
    if (_transMiddle) ResetMiddle();
}

void StageMofang::ResetMiddle() {
    // A turn still running would go on changing the angle after the reset, so it is killed first.
    tw::Kill(_transMiddle.get());
    _transMiddle->setLocalEulerAngles({0, -90, 0});
}

void StageMofang::Act() { tw::LocalRotateTo(_transMiddle.get(), {0, 0, 0}, 0.4f); }

void StagePiano::ResetMiddle() {
    turning_ = false;
    _transMiddle->setRotation(engine::Quat(1, 0, 0, 0));
}

void StagePiano::Act() {
    if (GameMgr* gm = GameMgr::Instance()) gm->ShowPianoParticle();
    turning_ = true;
}

void StagePiano::Update() {
    // Scaling by the frame time keeps the turning speed the same at any frame rate.
    if (turning_ && _transMiddle) _transMiddle->RotateAxis({0, 1, 0}, 17 * engine::Time::deltaTime());
}

void StageRobot::ResetMiddle() {
    // The loop is paused, not killed, because Act restarts the same sequence on the next use.
    // Pausing comes before the scale is set, or the loop would overwrite it.
    if (loop_) loop_.Pause();
    _transMiddle->setLocalScale({1, 1, 1});
}

void StageRobot::Act() {
    // The middle part is put back to its rest scale first, so that the sequence starts from 1 both
    // when it is built and when it is restarted.
    _transMiddle->setLocalScale({1, 1, 1});
    if (loop_) {
        loop_.Restart();
        return;
    }
    engine::Transform* m = _transMiddle.get();
    loop_ = tw::NewSequence();
    loop_.Append(tw::ScaleYTo(m, 1.3f, 0.4f).SetEase(tw::Ease::Linear))
        .Join(tw::ScaleZTo(m, 1.6f, 0.4f).SetEase(tw::Ease::Linear))
        .Append(tw::ScaleYTo(m, 1, 0.4f).SetEase(tw::Ease::Linear))
        .Join(tw::ScaleZTo(m, 1, 0.4f).SetEase(tw::Ease::Linear));
    // Without SetAutoKill(false) the sequence might not be there to restart. One round lasts 0.8
    // seconds: 0.4 out to 1.3 by 1.6, and 0.4 back.
    loop_.SetLoops(-1).SetAutoKill(false).SetLink(this);
}

// ---------------------------------------------------------------- shadow pool

E_StageType JumpPoolShadow::ChangeType(E_StageType stageType) {
    switch (stageType) {
        case E_StageType::CubeNormal:
        case E_StageType::CubeSpecial:
        case E_StageType::Piano:
        case E_StageType::Robot:
        case E_StageType::MoFang: return E_StageType::CubeNormal;
        case E_StageType::CylinderNormal:
        case E_StageType::CylinderSpecial: return E_StageType::CylinderNormal;
        default: return stageType;
    }
}

void JumpPoolShadow::Init() {
    if (_hasInit) return;
    _hasInit = true;
    PreCreateShadow("Jump/Shadow/ShadowCube", E_StageType::CubeNormal);
    PreCreateShadow("Jump/Shadow/ShadowCylinder", E_StageType::CylinderNormal);
    PreCreateShadow("Jump/Shadow/ShadowUmbrella", E_StageType::Unbrella);
    PreCreateShadow("Jump/Shadow/ShadowChair", E_StageType::Chair);
    PreCreateShadow("Jump/Shadow/ShadowCup", E_StageType::Cup);
}

void JumpPoolShadow::PreCreateShadow(const std::string& templatePath, E_StageType stageType) {
    auto& queue = _dicShadowPool[stageType];
    for (int i = 0; i < numreCreateShadow; ++i) {
        engine::GameObject* copy = engine::World::Get().Instantiate(templatePath);
        // A template that cannot be instantiated leaves the queue short or empty, which GetShadow
        // reports later when it runs out.
        if (!copy) return;
        copy->transform()->SetParent(transform(), false);
        copy->SetActive(false);
        queue.push_back(copy->transform());
    }
}

// The shadow leaves the queue and belongs to the caller until ReturnShadow. The pool does not
// grow: with no live entry left, this logs an error and returns null, so the caller must be ready
// for that.
engine::Transform* JumpPoolShadow::GetShadow(E_StageType stageType) {
    const E_StageType kind = ChangeType(stageType);
    auto it = _dicShadowPool.find(kind);
    while (it != _dicShadowPool.end() && !it->second.empty()) {
        engine::Handle<engine::Transform> t = it->second.front();
        it->second.pop_front();
        if (!t) continue;
        t->gameObject()->SetActive(true);
        return t.get();
    }
    DebugUtil::Error(std::string("no shadow items,stageType = ") + StageTypeName(kind));
    return nullptr;
}

// The type has to be the one the shadow was borrowed for, since it selects the queue. Tweens are
// killed before the scale is reset, as a running one would change it again.
void JumpPoolShadow::ReturnShadow(E_StageType stageType, engine::Transform* transShadow) {
    if (!transShadow) return;
    auto& queue = _dicShadowPool[ChangeType(stageType)];
    tw::Kill(transShadow);
    transShadow->setLocalScale({1, 1, 1});
    transShadow->gameObject()->SetActive(false);
    queue.push_back(transShadow);
}

size_t JumpPoolShadow::IdleCount(E_StageType stageType) const {
    auto it = _dicShadowPool.find(ChangeType(stageType));
    // The size may include handles whose object has gone, as GetShadow drops those when it reaches
    // them.
    return it == _dicShadowPool.end() ? 0 : it->second.size();
}

// ---------------------------------------------------------------- stage pool

std::string JumpPoolStage::TemplatePath(int k) { return "Jump/Stage/Stage_" + std::to_string(k + 1); }

// Makes one idle copy per template ahead of play. If one fails, its queue stays empty and
// SpawnStage tries again when that template is drawn.
void JumpPoolStage::Init() {
    if (_hasInit) return;
    _hasInit = true;
    if (engine::GameObject* go = engine::GameObject::Find("StageShadowRoot")) _poolShadow = go->GetComponent<JumpPoolShadow>();
    _currentStageIndex = -1;
    if (engine::GameObject* go = engine::GameObject::Find("StageRoot")) _transStagesRoot = go->transform();
    for (int k = 0; k < STAGE_CNT; ++k) {
        _dicStageUnUsed[k].clear();
        if (StageBase* s = InstOneStage(k)) {
            s->gameObject()->SetActive(false);
            _dicStageUnUsed[k].push_back(s);
        }
    }
}

// Template index 0 is "Stage_1". A copy without a StageBase is destroyed at once, so it does not
// stay behind in the scene.
StageBase* JumpPoolStage::InstOneStage(int stageIndex) {
    engine::GameObject* go = engine::World::Get().Instantiate(TemplatePath(stageIndex));
    if (!go) return nullptr;
    StageBase* stage = go->GetComponent<StageBase>();
    if (!stage) {
        DebugUtil::Error("stage template without its stage: " + TemplatePath(stageIndex));
        engine::World::Get().DestroyImmediate(go);
        return nullptr;
    }
    stage->SetIndex(stageIndex);
    if (_transStagesRoot) go->transform()->SetParent(_transStagesRoot.get(), false);
    return stage;
}

// The range is half open and is cut to the existing templates: (-2, 3) becomes [0, 3), which draws
// 0, 1 or 2. An empty range logs an error and returns null.
StageBase* JumpPoolStage::SpawnStage(int fromIndex, int endIndex) {
    const int lo = std::max(0, fromIndex);
    const int hi = std::min(endIndex, STAGE_CNT);
    if (hi <= lo) {
        DebugUtil::Error("stage range without a template: [" + std::to_string(fromIndex) + ", " + std::to_string(endIndex) + ")");
        return nullptr;
    }
    auto draw = [&](int a, int b) { return randomRange ? randomRange(a, b) : engine::Random::Range(a, b); };
    int k = draw(lo, hi);
    // A range that holds nothing but the last template cannot avoid repeating it; otherwise a
    // source that keeps answering the last one is given up on after a while rather than waited on.
    if (hi - lo > 1) {
        for (int tries = 0; k == _currentStageIndex && tries < 64; ++tries) k = draw(lo, hi);
        // Steps to the neighbour and wraps at the end: in [0, 3), a stubborn 1 becomes 2 and a
        // stubborn 2 becomes 0.
        if (k == _currentStageIndex) k = k + 1 < hi ? k + 1 : lo;
    }
    // randomRange can be supplied from outside and may answer beyond the range, while k is used as
    // an index just below.
    k = std::clamp(k, lo, hi - 1);
    _currentStageIndex = k;

    StageBase* stage = nullptr;
    auto& idle = _dicStageUnUsed[k];
    while (!idle.empty() && !stage) {
        stage = idle.front().get();
        idle.pop_front();
    }
    // The idle copy may still be standing in the scene, so a further one is made; it joins the
    // same queue when it leaves.
    if (!stage) stage = InstOneStage(k);
    if (!stage) return nullptr;
    stage->gameObject()->SetActive(true);

    _queueStageInScene.push_back(stage);
    if (_queueStageInScene.size() > kMaxInScene) {
        engine::Handle<StageBase> oldest = _queueStageInScene.front();
        _queueStageInScene.pop_front();
        if (oldest) Leave(oldest.get());
    }
    // A reused stage may still be scaled or have its act spent, so both are cleared before it is
    // handed out.
    stage->transform()->setLocalScale({1, 1, 1});
    stage->Reset();
    return stage;
}

void JumpPoolStage::Leave(StageBase* stage) {
    tw::Kill(stage->transform());
    stage->gameObject()->SetActive(false);
    _dicStageUnUsed[stage->Index()].push_back(stage);
    if (_poolShadow && stage->TransShadow) _poolShadow->ReturnShadow(stage->StageType, stage->TransShadow.get());
    // The handle is emptied so that the stage cannot give the same shadow back twice, or keep hold
    // of it after another stage has borrowed it.
    stage->TransShadow.reset();
}

// Sends the stages in the scene back to their idle queues. _currentStageIndex is kept, so the next
// SpawnStage still tries to avoid the last template.
void JumpPoolStage::ClearData() {
    while (!_queueStageInScene.empty()) {
        engine::Handle<StageBase> s = _queueStageInScene.front();
        _queueStageInScene.pop_front();
        if (s) Leave(s.get());
    }
}

}  // namespace MiniGamesJump
