/*
 * Builds a message box and drives it from bus events, as a question with two buttons or a notice
 * with one on the same card. Awake finds the parts by the names Build gave them; ShowTip and
 * ShowDialog then refresh the captions, drop old listeners, choose the visible buttons and bind
 * the new callbacks. Closing deactivates the object, and OnDisable puts the placeholder texts back
 * and drops the button listeners, so nothing of one message reaches the next. A list of short
 * texts with a random pick follows at the end.
 */
#include "core/windows/TipUI.h"

#include "core/language/LanguageDefine.h"
#include "core/messages/EventDispatcher.h"
#include "core/windows/OpenPanels.h"
#include "core/helpers/MethodExtension.h"
#include "core/kit/Kit.h"
#include "engine/runtime/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

using GameCore::EMessageType;
namespace ui = engine::ui;
namespace theme = engine::ui::theme;

engine::GameObject* TipUI::Build(engine::Transform* parent) {
    engine::GameObject* go = Kit::Fill(parent, "TipUI")->gameObject();
    // Switched off before TipUI is added below, so Awake waits for the first activation and finds
    // the children in place.
    go->SetActive(false);
    // Its own canvas keeps the box above whatever screen it sits on.
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 500;
    go->AddComponent<ui::CanvasGroup>();
    Kit::Shape(go, theme::kDim, ui::ShapeKind::Rect)->raycastTarget = true;  // keeps clicks from the screen below

    ui::Image* card = Kit::Panel(go->transform(), "Panel", {600, 460});
    engine::Transform* panel = card->transform();
    Kit::Shape(Kit::At(panel, "Accent", {0.5f, 1}, {64, 6}, {0, -104}, {0.5f, 0.5f})->gameObject(), theme::kPrimary,
               ui::ShapeKind::Capsule)
        ->raycastTarget = false;  // a thin accent bar under the title

    ui::RectTransform* title = Kit::Label(panel, "TextTitle", "提示", theme::kFontTitle, {-48, 80})->rectTransform();
    // Stretched across the card's top, the width of -48 means 48 less than the card: 600 - 48 =
    // 552. The title takes the strip from 20 to 100 below the top edge, and the accent bar begins
    // at 101.
    title->setAnchors({0, 1}, {1, 1});
    title->setPivot({0.5f, 1});
    title->setAnchoredPosition({0, -20});

    ui::Text* content = Kit::Label(panel, "TextContent", "内容", theme::kFontBody, {0, 0}, ui::TextAnchor::MiddleCenter,
                                   theme::kTextMuted);
    content->shadow = false;
    content->rectTransform()->StretchToParent();
    // The text fills what the other parts leave: it starts 24 above the buttons, ends 124 below
    // the card's top and keeps 40 free at either side.
    content->rectTransform()->setOffsetMin({40, 40 + theme::kButtonHeight + 24});
    content->rectTransform()->setOffsetMax({-40, -124});

    // Pill buttons along the card's foot.
    auto button = [panel](const char* name, const std::string& caption, engine::Color colour, float x, float width) {
        ui::Button* b = Kit::PillButton(panel, name, caption, {width, theme::kButtonHeight}, colour);
        auto* rt = static_cast<ui::RectTransform*>(b->transform());
        // Anchor and pivot both sit at the bottom centre, so x counts from the card's middle and
        // the lower edge is 40 above the foot for a button of any height.
        rt->setAnchors({0.5f, 0}, {0.5f, 0});
        rt->setPivot({0.5f, 0});
        rt->setAnchoredPosition({x, 40});
    };
    const float wide = 440, half = 250, gap = 12;
    // Captions in the message table's language at the time the scene builds its box.
    const std::string ok = LanguageDefine::Get(LanguageKey::Confirm), cancel = LanguageDefine::Get(LanguageKey::Cancel);
    // All three buttons are built here and overlap: the pair stands at 131 and -131 with 12
    // between them, and the single one lies across the middle. ShowTip and ShowDialog switch on
    // one set and switch off the other.
    button("ButtonPositive", ok, theme::kPrimary, (half + gap) * 0.5f, half);
    button("ButtonNegative", cancel, theme::kSurfaceRaised, -(half + gap) * 0.5f, half);
    button("ButtonConfirm", ok, theme::kPrimary, 0, wide);
    go->AddComponent<TipUI>();
    return go;
}

void TipUI::Awake() {
    // The paths must match the names used in Build. A part that is not found leaves its handle
    // empty, which the methods below test for before they use it.
    textTitle_ = MethodExtension::GetComponentByPath<ui::Text>(this, "Panel/TextTitle");
    textContent_ = MethodExtension::GetComponentByPath<ui::Text>(this, "Panel/TextContent");
    buttonPositive_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Panel/ButtonPositive");
    buttonNegative_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Panel/ButtonNegative");
    buttonConfirm_ = MethodExtension::GetComponentByPath<ui::Button>(this, "Panel/ButtonConfirm");
    subs_.Listen(EMessageType::InitTipButtonText, this, &TipUI::InitTipButtontext);
    subs_.Listen(EMessageType::ShowTip, this, &TipUI::ShowTip);
    subs_.Listen(EMessageType::ShowDialog, this, &TipUI::ShowDialog);
    subs_.Listen(EMessageType::CloseTip, this, &TipUI::CloseTip);
}

void TipUI::CaptionsFromLanguage() {
    if (captionsGiven_) return;  // a sender's own captions stay until it changes them
    std::string confirm = LanguageDefine::Get(LanguageKey::Confirm), cancel = LanguageDefine::Get(LanguageKey::Cancel);
    SetCaption(buttonPositive_, confirm);
    SetCaption(buttonConfirm_, confirm);
    SetCaption(buttonNegative_, cancel);
}

void TipUI::OnEnable() {
    CaptionsFromLanguage();
    // Pop in: the card grows from slightly small with a little overshoot while the dim fades in.
    Kit::PopLayerIn(this, transform()->Find("Panel"));
}

void TipUI::OnDisable() {
    if (textTitle_) textTitle_->setText("提示");
    if (textContent_) textContent_->setText("内容");
    // Dropping the listeners also frees the callbacks and whatever they captured.
    Clear(buttonPositive_);
    Clear(buttonNegative_);
    Clear(buttonConfirm_);
}

void TipUI::Clear(ui::Button* button) {
    if (button) button->onClick.RemoveAllListeners();
}

void TipUI::Show(ui::Button* button, bool visible) {
    if (button) button->gameObject()->SetActive(visible);
}

// Adds a listener without replacing earlier ones, so the callers clear the button first; otherwise
// one click would run the old action as well. The listener owns the callback and keeps it until
// the button is cleared.
void TipUI::Bind(ui::Button* button, std::function<void()> action) {
    if (!button) return;
    engine::Handle<TipUI> self(this);
    button->onClick.AddListener([self, action = std::move(action)] {
        if (action) action();
        else if (self) self->CloseTip();
    });
}

void TipUI::ShowTip(std::string title, std::string content, DelPositive positive, DelNegative negative) {
    // Needed besides the call in OnEnable: a box that is already open gets no OnEnable for the
    // next message, though the language may have changed since.
    CaptionsFromLanguage();
    // Only the two buttons about to be bound are cleared. The single one is hidden here, and
    // ShowDialog clears it before using it again.
    Clear(buttonPositive_);
    Clear(buttonNegative_);
    Show(buttonPositive_, true);
    Show(buttonNegative_, true);
    Show(buttonConfirm_, false);
    if (textTitle_) textTitle_->setText(std::move(title));
    if (textContent_) textContent_->setText(std::move(content));
    Bind(buttonPositive_, std::move(positive));
    Bind(buttonNegative_, std::move(negative));
    OpenPanels::Add(gameObject());
}

void TipUI::ShowDialog(std::string title, std::string content, DelPositive positive) {
    CaptionsFromLanguage();
    Clear(buttonPositive_);
    Clear(buttonNegative_);
    Clear(buttonConfirm_);
    Show(buttonPositive_, false);
    Show(buttonNegative_, false);
    Show(buttonConfirm_, true);
    if (textTitle_) textTitle_->setText(std::move(title));
    if (textContent_) textContent_->setText(std::move(content));
    Bind(buttonConfirm_, std::move(positive));
}

void TipUI::CloseTip() {
    // The object is only switched off, not destroyed, so the bus listeners from Awake remain and
    // the same box can serve the next message.
    gameObject()->SetActive(false);
    OpenPanels::Remove(gameObject());
}

void TipUI::SetCaption(ui::Button* button, const std::string& text) {
    if (!button) return;
    // The argument true includes inactive objects: captions are also set on buttons that are
    // hidden at the moment.
    if (auto* caption = button->GetComponentInChildren<ui::Text>(true)) caption->setText(text);
}

void TipUI::InitTipButtontext(std::string posBtnText, std::string navBtnText) {
    // Nothing in this class sets it back, so the sender's captions outlast closing and reopening,
    // and a change of language no longer alters them.
    captionsGiven_ = true;
    SetCaption(buttonPositive_, posBtnText);
    // The single button has no text of its own in the event and takes the positive one.
    SetCaption(buttonConfirm_, posBtnText);
    SetCaption(buttonNegative_, navBtnText);
}

// These accessors give null before Awake has found the part and after the part is gone.
ui::Text* TipUI::textTitle() const { return textTitle_.get(); }
ui::Text* TipUI::textContent() const { return textContent_.get(); }
ui::Button* TipUI::buttonPositive() const { return buttonPositive_.get(); }
ui::Button* TipUI::buttonNegative() const { return buttonNegative_.get(); }
ui::Button* TipUI::buttonConfirm() const { return buttonConfirm_.get(); }

const std::vector<std::string>& TipsInfo::Tips() {
    // Built on the first call and kept until the program ends, so the references handed out here
    // and by Desc stay valid.
    static const std::vector<std::string> tips = {
        "感谢各位玩家的支持！",
        "谢谢你陪我们玩了这么久",
        "每一次点击都是对我们最大的鼓励",
        "你的支持是我们更新的动力",
        "休息一下，眼睛也要放个假",
        "程序员的三大难题：命名、缓存和差一错误",
        "在我电脑上是好的",
        "这不是 bug，这是特性",
        "先让它跑起来，再让它跑得对",
        "注释写得好，下班走得早",
        "代码能跑就别动它",
        "明天一定重构",
        "世界上有 10 种人：懂二进制的和不懂的",
        "凌晨三点的代码最有灵感",
        "咖啡是程序员的燃料",
        "没有测试的代码就像没系安全带",
        "删掉的代码永远不会出错",
        "今天也要开开心心地玩游戏",
        "祝你玩得愉快，好运连连！",
    };
    return tips;
}

const std::string& TipsInfo::Desc() {
    const auto& tips = Tips();
    // Relies on Range leaving out its upper bound for integers: with 19 texts the index runs from
    // 0 to 18.
    return tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))];
}
