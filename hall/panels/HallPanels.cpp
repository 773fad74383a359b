// The hall's panels in the shared look: each is a full-screen dim layer (which also keeps clicks
// from the hall below) holding a rounded card, with the child names its controller binds.
#include "hall/panels/HallPanels.h"

#include <string>

#include <fmt/format.h>

#include "core/messages/EventDispatcher.h"
#include "core/messages/Subscription.h"
#include "core/kit/Kit.h"
#include "core/language/LanguageDefine.h"
#include "core/language/LanuageController.h"
#include "core/data/ReliveData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "hall/panels/SettingUI.h"
#include "hall/panels/ShopUI.h"
#include "hall/panels/SignSystem.h"
#include "hall/panels/SignUI.h"
#include "hall/panels/StoreUI.h"
#include "hall/screen/HallText.h"

namespace MiniGamesHall {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::Transform;
using engine::Vec2;

constexpr Color kCoinEdge = Color::Rgb(0xE09A1F);
constexpr Color kVideo = Color::Rgb(0xFF7A45);

// Shows a day's "signed" mark while its toggle is on.
class DayMark : public engine::Component {
public:
    engine::Handle<ui::Toggle> toggle;
    engine::Handle<engine::GameObject> mark;
    void LateUpdate() override {
        if (toggle && mark && mark->activeSelf() != toggle->isOn()) mark->SetActive(toggle->isOn());
    }
};

using Kit::CloseButton;
using Kit::Label;
using Kit::Place;
using Kit::Shape;

// Makes an existing label follow the language, in the hall's three.
void FollowLanguage(Transform* label, Words words) {
    if (!label) return;
    auto* l = label->gameObject()->AddComponent<HallLabel>();
    l->words = std::move(words);
    l->Refresh();
}

ui::Text* Caption(Transform* parent, const std::string& name, Words words, int size, Vec2 box,
                  ui::TextAnchor align = ui::TextAnchor::MiddleCenter, Color color = theme::kText) {
    ui::Text* t = Label(parent, name, "", size, box, align, color);
    FollowLanguage(t->transform(), std::move(words));
    return t;
}

// A gold coin with a darker rim.
ui::Image* Coin(Transform* parent, const std::string& name, float size) {
    ui::Image* coin = Shape(parent, name, {size, size}, theme::kCoin, ui::ShapeKind::Circle);
    coin->shadow = true;
    ui::Image* rim = Shape(coin->transform(), "Rim", {size * 0.7f, size * 0.7f}, kCoinEdge, ui::ShapeKind::Circle);
    rim->outline = size * 0.08f;
    return coin;
}

// A play sign: the indicator of the video buttons.
ui::Image* PlayIcon(Transform* parent, const std::string& name, float size) {
    ui::Image* disc = Shape(parent, name, {size, size}, Color(1, 1, 1, 0.22f), ui::ShapeKind::Circle);
    ui::Image* tri = Kit::ShapeAt(disc->transform(), "Triangle", {size * 0.5f, size * 0.5f}, {size * 0.05f, 0},
                                  theme::kText, ui::ShapeKind::Polygon);
    tri->sides = 3;
    tri->transform()->setLocalEulerAngles({0, 0, -90});
    return disc;
}

// The full-screen layer and its card. The card is a sibling drawn first when `cardIsSibling`
// (panels whose bound children sit at the layer's top level), else the returned parent.
struct Layer {
    ui::RectTransform* root;
    ui::Image* card;
};
Layer MakeLayer(const std::string& name, Transform* parent, const std::string& cardName, Vec2 cardSize) {
    auto* root = ui::CreateRect(name, parent, {720, 1280});
    root->StretchToParent();
    auto* dim = root->gameObject()->AddComponent<ui::Image>();
    dim->setColor(theme::kDim);
    root->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = ui::CreatePanel(cardName, root, cardSize);
    Kit::PopOnShow::Add(root, card, true);  // a panel's head and content sit beside its card
    return {root, card};
}

// A row inside a card: a raised rounded strip.
ui::Image* Strip(Transform* parent, const std::string& name, Vec2 size, Vec2 at, Color color = theme::kSurfaceRaised) {
    ui::Image* s = ui::CreatePanel(name, parent, size, color);
    Place(s->rectTransform(), at);
    s->shadow = false;
    return s;
}

// A button whose caption object carries the given name.
ui::Button* NamedCaptionButton(Transform* parent, const std::string& name, const std::string& captionName, Vec2 size,
                               Color color, Vec2 at) {
    ui::Button* b = ui::CreateButton(name, parent, "", size, color);
    Place(b, at);
    if (Transform* caption = b->transform()->Find("Text")) caption->gameObject()->name = captionName;
    return b;
}

// A balance pill: coin icon and the amount in `textName`.
ui::Image* BalancePill(Transform* parent, const std::string& name, const std::string& textName, Vec2 at) {
    ui::Image* pill = Shape(parent, name, {190, 60}, Color(0, 0, 0, 0.28f), ui::ShapeKind::Capsule);
    Place(pill->rectTransform(), at);
    Place(Coin(pill->transform(), "Icon", 46)->rectTransform(), {-66, 0});
    Place(Label(pill->transform(), textName, "0", theme::kFontBody, {120, 56}, ui::TextAnchor::MiddleLeft, theme::kCoin), {18, 0});
    return pill;
}

// A card that is pressed as a whole: a raised rounded box with a button on it (the settings'
// login card, the shop's task rows).
ui::RectTransform* PressCard(Transform* parent, const std::string& name, Vec2 size, Vec2 at) {
    auto* rt = Place(ui::CreateRect(name, parent, size), at);
    ui::Image* bg = rt->gameObject()->AddComponent<ui::Image>();
    bg->shape = ui::ShapeKind::RoundedRect;
    bg->cornerRadius = theme::kCornerRadius;
    bg->setColor(theme::kSurfaceRaised);
    bg->shadow = true;
    rt->gameObject()->AddComponent<ui::Button>();
    return rt;
}

// The head of a coin panel at `y` of its layer: the title, the close button named `closeName`
// and the balance pill ("ImageCoin" with its "TextCoin").
Transform* CoinHead(Transform* root, float y, Words title, const std::string& closeName) {
    auto* head = Place(ui::CreateRect("Head", root, {640, 180}), {0, y});
    Place(Caption(head, "TextTitle", std::move(title), theme::kFontTitle, {400, 70}), {0, 40});
    CloseButton(head, closeName, {264, 54});
    BalancePill(head, "ImageCoin", "TextCoin", {0, -34});
    return head;
}

// A panel built hidden: the hall opens it, and its controller wakes on that first showing.
template <class Controller>
engine::GameObject* BuiltHidden(Transform* root) {
    engine::GameObject* go = root->gameObject();
    go->SetActive(false);
    go->AddComponent<Controller>();
    return go;
}

// ---- the sign-in panel

ui::Toggle* DayToggle(Transform* parent, int day, Vec2 size, Vec2 at) {
    auto* rt = Place(ui::CreateRect("Day" + std::to_string(day), parent, size), at);
    auto* toggle = rt->gameObject()->AddComponent<ui::Toggle>();
    toggle->setInteractable(false);  // the days are shown, not pressed
    toggle->transition = ui::Transition::None;
    toggle->pressMotion = false;
    ui::Image* bg = ui::CreatePanel("Background", rt, size, day == 7 ? Color::Rgb(0x3A3566) : theme::kSurfaceRaised);
    bg->shadow = false;
    toggle->targetGraphic = bg;
    Place(Label(rt, "TextDay", "", theme::kFontSmall, {size.x, 34}, ui::TextAnchor::MiddleCenter, theme::kTextMuted),
          {0, size.y * 0.5f - 24});
    FollowLanguage(rt->Find("TextDay"), {"第" + std::to_string(day) + "天", "Day " + std::to_string(day), "Ngày " + std::to_string(day)});
    Place(Coin(rt, "ImageCoin", day == 7 ? 64 : 52)->rectTransform(), {0, 4});
    // Shown instead of the coin on a day that opens a game.
    ui::Image* gift = Kit::ShapeAt(rt, "ImageGift", {64, 64}, {0, 4}, Color::Rgb(0xC86BFA), ui::ShapeKind::Star);
    gift->sides = 5;
    gift->shadow = true;
    Place(Label(rt, "TextPrize", "", theme::kFontSmall, {size.x - 8, 36}, ui::TextAnchor::MiddleCenter, theme::kCoin),
          {0, -size.y * 0.5f + 26});
    // Shown while the day is signed: a green wash and a check badge in the corner.
    ui::Image* done = Shape(rt, "Signed", size, Color(0.18f, 0.76f, 0.48f, 0.22f), ui::ShapeKind::RoundedRect,
                            theme::kCornerRadius);
    ui::Image* badge = Kit::ShapeAt(done->transform(), "Badge", {40, 40}, {size.x * 0.5f - 12, size.y * 0.5f - 12},
                                    theme::kSuccess, ui::ShapeKind::Circle);
    badge->shadow = true;
    struct Stroke {
        Vec2 at;
        float length, angle;
    };
    for (Stroke st : {Stroke{{-6, -2}, 13, -45}, Stroke{{4, 1}, 21, 45}}) {
        ui::Image* bar = Shape(badge->transform(), "Tick", {st.length, 6}, theme::kText, ui::ShapeKind::Capsule);
        Place(bar->rectTransform(), st.at);
        bar->transform()->setLocalEulerAngles({0, 0, st.angle});
    }
    done->gameObject()->SetActive(false);
    auto* mark = rt->gameObject()->AddComponent<DayMark>();
    mark->toggle = toggle;
    mark->mark = done->gameObject();
    return toggle;
}

engine::GameObject* BuildSign(Transform* parent) {
    Layer layer = MakeLayer("SignUI", parent, "Panel", {640, 800});
    Transform* panel = layer.card->transform();
    Place(Caption(panel, "TextTitle", {"每日签到", "Daily Sign-in", "Điểm danh hằng ngày"}, theme::kFontTitle, {520, 70}), {0, 340});
    Place(Caption(panel, "TextHint", {"每天签到领取奖励, 第七天有大礼", "Sign in every day; day 7 brings the big prize", "Điểm danh mỗi ngày; ngày thứ 7 có quà lớn"},
                    theme::kFontSmall, {560, 40}, ui::TextAnchor::MiddleCenter, theme::kTextMuted),
          {0, 286});
    CloseButton(panel, "ButtonClose", {284, 364});

    auto* group = Place(ui::CreateRect("ToggleGroup", panel, {580, 400}), {0, 20});
    const Vec2 cell{134, 186};
    const float gap = 14;
    const float left = -(4 * cell.x + 3 * gap) * 0.5f + cell.x * 0.5f;
    for (int i = 0; i < 4; ++i) DayToggle(group, i + 1, cell, {left + i * (cell.x + gap), 100});
    for (int i = 0; i < 2; ++i) DayToggle(group, i + 5, cell, {left + i * (cell.x + gap), -100});
    float wide = cell.x * 2 + gap;
    DayToggle(group, 7, {wide, cell.y}, {left + 2 * (cell.x + gap) + (wide - cell.x) * 0.5f, -100});

    NamedCaptionButton(panel, "ButtonSign", "TextSignBtn", {270, theme::kButtonHeight}, theme::kPrimary, {-145, -300});
    ui::Button* video = NamedCaptionButton(panel, "ButtonVideoSign", "TextVideoSignBtn", {270, theme::kButtonHeight}, kVideo,
                                           {145, -300});
    Shape(video->transform(), "ImageLoadAd", {270, theme::kButtonHeight}, Color(1, 1, 1, 0.12f), ui::ShapeKind::RoundedRect,
          theme::kCornerRadius);
    // A video badge on the button's corner while a video sign is possible.
    ui::Image* badge = Kit::ShapeAt(video->transform(), "ImageLoading", {50, 50}, {128, 42}, theme::kText,
                                    ui::ShapeKind::Circle);
    badge->shadow = true;
    ui::Image* play = Kit::ShapeAt(badge->transform(), "Triangle", {24, 24}, {2, 0}, kVideo, ui::ShapeKind::Polygon);
    play->sides = 3;
    play->transform()->setLocalEulerAngles({0, 0, -90});

    engine::GameObject* go = layer.root->gameObject();
    go->AddComponent<SignSystem>();
    go->AddComponent<SignUI>();
    return go;
}

// ---- the settings panel

engine::GameObject* BuildSetting(Transform* parent) {
    Layer layer = MakeLayer("SettingUI", parent, "Card", {640, 620});
    Transform* root = layer.root;
    auto* head = Place(ui::CreateRect("Head", root, {640, 100}), {0, 252});
    Place(Caption(head, "TextTitle", {"设置", "Settings", "Cài đặt"}, theme::kFontTitle, {400, 70}), {0, 0});
    CloseButton(head, "ButtonReturn", {264, 6});

    auto* content = Place(ui::CreateRect("Content", root, {640, 520}), {0, -40});
    // The login card: avatar, name, state and the reward line.
    ui::RectTransform* loginRt = PressCard(content, "ButtonLogin", {570, 210}, {0, 130});
    ui::Image* avatar = Kit::ShapeAt(loginRt, "ImageHead", {120, 120}, {-196, 0}, theme::kPrimary,
                                     ui::ShapeKind::Circle);
    Kit::ShapeAt(avatar->transform(), "HeadTop", {48, 48}, {0, 18}, Color(1, 1, 1, 0.9f), ui::ShapeKind::Circle);
    Kit::ShapeAt(avatar->transform(), "HeadBody", {80, 40}, {0, -30}, Color(1, 1, 1, 0.9f), ui::ShapeKind::Capsule);
    Place(Label(loginRt, "TextName", "", theme::kFontTitle, {230, 60}, ui::TextAnchor::MiddleLeft), {-5, 52});
    Kit::ShapeAt(loginRt, "StatePill", {180, 52}, {180, 52}, theme::kPrimary, ui::ShapeKind::Capsule);
    Place(Label(loginRt, "Text", "", theme::kFontSmall, {176, 52}), {180, 52});
    Place(Label(loginRt, "TextContent", "", theme::kFontBody, {300, 56}, ui::TextAnchor::MiddleLeft, theme::kTextMuted), {30, -34});
    auto* reward = Place(ui::CreateRect("Content", loginRt, {150, 60}), {200, -34});
    Place(Coin(reward, "ImageCoin", 44)->rectTransform(), {-40, 0});
    Place(Label(reward, "TextCoin", fmt::format("+{}", SettingUI::kLoginBonus), theme::kFontBody, {90, 56},
                ui::TextAnchor::MiddleLeft, theme::kCoin),
          {30, 0});

    // The language row.
    Strip(content, "LanguageRow", {570, 120}, {0, -60});
    Place(Caption(content, "TextLanguageTitle", {"语言", "Language", "Ngôn ngữ"}, theme::kFontBody, {200, 60}, ui::TextAnchor::MiddleLeft),
          {-170, -60});
    ui::Dropdown* dropdown = ui::CreateDropdown("Dropdown", content, {"中文", "English", "Tiếng Việt"}, {280, 80});
    Place(dropdown, {120, -60});
    if (Transform* caption = dropdown->transform()->Find("Label")) caption->gameObject()->name = "TextLanguage";
    dropdown->gameObject()->AddComponent<LanuageController>();

    Place(Caption(content, "TextVersion", {"小游戏合集", "Game Box", "Hộp Trò Chơi"}, theme::kFontSmall, {400, 40}, ui::TextAnchor::MiddleCenter,
                    theme::kTextMuted),
          {0, -196});

    return BuiltHidden<SettingUI>(root);
}

// ---- the free-coin shop

// A task row: caption, reward coin, today's count and the action indicator on the right.
ui::Button* TaskRow(Transform* parent, const std::string& name, const std::string& countName, Vec2 at, Color accent) {
    ui::RectTransform* rt = PressCard(parent, name, {570, 170}, at);
    // The caption comes first: the shop writes the first label under the button.
    Place(Label(rt, "Text", "", 28, {390, 56}, ui::TextAnchor::MiddleLeft), {-50, 30});
    Place(Coin(rt, "ImageCoin", 52)->rectTransform(), {-222, -34});
    Place(Label(rt, countName, "", theme::kFontSmall, {300, 44}, ui::TextAnchor::MiddleLeft, theme::kTextMuted), {-40, -34});
    ui::Image* go = Kit::ShapeAt(rt, "Action", {96, 96}, {205, 0}, accent, ui::ShapeKind::Circle);
    go->shadow = true;
    return rt->gameObject()->GetComponent<ui::Button>();
}

engine::GameObject* BuildShop(Transform* parent) {
    Layer layer = MakeLayer("ShopUI", parent, "Card", {640, 660});
    Transform* root = layer.root;
    CoinHead(root, 230, {"免费金币", "Free Coins", "Xu miễn phí"}, "ButtonReturn");

    auto* content = Place(ui::CreateRect("Content", root, {640, 460}), {0, -70});
    ui::Button* video = TaskRow(content, "ButtonAddCoin", "TextLookAdCount", {0, 100}, kVideo);
    Transform* action = video->transform()->Find("Action");
    PlayIcon(action, "Play", 96);
    // A halo round the action while a video can be watched.
    ui::Image* ready = Kit::ShapeAt(video->transform(), "ImageLoading", {116, 116}, {205, 0}, Color(1, 1, 1, 0.85f),
                                    ui::ShapeKind::Circle);
    ready->outline = 5;
    Shape(video->transform(), "ImageLoadAd", {570, 170}, Color(1, 1, 1, 0.10f), ui::ShapeKind::RoundedRect, theme::kCornerRadius)
        ->gameObject()
        ->SetActive(false);

    ui::Button* share = TaskRow(content, "ButtonShare", "TextShareCount", {0, -100}, theme::kSuccess);
    FollowLanguage(share->transform()->Find("Text"), {"分享游戏获得10", "Share to get 10", "Chia sẻ để nhận 10"});
    // A share sign: three dots joined.
    Transform* shareAction = share->transform()->Find("Action");
    for (float angle : {30.5f, -30.5f}) {
        ui::Image* link = Kit::ShapeAt(shareAction, "Link", {40, 5}, {-1, angle > 0 ? 10.0f : -10.0f}, theme::kText,
                                       ui::ShapeKind::Capsule);
        link->transform()->setLocalEulerAngles({0, 0, angle});
    }
    for (Vec2 p : {Vec2{-18, 0}, Vec2{16, 20}, Vec2{16, -20}})
        Place(Shape(shareAction, "Dot", {22, 22}, theme::kText, ui::ShapeKind::Circle)->rectTransform(), p);

    return BuiltHidden<ShopUI>(root);
}

// ---- the store's ad-click task

engine::GameObject* BuildStore(Transform* parent) {
    Layer layer = MakeLayer("StoreUI", parent, "Card", {640, 640});
    Transform* root = layer.root;
    CoinHead(root, 220, {"每日任务", "Daily Task", "Nhiệm vụ ngày"}, "BtnHome");

    auto* content = Place(ui::CreateRect("Content", root, {640, 420}), {0, -90});
    Strip(content, "TaskRow", {570, 200}, {0, 80});
    Place(Coin(content, "ImageReward", 80)->rectTransform(), {-200, 100});
    Place(Label(content, "TextReward", fmt::format("+{}", StoreUI::kClickCoins), theme::kFontBody, {120, 50},
                ui::TextAnchor::MiddleCenter, theme::kCoin),
          {-200, 34});
    Place(Caption(content, "TextTask", {"点击广告5次", "Click ads 5 times", "Nhấn quảng cáo 5 lần"}, theme::kFontBody, {330, 56},
                    ui::TextAnchor::MiddleLeft),
          {50, 130});
    ui::Image* track = Kit::ShapeAt(content, "Progress", {330, 26}, {50, 70}, Color(0, 0, 0, 0.3f),
                                    ui::ShapeKind::Capsule);
    ui::Image* fill = Shape(track->transform(), "Fill", {330, 26}, theme::kCoin, ui::ShapeKind::Capsule);
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->setFillAmount(0);
    Place(Label(content, "TextProgress", "0/5", theme::kFontSmall, {330, 36}, ui::TextAnchor::MiddleRight, theme::kTextMuted),
          {50, 30});

    ui::Button* click = ui::CreateButton("ButtonClickAds", content, "", {360, theme::kButtonHeight}, kVideo);
    Place(click, {0, -120});
    FollowLanguage(click->transform()->Find("Text"), {"点击广告", "Click an ad", "Nhấn quảng cáo"});

    return BuiltHidden<StoreUI>(root);
}

}  // namespace

engine::GameObject* BuildSignPanel(Transform* parent) { return BuildSign(parent); }
engine::GameObject* BuildSettingPanel(Transform* parent) { return BuildSetting(parent); }
engine::GameObject* BuildShopPanel(Transform* parent) { return BuildShop(parent); }
engine::GameObject* BuildStorePanel(Transform* parent) { return BuildStore(parent); }

}  // namespace MiniGamesHall
