#pragma once
// The star scene's root and its helpers: start and end of the scene, the camera that frames the
// board, the flying and rising score numbers, and the coloured pop effects.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/star/ModuleStar.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace MiniGamesStar {

class TouchMgr;
class ScoreMgr;
class ParticleMgr;

class GameMgrStar : public engine::Component {
public:
    static GameMgrStar* Instance() { return instance_.get(); }

    std::string AudioBtnClick;
    std::shared_ptr<engine::AudioClip> AudioFall;
    engine::Handle<engine::AudioSource> AudioSourceFall;
    // Templates of the pop effects by colour, and of the windows' effects.
    std::map<E_StarType, std::string> ParticleBlockItem;
    std::string ParticleStar, ParticlePoint, ParticleRewardBg, ParticleRain;
    std::string ScorePreb;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlayFallAudio();
    // How often PlayFallAudio played a landing (tests).
    int fallSounds = 0;

private:
    static inline engine::Handle<GameMgrStar> instance_;
    std::unique_ptr<ModuleStar> module_;
    std::unique_ptr<TouchMgr> touch_;
    std::unique_ptr<ParticleMgr> particles_;
    std::unique_ptr<ScoreMgr> scores_;
};

class GameCamera : public engine::Component {
public:
    engine::Handle<engine::Transform> TransStarRoot;
    float HeightBetweenBottom = 150;
    void Awake() override;
    // The fit for a screen size (Awake uses the current screen).
    void Fit(int screenWidth, int screenHeight);
};

class ScoreMgr {
public:
    static ScoreMgr* Instance() { return instance_; }
    static void ClearInstance() { instance_ = nullptr; }
    float timeOffset = 0;
    void Init();
    void Reset();
    engine::GameObject* GetText(uint32_t score, engine::Vec3 pos);
    float AddScoreLb(uint32_t score, engine::Vec3 pos);
    void ShowScoreLb(uint32_t score, engine::Vec3 pos);
    void ResetVal();
    int SortLayerIndex() const { return _sortLayerIndex; }
    size_t Pooled() const { return _pools.size(); }

private:
    static inline ScoreMgr* instance_ = nullptr;
    void Release(engine::GameObject* go);
    std::string _scoreLb;
    engine::Vec2 _endPoint{0, 0};
    int _sortLayerIndex = 12;
    std::deque<engine::Handle<engine::GameObject>> _pools;
};

class ParticleMgr {
public:
    static ParticleMgr* Instance() { return instance_; }
    static void ClearInstance() { instance_ = nullptr; }
    void Init();
    void AddParticle(engine::Vec3 pos, E_StarType type);
    engine::GameObject* GetObjByType(E_StarType type);
    void ReturenObj(engine::GameObject* obj, E_StarType type);
    size_t Pooled(E_StarType type) const;

private:
    static inline ParticleMgr* instance_ = nullptr;
    std::map<E_StarType, std::deque<engine::Handle<engine::GameObject>>> _dicPools;
    std::map<E_StarType, std::string> _templates;
};

}  // namespace MiniGamesStar
