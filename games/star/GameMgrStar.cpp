/*
 * Builds the star scene's helpers and takes them down again, fits the camera to the screen, and
 * runs the pooled score numbers and pop effects. Awake makes the module, touch and particle
 * helpers; Start adds the score helper and the match. Numbers and effects follow one path: take an
 * object from a pool or make one, play a tween linked to it, and hand it back when the tween is
 * done. The score helper copies the fly target once in its Init, so the camera's Fit has to come
 * before that.
 */
#include "games/star/GameMgrStar.h"

#include "core/sound/SoundMgr.h"
#include "core/windows/UIMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "games/star/MatchMgr.h"
#include "games/star/StarWindows.h"
#include "games/star/TouchMgr.h"

namespace MiniGamesStar {

using engine::Vec2;
using engine::Vec3;
namespace tw = engine::tween;

// ---------------------------------------------------------------- root
void GameMgrStar::Awake() {
    instance_ = this;
    module_ = std::make_unique<ModuleStar>();
    module_->Init();
    touch_ = std::make_unique<TouchMgr>();
    touch_->Init();
    particles_ = std::make_unique<ParticleMgr>();
    particles_->Init();
    // The toolkit's content follows the 720-wide design; its click sound is the game's own.
    engine::toolkit::ToolkitConfig::buttonSound = AudioBtnClick;
}

void GameMgrStar::Start() {
    // Started without the hall (--scene Star): the windows the hall builds before the launch,
    // once the root has made its tip window (at its own start, which clears the registry).
    if (UIMgr* ui = UIMgr::Instance(); ui && !ui->Get(E_UIType::Star_Main)) {
        if (!ui->Get(E_UIType::Tip)) ui->PreLoadUI();
        ui->PreLoadUI_Star();
    }
    scores_ = std::make_unique<ScoreMgr>();
    scores_->Init();
    module_->SetItemResFolder("Star");
    if (engine::GameObject* layer = engine::GameObject::Find("MatchLayer")) {
        MatchMgr* m = layer->AddComponent<MatchMgr>();
        // The board is loaded before the main window opens, so HasGame and the level are settled
        // by the time it shows.
        m->LoadFromFile();
    }
    ShowUI(E_UIType::Star_Main);
}

void GameMgrStar::OnDestroy() {
    // A root that has already been replaced as the instance leaves its successor's registration
    // alone.
    if (instance_.get() == this) instance_ = nullptr;
    TouchMgr::ClearInstance();
    ParticleMgr::ClearInstance();
    if (module_) module_->ResetVal();
    ModuleStar::ClearInstance();
    if (scores_) scores_->ResetVal();
    ScoreMgr::ClearInstance();
    // The static pointers are cleared above before the owners let go, so Instance() gives null
    // instead of a freed object.
    touch_.reset();
    particles_.reset();
    scores_.reset();
    module_.reset();
}

void GameMgrStar::PlayFallAudio() {
    engine::AudioSource* src = AudioSourceFall.get();
    // A landing while the source still plays is dropped, so stars landing close together don't
    // stack their sounds.
    if (!src || src->isPlaying() || !TolvaneFrameWork::SoundMgr::Sound()) return;
    ++fallSounds;
    if (AudioFall) src->PlayOneShot(AudioFall);
}

// ---------------------------------------------------------------- camera
void GameCamera::Awake() { Fit(engine::render::Screen::width(), engine::render::Screen::height()); }

void GameCamera::Fit(int w, int h) {
    if (w <= 0 || h <= 0) return;
    auto* cam = GetComponent<engine::render::Camera>();
    // The view is always 720 units wide and the height follows: 1080 x 1920 gives 1280, so a half
    // height of 640. The division is done in integers and drops any fraction.
    const float size = static_cast<float>(h * 720 / w) * 0.5f;
    if (cam) cam->orthographicSize = size;
    // Squat screens, such as 3:4 with a ratio of 1.33, have no height to spare for the gap under
    // the board.
    if (static_cast<float>(h) / static_cast<float>(w) < 1.45f) HeightBetweenBottom = 0;
    if (engine::Transform* root = TransStarRoot.get()) root->setLocalPosition({-360, -size + HeightBetweenBottom, 0});
    // The target keeps its relative place under the top edge: a half height of 640 gives 640 - 145
    // = 495.
    MatchMgr::FlyScoreEndPoint = {0, size + size * -145.0f / 640.0f, 0};
}

// ---------------------------------------------------------------- score numbers
void ScoreMgr::Init() {
    instance_ = this;
    if (GameMgrStar* g = GameMgrStar::Instance()) _scoreLb = g->ScorePreb;
    _endPoint = {MatchMgr::FlyScoreEndPoint.x, MatchMgr::FlyScoreEndPoint.y};
    Reset();
}

void ScoreMgr::Reset() {
    _sortLayerIndex = 12;
    timeOffset = 0;
}

engine::GameObject* ScoreMgr::GetText(uint32_t score, Vec3 pos) {
    engine::GameObject* go = nullptr;
    // A pooled object may have been destroyed meanwhile; its handle then yields null and the next
    // one is tried.
    while (!go && !_pools.empty()) {
        go = _pools.front().get();
        _pools.pop_front();
    }
    if (!go) go = engine::World::Get().Instantiate(_scoreLb);
    if (!go) go = engine::GameObject::Create("Score");
    go->transform()->setPosition(pos);
    go->transform()->setLocalScale({1, 1, 1});
    if (auto* t = go->GetComponent<engine::render::TextRenderer>()) {
        // ShowScoreLb fades its text to 0 before the object is pooled, so the alpha has to be
        // restored on reuse.
        t->setColor(t->color().WithAlpha(1));
        t->text = std::to_string(score);
        t->sortingOrder = _sortLayerIndex;
    }
    // Later numbers are drawn over earlier ones until Reset starts again at 12.
    ++_sortLayerIndex;
    go->SetActive(true);
    return go;
}

void ScoreMgr::Release(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    _pools.emplace_back(go);
}

float ScoreMgr::AddScoreLb(uint32_t score, Vec3 pos) {
    // Each number leaves 0.1 s after the one before. The third call since Reset departs at 0.3 s
    // and returns 1.3, the time at which it lands.
    timeOffset += 0.1f;
    engine::GameObject* go = GetText(score, pos);
    engine::Handle<engine::GameObject> h(go);
    auto s = tw::NewSequence();
    s.Insert(0, tw::ScaleTo(go->transform(), 0.65f, 1));
    s.Insert(timeOffset, tw::MoveTo(go->transform(), {_endPoint.x, _endPoint.y, 0}, 1));
    s.SetLink(go);
    s.OnComplete([this, h] {
        // The instance pointer is static, so this comparison is valid even if the ScoreMgr that
        // started the tween has been freed.
        if (h && instance_ == this) Release(h.get());
    });
    auto sound = tw::NewSequence();
    sound.AppendInterval(timeOffset);
    sound.AppendCallback([] { TolvaneFrameWork::SoundMgr::PlaySoundByID(TolvaneFrameWork::SoundDefine::Star_Tavrin); });
    sound.SetLink(go);
    return timeOffset + 1;
}

void ScoreMgr::ShowScoreLb(uint32_t score, Vec3 pos) {
    engine::GameObject* go = GetText(score, pos);
    engine::Handle<engine::GameObject> h(go);
    go->transform()->setLocalScale({2, 2, 1});
    auto* text = go->GetComponent<engine::render::TextRenderer>();
    if (text) text->setColor(text->color().WithAlpha(0));
    auto s = tw::NewSequence();
    s.Insert(0, tw::MoveYTo(go->transform(), pos.y + 216, 1));
    if (text) {
        // Fades in during the first second and out during the second, which is why the object goes
        // back to the pool at 2 s.
        s.Insert(0, tw::FadeTo(text, 1, 1));
        s.Insert(1, tw::FadeTo(text, 0, 1));
    }
    s.Insert(0.3f, tw::ScaleTo(go->transform(), 1.3f, 1));
    s.InsertCallback(2, [this, h] {
        if (h && instance_ == this) Release(h.get());
    });
    s.SetLink(go);
}

void ScoreMgr::ResetVal() {
    _pools.clear();
    _scoreLb.clear();
}

// ---------------------------------------------------------------- pop effects
void ParticleMgr::Init() {
    instance_ = this;
    if (GameMgrStar* g = GameMgrStar::Instance()) _templates = g->ParticleBlockItem;
}

engine::GameObject* ParticleMgr::GetObjByType(E_StarType type) {
    auto& pool = _dicPools[type];
    while (!pool.empty()) {
        engine::GameObject* go = pool.front().get();
        pool.pop_front();
        if (go) return go;
    }
    auto it = _templates.find(type);
    engine::GameObject* go = it == _templates.end() ? nullptr : engine::World::Get().Instantiate(it->second);
    // The bare fallback object means the result is not null, which AddParticle relies on.
    return go ? go : engine::GameObject::Create(std::string("Pop_") + StarTypeName(type));
}

void ParticleMgr::AddParticle(Vec3 pos, E_StarType type) {
    engine::GameObject* go = GetObjByType(type);
    go->transform()->setPosition(pos);
    go->SetActive(true);
    if (auto* ps = go->GetComponent<engine::render::ParticleSystem>()) {
        // A reused effect may still hold particles of its last run.
        ps->Clear();
        ps->Play();
    }
    engine::Handle<engine::GameObject> h(go);
    auto s = tw::NewSequence();
    s.AppendInterval(1);
    s.AppendCallback([this, h, type] {
        if (h && instance_ == this) ReturenObj(h.get(), type);
    });
    s.SetLink(go);
}

void ParticleMgr::ReturenObj(engine::GameObject* obj, E_StarType type) {
    if (!obj) return;
    obj->SetActive(false);
    _dicPools[type].emplace_back(obj);
}

size_t ParticleMgr::Pooled(E_StarType type) const {
    // A lookup with find leaves the map unchanged, where operator[] would add an empty pool.
    auto it = _dicPools.find(type);
    return it == _dicPools.end() ? 0 : it->second.size();
}

}  // namespace MiniGamesStar
