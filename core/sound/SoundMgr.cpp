/*
 * Plays effects and background music by numeric id. A play call hands the id and a callback to
 * LoadAudioClip, which answers at once from audioClipBuffer or asks ResMgr for the asset named in
 * _dicSoundName; the callback then plays the clip. Music adds two parts: musicRequest drops a clip
 * that arrives after a newer start or stop, and a timer as long as the clip calls SetNextPlay,
 * which repeats or advances according to musicMode. Awake has to come first, since it creates the
 * two sources, reads the stored volumes and fills the name table.
 */
#include "core/sound/SoundMgr.h"

#include <algorithm>

#include "core/helpers/DebugUtil.h"
#include "core/timers/FrameTimerHeap.h"
#include "core/resources/ResMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/toolkit/Toolkit.h"

namespace TolvaneFrameWork {

engine::Handle<SoundMgr> SoundMgr::Instance;
uint32_t SoundMgr::defaultBackgroundInterval = 0;
bool SoundMgr::_isSound = true;
bool SoundMgr::_hasGetSound = false;
engine::Handle<engine::AudioListener> SoundMgr::listener;
engine::Handle<engine::AudioSource> SoundMgr::defaultSoundSource;
engine::Handle<engine::AudioSource> SoundMgr::defaultMusicSource;
std::map<int, std::shared_ptr<engine::AudioClip>> SoundMgr::audioClipBuffer;
float SoundMgr::soundVolume = 1;
float SoundMgr::musicVolume = 0.7f;
uint32_t SoundMgr::nextPlayMusicTimer = 0;
SoundMgr::PlayMode SoundMgr::musicMode = SoundMgr::PlayMode::Repeat;
std::vector<int> SoundMgr::backgroundMusicOrder;
int SoundMgr::orderIndex = 0;
int SoundMgr::curMusic = -1;
uint64_t SoundMgr::musicRequest = 0;
std::map<int, std::string> SoundMgr::_dicSoundName;

void SoundMgr::ResetStatics() {
    // Done while the timer id is still known, so no pending step fires into the cleared state.
    CancelNextPlay();
    _isSound = true;
    _hasGetSound = false;
    listener.reset();
    defaultSoundSource.reset();
    defaultMusicSource.reset();
    audioClipBuffer.clear();
    soundVolume = 1;
    musicVolume = 0.7f;
    musicMode = PlayMode::Repeat;
    backgroundMusicOrder.clear();
    orderIndex = 0;
    curMusic = -1;
    // Counts on instead of going back to 0, so a load begun before the reset carries a number that
    // no longer matches.
    ++musicRequest;
    _dicSoundName.clear();
    Instance.reset();
}

engine::AudioSource* SoundMgr::SoundSource() { return defaultSoundSource.get(); }
engine::AudioSource* SoundMgr::MusicSource() { return defaultMusicSource.get(); }

// ---------------------------------------------------------------- switch and volumes
bool SoundMgr::Sound() {
    if (!_hasGetSound) {
        const int stored = engine::Prefs::GetInt("GameSound", 1);
        if (stored != 0 && stored != 1)
            engine::LogWarning("stored \"GameSound\" " + std::to_string(stored) + " is neither 0 nor 1; the sound is on, "
                               "its first-start value");
        _isSound = stored != 0;
        // From here on the cached value answers, so the setting is read and a bad value logged
        // just once.
        _hasGetSound = true;
    }
    return _isSound;
}

void SoundMgr::SetSound(bool on) {
    _isSound = on;
    // A value set before the first read must win, so this keeps Sound() from replacing it with the
    // stored one.
    _hasGetSound = true;
    engine::Prefs::SetInt("GameSound", on ? 1 : 0);
    if (auto* s = defaultSoundSource.get()) s->setMute(!on);
    if (auto* m = defaultMusicSource.get()) m->setMute(!on);
    if (engine::toolkit::Root::exists()) engine::toolkit::Root::inst()->soundVolume = on ? 1.0f : 0.0f;
}

void SoundMgr::SetMusicMute(bool isMute) {
    // Touches the source alone. The switch and its stored value stay as they are, and the next
    // SetSound overrides this mute.
    if (auto* m = defaultMusicSource.get()) m->setMute(isMute);
}
void SoundMgr::SetSoundMute(bool isMute) {
    if (auto* s = defaultSoundSource.get()) s->setMute(isMute);
}

float SoundMgr::Snap(float v) {
    double d = v;
    // The ends also act as limits: 1.3 gives 1 and -2 gives 0, while 0.5 passes unchanged.
    if (d > 0.95) return 1;
    if (d < 0.05) return 0;
    return v;
}

// Nothing is pushed to a source here. The new volume is picked up by the next sound that starts.
void SoundMgr::SetSoundVolume(float v) { soundVolume = Snap(v); }

void SoundMgr::SetMusicVolume(float v) {
    musicVolume = Snap(v);
    // Music runs for minutes, so the piece now playing has to follow the change at once.
    if (auto* m = defaultMusicSource.get()) m->setVolume(musicVolume);
}

void SoundMgr::SaveVolume() {
    DebugUtil::Info("SaveVolume: " + fmt::format("{}", soundVolume) + " " + fmt::format("{}", musicVolume), false);
    // The setters change memory only; without this call a new volume is lost at exit. Awake reads
    // the same two keys back.
    engine::Prefs::SetFloat("SoundVolume", soundVolume);
    engine::Prefs::SetFloat("MusicVolume", musicVolume);
}

// ---------------------------------------------------------------- lifecycle
void SoundMgr::Awake() {
    Instance = this;
    audioClipBuffer.clear();
    backgroundMusicOrder.clear();
    engine::Transform* root = transform()->root();
    // Reuses a child of the root with this name if there is one, so a repeated Awake does not pile
    // up sources.
    auto makeSource = [root](const char* name) {
        engine::Transform* t = root->Find(name);
        engine::GameObject* go = t ? t->gameObject() : engine::GameObject::Create(name, root);
        auto* src = go->GetOrAddComponent<engine::AudioSource>();
        src->setEnabled(true);
        // Silent until used: MyPlaySound sets the volume for each clip it plays, and
        // SetMusicVolume below raises the music source.
        src->setVolume(0);
        return src;
    };
    defaultSoundSource = makeSource(defaultSoundName);
    defaultMusicSource = makeSource(defaultMusicName);
    if (!listener) listener = gameObject()->GetOrAddComponent<engine::AudioListener>();
    musicMode = PlayMode::Repeat;
    orderIndex = 0;
    SetSoundVolume(engine::Prefs::GetFloat("SoundVolume", 1));
    // Has to follow the creation of the sources, because it also writes the volume to the music
    // source.
    SetMusicVolume(engine::Prefs::GetFloat("MusicVolume", 0.7f));
    // The stored switch holds from the start, not only after the first change.
    bool on = Sound();
    defaultSoundSource->setMute(!on);
    defaultMusicSource->setMute(!on);
    // Maps each id to the resource name that ResMgr loads. An id without a row here cannot be
    // played.
    _dicSoundName = {
        {SoundDefine::Star_Bg_GuZhang, "applause"},    {SoundDefine::Star_Bg_GameOver, "gameover"},
        {SoundDefine::Star_ClickButton, "button_start"}, {SoundDefine::Star_Tavrin, "tavrin"},
        {SoundDefine::Star_Select, "select"},          {SoundDefine::Jump_Start, "JumpStart"},
        {SoundDefine::Jump_ArriveCenter, "JumpArrive"}, {SoundDefine::Jump_ArriveNormal, "JumpArriveNormal"},
        {SoundDefine::Jump_Dead, "JumpDead"},          {SoundDefine::Jump_DunXia, "JumpDunXia"},
    };
}

// While enabled, this component answers the click event, and HandlerEvent turns it into the button
// sound.
void SoundMgr::OnEnable() { AddEventListener(EventDefine::Sound_UIBtnClick_Normal, this); }
void SoundMgr::OnDisable() { RemoveEventListener(EventDefine::Sound_UIBtnClick_Normal, this); }

void SoundMgr::OnDestroy() {
    audioClipBuffer.clear();
    backgroundMusicOrder.clear();
    CancelNextPlay();
    EventNode::OnDestroy();
}

void SoundMgr::PlayClickBtnSound() { DispatchEvent(EventDefine::Sound_UIBtnClick_Normal, {}, {}); }

bool SoundMgr::HandlerEvent(EventDefine id, const std::any& p1, const std::any&) {
    // any_cast matches the exact type, so the payload must be a float or a double. An int 1 would
    // read as 0.
    auto asFloat = [&p1]() -> float {
        if (auto* f = std::any_cast<float>(&p1)) return *f;
        if (auto* d = std::any_cast<double>(&p1)) return static_cast<float>(*d);
        return 0;
    };
    switch (id) {
        case EventDefine::Sound_UIBtnClick_Normal: UIBtnClickNormal(); break;
        case EventDefine::Sound_ModifyMusicVolume: MotityMusicVolume(asFloat()); break;
        case EventDefine::Sound_ModifySoundVolume: MotitySoundVolume(asFloat()); break;
        case EventDefine::Sound_SaveVolume: SaveVolume(); break;
        default: break;
    }
    return true;
}

// ---------------------------------------------------------------- loading
std::shared_ptr<engine::AudioClip> SoundMgr::ClipOf(const engine::AssetPtr& obj) {
    if (!obj) return nullptr;
    if (obj->audio) return obj->audio;
    if (!obj->templatePath.empty()) {
        // A template that carries an audio source: use that source's clip.
        engine::GameObject* go = engine::World::Get().Instantiate(obj->templatePath);
        if (!go) return nullptr;
        std::shared_ptr<engine::AudioClip> clip;
        if (auto* src = go->GetComponentInChildren<engine::AudioSource>(true)) clip = src->clip();
        // The clip is already held by its own shared_ptr, so it outlives the temporary object.
        engine::World::Get().DestroyImmediate(go);
        return clip;
    }
    return nullptr;
}

// On a cached id the action runs before this call returns, otherwise when the load finishes.
// Callers must therefore have their state ready beforehand. For an unknown id the action is not
// called at all.
void SoundMgr::LoadAudioClip(int soundID, std::function<void(engine::AssetPtr, int)> action) {
    if (auto it = audioClipBuffer.find(soundID); it != audioClipBuffer.end()) {
        if (action) {
            // The cached clip is wrapped in a fresh asset, so the action gets the same kind of
            // argument as after a real load.
            auto a = std::make_shared<engine::Asset>();
            a->type = engine::AssetType::AudioClip;
            a->audio = it->second;
            action(a, soundID);
        }
        return;
    }
    auto name = _dicSoundName.find(soundID);
    if (name == _dicSoundName.end()) {
        DebugUtil::Debug("Sound ID " + std::to_string(soundID) + " not exist", false);
        // Dropped from the music order as well, so that SetNextPlay does not come round to an id
        // that has no name.
        backgroundMusicOrder.erase(std::remove(backgroundMusicOrder.begin(), backgroundMusicOrder.end(), soundID),
                                   backgroundMusicOrder.end());
        return;
    }
    if (!ResMgr::Instance) {
        // Without a loader the action still runs, with a null asset that the callbacks have to
        // accept.
        if (action) action(nullptr, soundID);
        return;
    }
    ResMgr::Instance->Load(name->second, std::make_shared<LoadListener>([action, soundID](engine::AssetPtr obj) {
        if (action) action(obj, soundID);
        // Only plain audio assets are cached. One whose clip sits in a template goes through
        // ResMgr and ClipOf again on each use.
        if (obj && obj->audio && !audioClipBuffer.count(soundID)) audioClipBuffer[soundID] = obj->audio;
    }), engine::AssetType::AudioClip, true, true);
}

void SoundMgr::LoadAudioClip(int soundID, engine::AudioSource* source, bool isLoop,
                             std::function<void(engine::AudioSource*, engine::AssetPtr, bool)> action) {
    // A load may outlast the source, so the callback keeps a handle and not the raw pointer.
    engine::Handle<engine::AudioSource> src(source);
    if (auto it = audioClipBuffer.find(soundID); it != audioClipBuffer.end()) {
        if (action) {
            auto a = std::make_shared<engine::Asset>();
            a->type = engine::AssetType::AudioClip;
            a->audio = it->second;
            // This overload reads the cache but never adds to it, and unlike the other one it
            // skips the action when there is no ResMgr.
            action(source, a, isLoop);
        }
        return;
    }
    auto name = _dicSoundName.find(soundID);
    if (name == _dicSoundName.end()) {
        DebugUtil::Debug("Sound ID " + std::to_string(soundID) + " not exist", false);
        return;
    }
    if (!ResMgr::Instance) return;
    ResMgr::Instance->Load(name->second, std::make_shared<LoadListener>([action, src, isLoop](engine::AssetPtr obj) {
        // The source may have gone with its scene while the clip loaded.
        if (action) action(src.get(), obj, isLoop);
    }), std::nullopt, false, true);
}

// ---------------------------------------------------------------- playing
engine::AudioSource* SoundMgr::MyPlaySound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip,
                                           float volume, float) {
    if (!source) {
        DebugUtil::Error("AudioSource is null", true);
        return nullptr;
    }
    // Null tells the caller that nothing started; PlayMusicByObject then arms no timer.
    if (!clip || !listener) return nullptr;
    // A source carries one sound at a time here: a second effect on the default source cuts off
    // the first.
    if (source->isPlaying()) source->Stop();
    source->setVolume(volume);
    source->PlayOneShot(std::move(clip));
    return source;
}

void SoundMgr::PlaySoundByID(int soundID) { LoadAudioClip(soundID, PlaySoundByObject); }

void SoundMgr::PlaySoundByObject(engine::AssetPtr obj, int) {
    if (!obj) {
        DebugUtil::Error("animation clip Object is null!", true);
        return;
    }
    if (auto clip = ClipOf(obj)) MyPlaySound(defaultSoundSource.get(), clip, soundVolume);
}

void SoundMgr::GameObjectPlaySound(engine::GameObject* go, int soundID, bool isLoop) {
    if (!go) return;
    auto* src = go->GetOrAddComponent<engine::AudioSource>();
    // Stopped before the load, so the old sound ends at once even if the new clip comes late or
    // not at all.
    if (src->isPlaying()) src->Stop();
    PlaySoundOnSourceByID(soundID, src, isLoop);
}

void SoundMgr::PlaySoundOnSourceByID(int soundID, engine::AudioSource* source, bool isLoop) {
    LoadAudioClip(soundID, source, isLoop, PlaySoundOnSourceByObject);
}

void SoundMgr::PlaySoundOnSourceByObject(engine::AudioSource* source, engine::AssetPtr obj, bool isLoop) {
    if (!source) return;
    auto clip = ClipOf(obj);
    if (!clip) return;
    source->setClip(clip);
    // The volume is taken when the sound starts. A later SetSoundVolume does not reach a loop that
    // is already running.
    source->setVolume(soundVolume);
    source->setLoop(isLoop);
    source->Play();
}

void SoundMgr::StopGameObjectPlaySound(engine::GameObject* go) {
    if (!go) return;
    if (auto* src = go->GetComponent<engine::AudioSource>(); src && src->isPlaying()) src->Stop();
}

// ---------------------------------------------------------------- music
void SoundMgr::PlayMusic(int soundID, PlayMode mode) {
    // Asking again for the piece that is playing in the same mode lets it run on instead of
    // starting over.
    if (soundID == curMusic && mode == musicMode && defaultMusicSource && defaultMusicSource->isPlaying()) return;
    CancelNextPlay();
    backgroundMusicOrder.clear();
    curMusic = soundID;
    musicMode = mode;
    // curMusic and musicMode are set before this, because a cached clip starts inside the call.
    LoadAudioClip(soundID, PlayMusicWhenCurrent());
}

void SoundMgr::PlayMusicOrder(const std::vector<int>& ids) {
    if (ids.empty()) return;
    // An order that begins with the piece now playing changes nothing, not even the list.
    if (ids.front() == curMusic && defaultMusicSource && defaultMusicSource->isPlaying()) return;
    CancelNextPlay();
    curMusic = ids.front();
    musicMode = PlayMode::Order;
    // A new order replaces the previous one, so the steps follow only the ids given here.
    backgroundMusicOrder.clear();
    orderIndex = 0;
    // Duplicates are dropped: 1001, 1002, 1001 becomes 1001, 1002. Index 0 is then the piece
    // loaded below.
    for (int id : ids) AddOrderList(id);
    LoadAudioClip(ids.front(), PlayMusicWhenCurrent());
}

void SoundMgr::ChangeMusic(int soundID, PlayMode mode) {
    // Stopping first gets past the early return in PlayMusic, so even the same piece starts from
    // the beginning.
    StopBackgroundMusic();
    PlayMusic(soundID, mode);
}

void SoundMgr::StopBackgroundMusic() {
    // curMusic and the order list are kept; only the pending step, the pending load and the
    // playback end.
    CancelNextPlay();
    ++musicRequest;  // a clip still loading must not start after the stop
    if (auto* m = defaultMusicSource.get()) m->Stop();
}

void SoundMgr::AddOrderList(int soundID) {
    if (std::find(backgroundMusicOrder.begin(), backgroundMusicOrder.end(), soundID) == backgroundMusicOrder.end())
        backgroundMusicOrder.push_back(soundID);
}

void SoundMgr::PlayMusicByObject(engine::AssetPtr obj, int soundID) {
    if (!obj) return;
    std::shared_ptr<engine::AudioClip> clip;
    if (obj->audio) {
        clip = obj->audio;
        if (!MyPlaySound(defaultMusicSource.get(), clip, musicVolume)) return;
        // PlayMusic has emptied the list, so the piece enters it here and the order and random
        // modes have something to step through. An id already listed is not added twice.
        AddOrderList(soundID);
    } else {
        clip = ClipOf(obj);
        if (!clip) {
            if (auto* m = defaultMusicSource.get()) m->Stop();
            return;
        }
        if (!MyPlaySound(defaultMusicSource.get(), clip, musicVolume)) return;
    }
    // The piece is played as a one-shot, so this timer is what carries the music on. A clip of
    // 12.5 s with an interval of 0 gives 12500 ms.
    PrepareForNextPlay(defaultBackgroundInterval + static_cast<uint32_t>(clip->length() * 1000.0f));
}

std::function<void(engine::AssetPtr, int)> SoundMgr::PlayMusicWhenCurrent() {
    // Each start takes a new number. If piece A gets 5 and piece B gets 6 before A has loaded, A
    // arrives with 5, finds 6 and is dropped.
    uint64_t request = ++musicRequest;
    return [request](engine::AssetPtr obj, int soundID) {
        if (request == musicRequest) PlayMusicByObject(std::move(obj), soundID);
    };
}

void SoundMgr::CancelNextPlay() {
    if (nextPlayMusicTimer) FrameTimerHeap::DelTimer(nextPlayMusicTimer);
    nextPlayMusicTimer = 0;
}

void SoundMgr::PrepareForNextPlay(uint32_t ms) {
    CancelNextPlay();
    nextPlayMusicTimer = FrameTimerHeap::AddTimer(ms, 0, [] {
        // Cleared before the step, not after it: a cached clip arms the next timer inside
        // SetNextPlay, and clearing later would lose that timer's id.
        nextPlayMusicTimer = 0;
        SetNextPlay();
    });
}

void SoundMgr::SetNextPlay() {
    if (defaultMusicSource && defaultMusicSource->isPlaying()) return;
    int count = static_cast<int>(backgroundMusicOrder.size());
    switch (musicMode) {
        case PlayMode::Single: return;
        // The music has ended, so the early return in PlayMusic does not apply and the piece
        // starts again.
        case PlayMode::Repeat: PlayMusic(curMusic, PlayMode::Repeat); return;
        case PlayMode::Order:
        case PlayMode::RepeatOrder:
            if (count == 0) return;
            // Wraps at the end: with three pieces, index 2 goes to (2 + 1) % 3 = 0. The empty list
            // is ruled out above, since a remainder by 0 is undefined.
            orderIndex = (orderIndex + 1) % count;
            break;
        case PlayMode::Random:
            if (count == 0) return;
            orderIndex = engine::Random::Range(0, count);
            break;
    }
    // Goes straight to the load instead of through PlayMusic, which would empty the order list.
    curMusic = backgroundMusicOrder[orderIndex];
    LoadAudioClip(curMusic, PlayMusicWhenCurrent());
}

void SoundMgr::UnloadAllAudioClip() {
    if (ResMgr::Instance)
        for (auto& [id, clip] : audioClipBuffer)
            if (auto n = _dicSoundName.find(id); n != _dicSoundName.end()) ResMgr::Instance->DeleteAsset(n->second);
    // Emptied last, because the loop above needs the ids to find the names. Later plays load their
    // clips again.
    audioClipBuffer.clear();
}

}  // namespace TolvaneFrameWork
