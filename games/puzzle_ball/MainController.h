#pragma once
// The pipe puzzle's main scene ("PuzzleBall_Main"): loads the current level into the board,
// moves the progress on when the level is solved or skipped, opens the win dialog after the
// ball's roll, offers the skip by rewarded video, and leads back to the level select or the
// hall. With it: the win and skip dialogs and the hint's video button.
#include <string>
#include <vector>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/puzzle_ball/Dialog.h"
#include "games/puzzle_ball/SceneBase.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace MiniGames::PuzzleBall {

class MainController : public BaseController {
public:
    static inline engine::Handle<MainController> instance;

    bool isComplete = false;
    engine::Handle<engine::Transform> skipLevelTr, hintTr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnComplete();
    void OnBallToGoal();
    void SkipLevel();
    void OnBackHome();
    void OnBackMain();
    void ReturnSelectLevel();

    // False when the level could not be loaded (the scene then goes back to the level select).
    bool loaded() const { return loaded_; }

private:
    void ShowWin();
    bool loaded_ = false;
};

class WinDialog : public Dialog {
public:
    std::vector<engine::Handle<engine::GameObject>> stars;  // three, left to right
    engine::Handle<engine::ui::Text> levelName;

    void Start() override;
    void OnNextClick();

private:
    engine::Routine RevealStars();
};

class SkipLevelDialog : public Dialog {
public:
    engine::Handle<engine::ui::Text> message;

    void Show() override;
    void OnYes();
};

// The button in the board's hint panel: a rewarded video, then the hint's reveal.
class PuzzleBall_ButtonGetHint : public engine::Component {
public:
    engine::Handle<engine::ui::Image> imageLoading;  // the spinner, shown while a video is asked for
    engine::Handle<engine::ui::Image> imageLoadAd;
    engine::Handle<engine::ui::Button> buttonGetHint;
    engine::Handle<engine::ui::Text> textContent;
    float time = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ButtonGetHint_OnClick();
    // Hands the reveal to the ad bridge's next-frame queue.
    void OnLoadADFinished();

private:
    void Reveal();
    Subscriptions subs_;
};

}  // namespace MiniGames::PuzzleBall
