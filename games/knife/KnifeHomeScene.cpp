// The knife home scene and the gift's burst of apples.
#include <cmath>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/ScenePieces.h"
#include "core/windows/TipUI.h"
#include "core/windows/Toast.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "games/knife/GeneralFunction.h"
#include "games/knife/KnifeArt.h"
#include "games/knife/KnifeScene.h"
#include "games/knife/KnifeShop.h"
#include "games/knife/KnifeUi.h"
#include "games/knife/MainMenu.h"
#include "games/knife/SoundManager.h"

namespace Knife {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
namespace tween = engine::tween;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace ui_parts;

// Apples fly out of the middle of the screen and fade.
class GiftBurst : public engine::Component {
public:
    // The twelve apples leave at 30-degree steps from 10 degrees: 10, 40, 70 and so on to 340.
    // Each target point is the unit direction times 300, so they end on a circle of radius 300
    // around the burst.
    void Start() override {
        const auto& apple = KnifeArt::Get().apple;
        for (int i = 0; i < 12; ++i) {
            ui::Image* img = Picture(transform(), "Apple", apple, 70, {0, 0});
            const float a = glm::radians(30.0f * i + 10);
            auto* rt = img->rectTransform();
            // The setter holds a handle rather than the raw rect, so a step that runs after the
            // picture is gone does nothing.
            tween::To([] { return Vec2(0, 0); },
                      [h = engine::Handle<ui::RectTransform>(rt)](Vec2 p) {
                          if (h) h->setAnchoredPosition(p);
                      },
                      Vec2(std::cos(a), std::sin(a)) * 300.0f, 1.2f)
                .SetEase(tween::Ease::OutCubic)
                .SetLink(this);
            tween::FadeTo(img, 0, 1.2f, this).SetDelay(0.4f);
        }
        // The fade ends at 0.4 + 1.2 = 1.6 seconds, so removal at 1.7 comes just after it.
        // Lengthen either tween and this must grow too, or the apples vanish half faded.
        engine::Destroy(gameObject(), 1.7f);
    }
};

ui::Toggle* SoundSwitch(Transform* parent, Vec2 pos) {
    Kit::Speaker look;  // a smaller speaker with one wave
    look.bodyX = -14, look.coneX = -4, look.waveX = 6, look.waves = {40};
    return Kit::SpeakerToggle(parent, {0, 1}, pos, Color(0, 0, 0, 0.3f), look);
}
}  // namespace

// Returns only an empty, parentless rect; the apples are made later, in GiftBurst::Start.
GameObject* KnifeScene::BuildGiftBurst() {
    auto* rt = ui::CreateRect("GiftParticle", nullptr, {10, 10});
    rt->gameObject()->AddComponent<GiftBurst>();
    return rt->gameObject();
}

void KnifeScene::BuildHome() {
    engine::Time::setTargetFrameRate(60);
    Kit::MainCamera(5, look::kBackground);
    // The sound object is made only when none is live, so entering this scene with one already
    // running keeps it. KnifeScene.cpp's BuildSound fills the same fields and has to be kept in
    // step.
    if (!SoundManager::instance()) {
        GameObject* go = GameObject::Create("SoundManager");
        auto* s = go->AddComponent<SoundManager>();
        s->efxSource = go->AddComponent<engine::AudioSource>();
        s->efxSource->setLoop(true);
        s->btnSfx = Kit::SoundClip("click");
        s->timeSfx = Kit::SoundClip("timer_tick");
    }

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* general = canvas->gameObject()->AddComponent<GeneralFunction>();
    AppleCorner(c);
    auto* menuRoot = Kit::Fill(c, "MainMenu");
    auto* menu = menuRoot->gameObject()->AddComponent<MainMenu>();
    Transform* m = menuRoot;
    // The art is painted at first use, so this call may do that work before the pictures below are
    // placed. The title screen shows skin 0 until the menu puts another sprite into
    // selectedKnifeImage.
    const auto& art = KnifeArt::Get();

    Kit::LabelAt(m, "TextTitle", engine::l10n::Translate("Kettrin/转盘飞刀"), 84, {0.5f, 1}, {0, -200}, {640, 110},
                 look::kPipLit);
    Kit::ShapeAt(m, "Halo", {460, 460}, {0, 200}, Color(1, 1, 1, 0.06f), ui::ShapeKind::Circle);
    Picture(m, "Wood", art.wood, 380, {0, 200});
    menu->selectedKnifeImage = Picture(m, "SelectedKnife", art.knives[0], 260, {0, -80});

    ui::Button* play = Kit::PillAt(m, "ButtonPlay", engine::l10n::Translate("Kettrin/开始游戏"), {440, 120}, {0, -305},
                                   look::kAccent, theme::kFontTitle);
    ui::Button* shop = Kit::PillAt(m, "ButtonShop", engine::l10n::Translate("Kettrin/商店"), {236, 96}, {-126, -440},
                                   theme::kPrimary);
    ui::Button* gift = Kit::PillAt(m, "ButtonGift", "", {236, 96}, {126, -440}, theme::kSuccess, theme::kFontBody);
    auto* giftText = Kit::Caption(gift)->gameObject();
    // The group goes on the caption alone, so changing its alpha affects the label and not the
    // pill behind it.
    giftText->AddComponent<ui::CanvasGroup>();
    menu->giftButton = gift;
    menu->giftLable = giftText->GetComponent<ui::Text>();
    menu->giftLableCanvasGroup = giftText->GetComponent<ui::CanvasGroup>();
    menu->giftSfx = Kit::SoundClip("gift");
    ui::Button* hall = HomeButton(m, "ButtonHall", {0, 1}, {70, -70});
    menu->SoundToggle = SoundSwitch(m, {170, -70});
    engine::Handle<MainMenu> h(menu);
    // Turns a MainMenu method into a click listener. The lambda keeps a handle and checks it, so a
    // click that arrives after the menu is destroyed is ignored.
    auto bind = [h](ui::Button* b, void (MainMenu::*fn)()) {
        b->onClick.AddListener([h, fn] {
            if (h) (h.get()->*fn)();
        });
    };
    bind(play, &MainMenu::OnPlayClick);
    bind(shop, &MainMenu::OpenShopUI);
    bind(hall, &MainMenu::OnBackHomeBtnClick);

    auto* dark = Kit::Fill(c, "GiftBlackScreen");
    // Being a raycast target, the dim layer takes the touches meant for the menu while it is
    // active. It is built switched off and the menu gets the object to switch.
    Kit::Shape(dark->gameObject(), Color(0, 0, 0, 0.6f), ui::ShapeKind::Rect)->raycastTarget = true;
    dark->gameObject()->SetActive(false);
    menu->giftBlackScreen = dark->gameObject();

    KnifeShop::Build(c);
    // A live toast is reused, while the shop and the tip window are built for this canvas each
    // time.
    if (!Toast::instance()) Toast::Build(c);
    GameObject* tip = TipUI::Build(c);
    general->tipUI = tip;
}

}  // namespace Knife
