#pragma once
// The full-screen fade behind a scene switch: fade to the dark background, load after 0.37 s,
// fade back in when the new scene has loaded. Lives on a child of the persistent root.
//
// Its animator has the triggers "fade_out" and "fade_in"; "fade_out" leads to the state
// "ScreenFader_Out" (covered), "fade_in" back to "ScreenFader_In" (clear). Only a load that
// finds the animator in "ScreenFader_Out" fades in, so loads by other routes never do.
#include <functional>
#include <string>

#include "core/scenes/SceneType.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

class ScreenFader : public engine::Component {
public:
    static constexpr float DURATION = 0.37f;
    static ScreenFader* instance() { return instance_.get(); }

    // Fade out, then load through the loader (the scene switch installs itself as the loader, so
    // the fader never calls the switch by name).
    void GotoScene(E_SceneType sceneType);
    using Loader = std::function<void(E_SceneType)>;
    // Returns the previous loader.
    static Loader SetLoader(Loader loader);
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);

    // The animator's current state on its first layer.
    const std::string& CurrentStateName() const { return state_; }
    // How much the screen is covered, 0 (clear) to 1.
    float coverage() const { return coverage_; }
    // Whether the full-screen image is shown (from the start of a fade-out to the end of the
    // fade-in). While it is, it takes every press (engine::input::SetCovered).
    bool imageEnabled() const { return imageEnabled_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetTrigger(const std::string& trigger);
    void EnableImage(bool enabled);
    void OnLevelFinishedLoading(const std::string& scene);
    void Draw();
    // A tween sequence of one interval of DURATION in game time, then `done`.
    void AfterFade(std::function<void()> done);

    static inline engine::Handle<ScreenFader> instance_;
    static inline Loader loader_;
    std::string state_ = "ScreenFader_In";
    float coverage_ = 0;
    float from_ = 0, to_ = 0, elapsed_ = DURATION;
    bool imageEnabled_ = false;
    int sceneLoadedId_ = 0;
    int drawId_ = 0;
};
