#pragma once
// The pipe puzzle's level select ("PuzzleBall_SelectLevel"), the game's entry from the hall: one
// button per level of the four worlds in one scrolling list, every tenth level behind a gate
// opened with hall coins or a rewarded video, the world buttons, and the gem gift every eight
// hours.
//
// The gate price is reliveCoin x (level / 10) in whole numbers (20 coins for the eleventh level
// of a world, 100 for the fifty-first), the same in the prompt, the dialog, the test and the
// payment. The gate mark is one number for every world and both modes.
#include <cstdint>
#include <string>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Sprite.h"
#include "games/puzzle_ball/Dialog.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/SceneBase.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace MiniGames::PuzzleBall {

// The coins that open the gate of a level (counted from 0 in its world).
int GatePrice(int level);
bool IsGateLevel(int level);

class SelectLevelControler : public BaseController {
public:
    static inline engine::Handle<SelectLevelControler> instance;
    static constexpr int kGiftMinutes = Prefs::kGiftWaitMinutes;

    engine::Handle<engine::Transform> unlockLevelUI;
    engine::Handle<engine::ui::RectTransform> scrollContent, scrollRect;
    engine::Handle<engine::GameObject> tipUI;
    engine::Handle<engine::ui::Button> giftButton;
    engine::Handle<engine::ui::Text> giftText;

    // The world the next list opens on after a world button (the continue point's otherwise).
    static inline int requestedWorld = -1;

    static int64_t NextGiftTime();
    static int64_t RemendingTimeSpanForGift();
    static bool GiftAvalible();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnBackBtnClick();
    void OnGiftClick();
    // The gift button's caption: its offer when the gift is ready, else the time left.
    void UpdateGiftButton();
    // The list's content y that shows the frontier of the current world in the middle.
    void ScrollToFrontier();

private:
    Subscriptions subs_;
};

class LevelButton : public engine::Component {
public:
    engine::Handle<engine::ui::Text> levelName;
    engine::Handle<engine::ui::Image> background;
    engine::ui::Sprite passed, current, locked;  // unused: the looks are drawn (see Look)
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::GameObject> star1, star2, star3, starsBack, stars, lockIcon;
    int level = 0;  // its index among its siblings: world x 60 + level

    enum class Look { Passed, Current, Locked };
    Look look() const { return look_; }

    void Start() override;
    void OnClick();

private:
    Look look_ = Look::Locked;
    Subscriptions subs_;
};

// Keeps only the level buttons in and near the list's view active, so that the walks over the
// screen's widgets (pointer tests, drawing) pass over a screenful rather than all 240. Every
// button is active for its first frame, where it takes its look.
class LevelListWindow : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> content, viewport;
    float margin = 140;  // canvas units kept beyond the view's edges
    void LateUpdate() override;

private:
    int64_t firstFrame_ = -1;
};

class UnlockLevelUI : public engine::Component {
public:
    engine::Handle<engine::ui::Text> textVideoContent, textCoinContent, textCoins, textContent;
    engine::Handle<engine::ui::Button> buttonClose, buttonVideoUnlock, buttonCoinUnlock;
    engine::Handle<engine::ui::Image> imageLoading;

    void Awake() override;
    void OnEnable() override;
    void SetContent(const std::string& text);
    void ButtonClose_OnClick();
    void ButtonCoinUnlock_OnClick();
    void ButtonVideoUnlock_OnClick();
    void OnLoadAdFinished();
    // The coin caption and the balance.
    void CheckCoin();

private:
    void Unlocked();
    Subscriptions subs_;
};

class WorldItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> lockedImage;
    engine::Handle<engine::ui::Text> progress;
    int world = 0;
    bool isUnlocked = false;

    void Start() override;
    void UpdateUI();
    void OnClick();

private:
    Subscriptions subs_;
};

class UnlockPackageDialog : public Dialog {
public:
    int worldIndex = 0;
    engine::Handle<engine::ui::Text> message;
    void Start() override;
};

}  // namespace MiniGames::PuzzleBall
