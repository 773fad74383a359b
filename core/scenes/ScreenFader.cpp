/*
 * Covers the screen, hands over to the scene loader and uncovers it again. GotoScene starts a
 * fade-out, whose completion calls the loader; when the world reports the loaded scene,
 * OnLevelFinishedLoading starts the fade-in. SetTrigger only sets the targets, Update moves
 * coverage_ towards them each frame, and Draw paints the result. Completion callbacks come from a
 * separate tween of the same length, not from Update.
 */
#include "core/scenes/ScreenFader.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/runtime/World.h"
#include "engine/ui/Theme.h"

namespace {
// Above every canvas and overlay of the scene.
constexpr int kFaderOrder = 1 << 24;
constexpr engine::Color kCover = engine::ui::theme::kBackground;

// Eases in and out with no jump in speed at either end: 0.25 gives about 0.156, 0.5 gives 0.5 and
// 0.75 gives about 0.844.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void ScreenFader::Awake() {
    instance_ = this;
    imageEnabled_ = false;
}

void ScreenFader::OnDestroy() {
    // Another fader may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (instance_.get() == this) instance_ = {};
    if (imageEnabled_) engine::input::SetCovered(false);
}

void ScreenFader::EnableImage(bool enabled) {
    imageEnabled_ = enabled;
    // The image takes every press while it is up, so nothing under it is pressed.
    engine::input::SetCovered(enabled);
}

void ScreenFader::OnEnable() {
    // imageEnabled_ survives a disable, so the input cover that OnDisable released is taken again
    // here.
    if (imageEnabled_) engine::input::SetCovered(true);
    engine::Handle<ScreenFader> self(this);
    // The callbacks hold a handle rather than a raw pointer, so a call after the fader is gone
    // does nothing.
    sceneLoadedId_ = engine::World::Get().AddSceneLoaded([self](const std::string& s) {
        if (self) self->OnLevelFinishedLoading(s);
    });
    drawId_ = engine::render::Draw2D::Get().AddSource([self](engine::render::Draw2D&) {
        if (self) self->Draw();
    });
}

void ScreenFader::OnDisable() {
    if (imageEnabled_) engine::input::SetCovered(false);
    engine::World::Get().RemoveSceneLoaded(sceneLoadedId_);
    engine::render::Draw2D::Get().RemoveSource(drawId_);
    sceneLoadedId_ = drawId_ = 0;
}

void ScreenFader::SetTrigger(const std::string& trigger) {
    // The fade clips last exactly DURATION, so the animator is in its end state when the
    // fade's interval completes.
    if (trigger == "fade_out") {
        state_ = "ScreenFader_Out";
        // Starting from the present coverage keeps a reversed fade smooth: a fade-in begun at 0.4
        // runs from 0.4 down to 0.
        from_ = coverage_;
        to_ = 1;
    } else if (trigger == "fade_in") {
        state_ = "ScreenFader_In";
        from_ = coverage_;
        to_ = 0;
    } else {
        return;
    }
    elapsed_ = 0;
}

void ScreenFader::Update() {
    // elapsed_ starts out equal to DURATION, so nothing moves until SetTrigger resets it to 0.
    if (elapsed_ >= DURATION) return;
    elapsed_ = std::min(DURATION, elapsed_ + engine::Time::deltaTime());
    coverage_ = from_ + (to_ - from_) * SmoothStep(elapsed_ / DURATION);
}

void ScreenFader::AfterFade(std::function<void()> done) {
    auto seq = engine::tween::NewSequence();
    seq.AppendInterval(DURATION);
    seq.SetLink(this);
    seq.OnComplete(std::move(done));
}

ScreenFader::Loader ScreenFader::SetLoader(Loader loader) {
    // After the swap the parameter holds the former loader, which the caller can put back later.
    std::swap(loader, loader_);
    return loader;
}

void ScreenFader::GotoScene(E_SceneType sceneType) {
    FadeOut([sceneType] {
        // The loader is looked up when the fade completes, so one installed during the fade is the
        // one used.
        if (loader_) loader_(sceneType);
    });
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    SetTrigger("fade_out");
    EnableImage(true);
    AfterFade([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    SetTrigger("fade_in");
    AfterFade([this, onComplete = std::move(onComplete)] {
        // A fade-out begun meanwhile keeps its image.
        if (state_ == "ScreenFader_In") EnableImage(false);
        if (onComplete) onComplete();
    });
}

void ScreenFader::OnLevelFinishedLoading(const std::string&) {
    if (state_ == "ScreenFader_Out") FadeIn(nullptr);
}

void ScreenFader::Draw() {
    if (!imageEnabled_ || coverage_ <= 0) return;
    auto& d = engine::render::Draw2D::Get();
    float w = static_cast<float>(engine::render::Screen::width()), h = static_cast<float>(engine::render::Screen::height());
    engine::Color cover = kCover;
    cover.a = coverage_;
    d.FillRect({0, 0, w, h}, cover, kFaderOrder);
}
