/*
 * Declares the sound ids and the static interface that plays them. Callers pass an id from
 * SoundDefine to a public play method; the private ByObject methods are the callbacks that run
 * once the clip is there. Effects need no further state, while music shares the current id, mode,
 * order list, timer and request number. The instance itself serves for setup in Awake and for
 * receiving events.
 */
#pragma once
// One-shot sounds and background music by sound id, and the app-wide sound switch and volumes
// in stored settings. Nearly all state is static so every game reaches it without an instance.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/EventNode.h"
#include "engine/runtime/Resources.h"

namespace engine {
class AudioSource;
class AudioListener;
class AudioClip;
class GameObject;
}

namespace TolvaneFrameWork {

// The keys of the name table filled in SoundMgr::Awake. A new id needs a row there, or
// LoadAudioClip logs it as unknown and plays nothing.
struct SoundDefine {
    static constexpr int Star_Bg_GuZhang = 1001;
    static constexpr int Star_Bg_GameOver = 1002;
    static constexpr int Star_ClickButton = 2001;
    static constexpr int Star_Tavrin = 2002;
    static constexpr int Star_Select = 2003;
    static constexpr int Jump_Start = 2004;
    static constexpr int Jump_ArriveCenter = 2005;
    static constexpr int Jump_ArriveNormal = 2006;
    static constexpr int Jump_Dead = 2007;
    static constexpr int Jump_DunXia = 2008;
};

class SoundMgr : public EventNode, public IEventListener {
public:
    // Decides what follows when a piece ends: Single stops, Repeat plays it again, Order and
    // RepeatOrder take the next in the list and wrap round, and Random draws one from the list.
    enum class PlayMode { Single = 0, Repeat = 1, Order = 2, RepeatOrder = 3, Random = 4 };

    static engine::Handle<SoundMgr> Instance;

    // The sound switch: read once from "GameSound" (default on); setting it stores it, mutes or
    // unmutes both sources and sets the window toolkit's sound volume.
    static bool Sound();
    static void SetSound(bool on);
    // These two mute a single source for the moment, without storing anything.
    static void SetMusicMute(bool isMute);
    static void SetSoundMute(bool isMute);
    static float SoundVolume() { return soundVolume; }
    static void SetSoundVolume(float v);
    static float MusicVolume() { return musicVolume; }
    static void SetMusicVolume(float v);
    static void MotitySoundVolume(float v) { SetSoundVolume(v); }
    static void MotityMusicVolume(float v) { SetMusicVolume(v); }
    static void SaveVolume();
    // > 0.95 gives 1, < 0.05 gives 0.
    static float Snap(float v);

    // Static, so it plays directly; PlayClickBtnSound goes through the event instead and needs the
    // component to be enabled.
    static void UIBtnClickNormal() { PlaySoundByID(SoundDefine::Star_ClickButton); }
    void PlayClickBtnSound();
    static void PlaySoundByID(int soundID);
    static void GameObjectPlaySound(engine::GameObject* go, int soundID, bool isLoop);
    static void PlaySoundOnSourceByID(int soundID, engine::AudioSource* source, bool isLoop);
    static void StopGameObjectPlaySound(engine::GameObject* go);
    static void PlayMusic(int soundID, PlayMode mode);
    static void PlayMusicOrder(const std::vector<int>& ids);
    static void ChangeMusic(int soundID, PlayMode mode);
    static void StopBackgroundMusic();
    // Appends an id unless it is already listed, so each piece comes up once per round.
    static void AddOrderList(int soundID);
    static void LoadAudioClip(int soundID, std::function<void(engine::AssetPtr, int)> action);
    static void LoadAudioClip(int soundID, engine::AudioSource* source, bool isLoop,
                              std::function<void(engine::AudioSource*, engine::AssetPtr, bool)> action);
    // Returns the source if the clip was started, otherwise null.
    static engine::AudioSource* MyPlaySound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip,
                                            float volume = 1, float pitch = 1);
    static void UnloadAllAudioClip();

    int EventPriority() const override { return 0; }
    bool HandlerEvent(EventDefine id, const std::any& p1, const std::any& p2) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Inspection for tests and the settings panel.
    static engine::AudioSource* SoundSource();
    static engine::AudioSource* MusicSource();
    static int CurrentMusic() { return curMusic; }
    static PlayMode CurrentMode() { return musicMode; }
    static const std::vector<int>& OrderList() { return backgroundMusicOrder; }
    // True only for clips already in the cache; a known id that has not been loaded yet gives
    // false.
    static bool HasClip(int id) { return audioClipBuffer.count(id) != 0; }
    // Forgets everything static (tests).
    static void ResetStatics();

    // The names under which Awake looks for the source objects below the root. An object that
    // already has the name is used as it is.
    static constexpr const char* defaultSoundName = "SoundSource";
    static constexpr const char* defaultMusicName = "MusicSource";
    // Milliseconds added to a clip's length before the next piece, so 2000 leaves a pause of two
    // seconds.
    static uint32_t defaultBackgroundInterval;

private:
    static void PlaySoundByObject(engine::AssetPtr obj, int soundID);
    static void PlaySoundOnSourceByObject(engine::AudioSource* source, engine::AssetPtr obj, bool isLoop);
    static void PlayMusicByObject(engine::AssetPtr obj, int soundID);
    static void PrepareForNextPlay(uint32_t ms);
    static void SetNextPlay();
    static std::shared_ptr<engine::AudioClip> ClipOf(const engine::AssetPtr& obj);
    static void CancelNextPlay();
    // Plays the music clip when it arrives, unless the music was stopped or changed meanwhile.
    static std::function<void(engine::AssetPtr, int)> PlayMusicWhenCurrent();

    static bool _isSound, _hasGetSound;
    static engine::Handle<engine::AudioListener> listener;
    static engine::Handle<engine::AudioSource> defaultSoundSource, defaultMusicSource;
    // Keeps a reference to each cached clip until UnloadAllAudioClip, Awake, OnDestroy or
    // ResetStatics empties it.
    static std::map<int, std::shared_ptr<engine::AudioClip>> audioClipBuffer;
    static float soundVolume, musicVolume;
    // The id of the pending step to the next piece, or 0 when none is pending. At most one exists,
    // since arming a new one cancels the old.
    static uint32_t nextPlayMusicTimer;
    static PlayMode musicMode;
    static std::vector<int> backgroundMusicOrder;
    // The position in backgroundMusicOrder. It may be out of date after the list changes, so it is
    // brought back into range before each use.
    static int orderIndex;
    // The id last asked for, which may still be loading; -1 before the first. It stays set after a
    // stop.
    static int curMusic;
    static uint64_t musicRequest;  // bumped by every music start and stop
    static std::map<int, std::string> _dicSoundName;
};

}  // namespace TolvaneFrameWork
