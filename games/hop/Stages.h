#pragma once
// The stages the piece hops between, the pool that keeps them (no stage is made or destroyed in
// play, at most eight are in the scene) and the pool of their ground shadows. Three special kinds
// animate and pay a bonus once per appearance when the piece has stood on them long enough.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace MiniGamesJump {

enum class E_StageType { CubeNormal = 0, CylinderNormal, CubeSpecial, CylinderSpecial, Piano, Robot, MoFang, Unbrella, Chair, Cup };

const char* StageTypeName(E_StageType type);

class StageBase : public engine::Component {
public:
    E_StageType StageType = E_StageType::CubeNormal;
    engine::Handle<engine::Transform> TransShadow;  // the shadow it uses while in the scene
    float ScaleSize = 1;                             // the size the controller gave it
    bool _hasPlayChangeMode = false;

    int32_t Index() const { return index_; }
    void SetIndex(int32_t k) { index_ = k; }

    virtual void Reset() {}
    virtual void ChangeMode() {}

private:
    int32_t index_ = 0;
};

// A special stage: a middle part found by name that moves once per reset, with a bonus.
class SpecialStage : public StageBase {
public:
    engine::Handle<engine::Transform> _transMiddle;
    void Awake() override;
    void ChangeMode() override;
    void Reset() override;

protected:
    virtual const char* MiddleName() const = 0;
    virtual int Bonus() const = 0;
    virtual void ResetMiddle() = 0;
    virtual void Act() = 0;
};

class StageMofang : public SpecialStage {
public:
    StageMofang() { StageType = E_StageType::MoFang; }

protected:
    const char* MiddleName() const override { return "Box_028_up"; }
    int Bonus() const override { return 20; }
    void ResetMiddle() override;
    void Act() override;
};

class StagePiano : public SpecialStage {
public:
    StagePiano() { StageType = E_StageType::Piano; }
    void Update() override;
    void OnDisable() override { Reset(); }

protected:
    const char* MiddleName() const override { return "Box_030_up"; }
    int Bonus() const override { return 30; }
    void ResetMiddle() override;
    void Act() override;

private:
    bool turning_ = false;
};

class StageRobot : public SpecialStage {
public:
    StageRobot() { StageType = E_StageType::Robot; }
    void OnDisable() override { Reset(); }

protected:
    const char* MiddleName() const override { return "Box_029_up"; }
    int Bonus() const override { return 10; }
    void ResetMiddle() override;
    void Act() override;

private:
    engine::tween::Sequence loop_;
};

// Ten ready-made shadows of each of the five shadow shapes, as children of "StageShadowRoot".
class JumpPoolShadow : public engine::Component {
public:
    static constexpr int numreCreateShadow = 10;

    void Init();
    bool hasInit() const { return _hasInit; }
    // One idle shadow for that stage kind, shown; none (and an error in the log) when none is left.
    engine::Transform* GetShadow(E_StageType stageType);
    void ReturnShadow(E_StageType stageType, engine::Transform* transShadow);
    static E_StageType ChangeType(E_StageType stageType);
    // Ten copies of a model shadow template, idle under the pool.
    void PreCreateShadow(const std::string& templatePath, E_StageType stageType);
    size_t IdleCount(E_StageType stageType) const;

    void OnDestroy() override { _dicShadowPool.clear(); }

private:
    std::map<E_StageType, std::deque<engine::Handle<engine::Transform>>> _dicShadowPool;
    bool _hasInit = false;
};

// One queue of idle stages per template and the queue of those in the scene (oldest first).
class JumpPoolStage {
public:
    static constexpr int STAGE_CNT = 33;
    static constexpr size_t kMaxInScene = 8;
    static std::string TemplatePath(int k);  // "Jump/Stage/Stage_<k + 1>"

    // Integers in [lo, hi); the controller gives its own (tests inject one).
    std::function<int(int, int)> randomRange;

    void Init();
    bool hasInit() const { return _hasInit; }
    StageBase* SpawnStage(int fromIndex, int endIndex);
    void ClearData();
    StageBase* InstOneStage(int stageIndex);

    const std::deque<engine::Handle<StageBase>>& InScene() const { return _queueStageInScene; }
    size_t IdleCount(int k) const { return k >= 0 && k < STAGE_CNT ? _dicStageUnUsed[k].size() : 0; }
    int CurrentStageIndex() const { return _currentStageIndex; }

private:
    void Leave(StageBase* stage);

    engine::Handle<engine::Transform> _transStagesRoot;
    std::array<std::deque<engine::Handle<StageBase>>, STAGE_CNT> _dicStageUnUsed;
    std::deque<engine::Handle<StageBase>> _queueStageInScene;
    int _currentStageIndex = -1;
    engine::Handle<JumpPoolShadow> _poolShadow;
    bool _hasInit = false;
};

}  // namespace MiniGamesJump
