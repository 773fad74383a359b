#pragma once
// The knife shop, a panel of both knife scenes that opens on event 7004 and refreshes on 7005:
// one cell per knife skin; choose an unlocked knife, unlock the highlighted one, or unlock a
// random locked one after a flashing draw. Unlocking costs apples, or as many coins when the
// apples are short. The first knife is always unlocked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/EventNode.h"
#include "core/messages/Subscription.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioClip;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Knife {

class KnifeShop;

// A knife skin in the shop: its template and its picture.
struct ShopKnife {
    std::string prefab;
    engine::render::Sprite sprite;
};

class ShopItem : public engine::Component {
public:
    int32_t index = 0;
    engine::Handle<engine::ui::Image> bgImage, knifeImage, lockImage;  // lockImage: the silhouette
    engine::Handle<engine::GameObject> selectIamge;                    // the highlight
    engine::Color unlockKnifeBGColor, lockKnifeBGColor, unlockKnifeColor, lockKnifeColor;
    std::shared_ptr<engine::AudioClip> unlockKnifesfx, lockKnifesfx, confirmKnifeSfx;
    engine::Handle<KnifeShop> shopRef;

    // Stored as "KnifeUnlock_<index>" = 1; the first knife is always unlocked.
    bool KnifeUnlock() const;
    void setKnifeUnlock(bool v);
    bool selected() const;
    void setSelected(bool v);

    void setup(int32_t i, KnifeShop* shop);
    void UpdateUIColor();
    void OnClick();

    static std::string UnlockKey(int32_t index) { return "KnifeUnlock_" + std::to_string(index); }
    // The first knife always; another once its stored flag is 1.
    static bool IsUnlocked(int32_t index);

    void Awake() override;

private:
    Subscriptions subs_;
};

class KnifeShop : public engine::Component, public TolvaneFrameWork::IEventListener {
public:
    // The shop's panel (hidden) and the shop itself under a canvas.
    static KnifeShop* Build(engine::Transform* canvas);
    // The template of one cell ("Knife/ShopItem").
    static engine::GameObject* BuildCell();

    engine::Handle<engine::GameObject> shopUIParent;
    std::string shopKnifePrefab = "Knife/ShopItem";
    engine::Handle<engine::Transform> shopPageContent;
    engine::Handle<engine::ui::Text> unlockKnifeCounterLbl;
    engine::Handle<engine::ui::Button> unlockNowBtn, unlockRandomBtn;
    engine::Handle<engine::ui::Image> selectedKnifeImageUnlock, selectedKnifeImageLock;
    engine::Handle<engine::GameObject> knifeBackeffect1, knifeBackeffect2;
    int32_t UnlockPrice = 250;
    int32_t UnlockRandomPrice = 250;
    std::vector<ShopKnife> shopKnifeList;
    static inline engine::Handle<ShopItem> selectedItem;
    std::shared_ptr<engine::AudioClip> onUnlocksfx, RandomUnlockSfx;
    std::vector<engine::Handle<ShopItem>> shopItems;
    bool unlockingRandom = false;
    bool drawPaidWithCoins = false;  // how the running draw is paid, fixed at its start

    ShopItem* selectedShopItem() const;
    // The stored chosen knife, or the first when the stored index names no knife.
    int32_t ChosenIndex() const;

    void showShop();
    void UpdateUI();
    void SetupShop();
    void UnlockKnife();
    void UnlockRandomKnife();
    engine::Routine UnlockRandomCoKnife();

    int EventPriority() const override { return 100; }
    bool HandlerEvent(TolvaneFrameWork::EventDefine id, const std::any& param1, const std::any& param2) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Apples short: pay with coins after asking, then `paid`; or the notice that both are short.
    // With `later` the confirmation only checks the balance: `paid` takes the coins itself, in
    // the frame that delivers what they buy (a random draw ends seconds after its start).
    void PayWithCoins(int32_t price, std::function<void()> paid, bool later = false);
    void UnlockCell(ShopItem* cell);
    void StartDraw(bool paidWithCoins);
    bool listening_ = false;
    Subscriptions subs_;
};

}  // namespace Knife
