#pragma once
// The window toolkit's root: the screen-sized parent of every shown window, its input and its
// drawing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/toolkit/Pane.h"
#include "engine/ui/toolkit/Window.h"

namespace engine::toolkit {

// The root: the screen-sized parent of every shown window.
class Root : public Pane {
public:
    static Root* inst();
    static bool exists();
    // Drops every window and object (tests; the app's reset).
    static void ResetForTests();

    void ShowWindow(Window* w);
    void HideWindow(Window* w);
    void HideWindowImmediately(Window* w);
    const std::vector<Window*>& windows() const { return windows_; }

    // Global sound volume of the toolkit (the click sound) and the click sound itself.
    float soundVolume = 1;
    void PlayClickSound();
    // How the click sound is played (the audio service installs it): asset path and volume.
    void SetClickSoundPlayer(std::function<void(const std::string&, float)> player);

    // Sizes the root to the logical screen; called each frame.
    void SyncSize();
    // True when the pointer at this logical screen point (bottom-left origin) is over a
    // touchable toolkit object.
    bool IsOverObject(Vec2 screenPoint);
    // Pointer handling (logical screen coordinates, bottom-left origin): a tap fires onClick on
    // the object that was pressed when the release lands on it too.
    void PointerDown(Vec2 screenPoint);
    void PointerUp(Vec2 screenPoint);
    // A press this soon after a tap and this near it that lands on another object (or on none)
    // is the same tap repeated, as the pointer UI has it (ui::EventSystem::kRepeatTapSeconds):
    // it is held back (engine::input::Swallow) before the game reads the pointer. Run in the
    // input phase.
    void TakeRepeatedTap();

    void Tick(float dt);
    void DrawAll();
    Vec2 ScreenToRoot(Vec2 screenPoint) const;

private:
    Root();
    // The object a tap at this point goes to: the nearest button or listener over it.
    Node* TappableAt(Vec2 screenPoint);
    std::vector<Window*> windows_;
    std::weak_ptr<Node> pressed_;
    // The last tap, for TakeRepeatedTap.
    struct Tap {
        Vec2 at{0, 0};
        double time = -1;
        std::weak_ptr<Node> node;
    } lastTap_;
    std::function<void(const std::string&, float)> clickSoundPlayer_;
};

}  // namespace engine::toolkit
