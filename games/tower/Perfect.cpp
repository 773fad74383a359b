/*
 * Runs a short-lived popup: Start launches the animation and sound, Update counts delay down and
 * destroys the whole game object at zero. SetText fills the label that Awake finds.
 */
#include "games/tower/Perfect.h"

#include "core/language/LanguageDefine.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

namespace MiniGames::Tower {

void Perfect::Awake() {
    // A label assigned beforehand is kept.
    if (!_labelText) _labelText = gameObject()->GetComponentInChildren<engine::render::TextRenderer>(true);
}

void Perfect::Start() {
    // Pops in and drifts up while it lasts.
    if (engine::render::TextRenderer* label = _labelText.get()) {
        engine::Transform* t = label->transform();
        t->setLocalScale({0.5f, 0.5f, 0.5f});
        engine::tween::ScaleTo(t, 1.0f, 0.25f).SetEase(engine::tween::Ease::OutBack).SetLink(this);
        // Uses delay as the duration before Update has worn it down, so the rise of 0.6 ends about
        // when the popup goes.
        engine::tween::LocalMoveYTo(t, t->localPosition().y + 0.6f, delay).SetLink(this);
    }
    if (!TolvaneFrameWork::SoundMgr::Sound()) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

void Perfect::Update() {
    delay -= engine::Time::deltaTime();
    if (delay <= 0) engine::Destroy(gameObject());
}

void Perfect::SetText(int32_t index) {
    // Without a label the call does nothing.
    if (_labelText)
        _labelText->text = LanguageDefine::Format(engine::l10n::Translate("Tower/完美"), {std::to_string(index)});
}

}  // namespace MiniGames::Tower
