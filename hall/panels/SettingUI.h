#pragma once
// The hall's settings panel: the player's login state, the daily 20-coin login bonus and the
// language dropdown "Content/Dropdown" (served by the hall and the language controller).
#include <string>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class SettingUI : public engine::Component {
public:
    static constexpr int kLoginBonus = 20;

    bool isInit() const { return true; }

    void Awake() override;
    void OnEnable() override;
    void Start() override { UpdateSettingUI(); }  // the hall sets the language in its own Awake

    void ButtonLogin_OnClick();
    void ButtonReturn_OnClick();
    // Redraws the login texts in the current language (the UpdateSettingUI message).
    void UpdateSettingUI();
    // Failure callbacks for a social login facility.
    void OnGetFBMyInfoError(const std::string& resultStr);
    void OnLoginFBFailed(bool isCancel, const std::string& errorInfo);

    engine::ui::Button* buttonLogin() const { return buttonLogin_.get(); }
    engine::ui::Button* buttonReturn() const { return buttonReturn_.get(); }
    engine::ui::Text* textContent() const { return textContent_.get(); }
    engine::ui::Text* textState() const { return textState_.get(); }
    engine::ui::Text* textName() const { return textName_.get(); }

private:
    void GrantLoginBonus();
    void LogOut();
    void ShowCoinPrompt(bool shown);
    void ShowFailure(const std::string& text);

    engine::Handle<engine::ui::Button> buttonReturn_, buttonLogin_;
    engine::Handle<engine::ui::Text> textContent_, textCoin_, textName_, textState_;
    engine::Handle<engine::ui::Image> imageCoin_;
    Subscriptions subs_;  // the bus listener, gone with the panel
};
