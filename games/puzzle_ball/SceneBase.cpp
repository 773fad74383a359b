/*
 * Sets up what a puzzle scene needs before it runs. The first BaseController to wake finds no
 * GameMaster and instantiates its template; that root then outlives scene loads, so later scenes
 * reuse the same sound and music players. Each controller also turns scrambling on, counts the
 * entry in Awake, and saves and lays out in Start.
 */
#include "games/puzzle_ball/SceneBase.h"

#include "core/kit/SoundClip.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/Utils.h"

namespace MiniGames::PuzzleBall {

void GameMaster::Awake() {
    // A second root destroys itself and leaves the first one, whose players may be sounding, in
    // place.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameMaster::OnDestroy() {
    // Only the registered root clears the handle; a duplicate being destroyed must not unregister
    // the surviving one.
    if (instance.get() == this) instance.reset();
}

engine::GameObject* GameMaster::Build() {
    using engine::AudioSource;
    engine::GameObject* go = engine::GameObject::Create("PuzzleBallGameMaster");
    go->AddComponent<GameMaster>();
    engine::GameObject* s = engine::GameObject::Create("Sound", go->transform());
    auto* sound = s->AddComponent<Sound>();
    sound->audioSource = s->AddComponent<AudioSource>();
    sound->loopAudioSource = s->AddComponent<AudioSource>();
    sound->buttonClips = {Kit::SoundClip("click")};
    sound->otherClips = {Kit::SoundClip("slide"), Kit::SoundClip("win"),   Kit::SoundClip("get_star"), Kit::SoundClip("ball_end"),
                         Kit::SoundClip("star1"), Kit::SoundClip("star2"), Kit::SoundClip("star3")};
    engine::GameObject* m = engine::GameObject::Create("Music", go->transform());
    auto* music = m->AddComponent<Music>();
    music->audioSource = m->AddComponent<AudioSource>();
    music->audioSource->setLoop(true);
    // Slot 0 holds no clip on purpose, which puts the two tunes at 1 and 2.
    music->musicClips = {nullptr, Kit::SoundClip("loop_tune"), Kit::SoundClip("pipe_tune")};
    return go;
}

void BaseController::Awake() {
    if (!GameMaster::instance && !gameMaster.empty()) engine::World::Get().Instantiate(gameMaster);
    // Comes before the entry count below, which is itself one of the scrambled values.
    ScrambledPrefs::SetScrambling(true);
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
    engine::Prefs::Save();
    // Pairs are matched by index, and a pair with either side missing keeps its place.
    for (size_t i = 0; i < noAdTransforms.size() && i < hasAdTransforms.size(); ++i)
        if (noAdTransforms[i] && hasAdTransforms[i]) noAdTransforms[i]->setPosition(hasAdTransforms[i]->position());
}

}  // namespace MiniGames::PuzzleBall
