#pragma once
// The store panel's ad-click task: the fifth press of the day on the ad-click button pays 5
// coins; later presses that day show a notice. The count is CoinEntity's `times`, stored as
// "AdsClickTimes" and reset per day by the coin system.
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class StoreUI : public engine::Component {
public:
    static constexpr int kClicksToPay = 5;
    static constexpr int kClickCoins = 5;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One ad-click press: counts it and pays on the fifth, or shows the daily-limit notice.
    void LoadAds();
    // Counts one press and pays `count` coins when it is the fifth of the day.
    void AdsClickTimeAdd(int count, std::function<void()> callback);

    engine::ui::Button* buttonHome() const { return buttonHome_.get(); }
    engine::ui::Button* buttonClickAds() const { return buttonClickAds_.get(); }
    engine::ui::Text* textCoins() const { return textCoins_.get(); }

private:
    // The first object with this name among the panel and its active descendants.
    engine::GameObject* FindChild(const std::string& name) const;
    void ShowProgress();

    engine::Handle<engine::ui::Button> buttonHome_, buttonClickAds_;
    engine::Handle<engine::ui::Text> textCoins_, textProgress_;
    engine::Handle<engine::ui::Image> progressFill_;
    engine::Handle<engine::GameObject> orginTrans_, targetTrans_;
};
