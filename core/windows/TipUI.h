#pragma once
// The app's message box: a title, a content text and either two buttons (a question) or one (a
// notice), driven through the bus by ShowTip, ShowDialog, CloseTip and InitTipButtonText.
//
// The box registers its listeners the first time its object becomes active and never activates
// itself: a sender activates it before sending ShowTip or ShowDialog. A button whose callback is
// empty closes the box; a given callback does not, its owner closes the box when done.
#include <string>
#include <vector>

#include "core/messages/EMessageType.h"
#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class TipUI : public engine::Component {
public:
    // Builds the box's layout ("TipUI" with Panel/TextTitle, Panel/TextContent,
    // Panel/ButtonPositive, Panel/ButtonNegative, Panel/ButtonConfirm), inactive, under `parent`
    // (null: at the root, with a canvas of its own).
    static engine::GameObject* Build(engine::Transform* parent = nullptr);

    void ShowTip(std::string title, std::string content, DelPositive positive, DelNegative negative);
    void ShowDialog(std::string title, std::string content, DelPositive positive);
    void CloseTip();
    void InitTipButtontext(std::string posBtnText, std::string navBtnText);

    engine::ui::Text* textTitle() const;
    engine::ui::Text* textContent() const;
    engine::ui::Button* buttonPositive() const;
    engine::ui::Button* buttonNegative() const;
    engine::ui::Button* buttonConfirm() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(engine::ui::Button* button, std::function<void()> action);
    static void Clear(engine::ui::Button* button);
    static void Show(engine::ui::Button* button, bool visible);
    static void SetCaption(engine::ui::Button* button, const std::string& text);
    // The captions "确认"/"取消" or "Confirm"/"Cancel" of the current language, each time the box
    // is shown, until a sender gives its own through InitTipButtonText.
    void CaptionsFromLanguage();

    engine::Handle<engine::ui::Text> textTitle_, textContent_;
    engine::Handle<engine::ui::Button> buttonPositive_, buttonNegative_, buttonConfirm_;
    Subscriptions subs_;  // the bus listeners, gone with the box
    bool captionsGiven_ = false;
};

// An empty companion of the message box.
class TipUIMag : public engine::Component {};

// Short tip texts with a random pick.
class TipsInfo {
public:
    static const std::vector<std::string>& Tips();
    static const std::string& Desc();
};
