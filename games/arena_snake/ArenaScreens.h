#pragma once
// Builders of the arena scene's screens on its landscape canvas (1280 x 720): the opening screen,
// the main menu, the in-game panel, the pop-ups and the skin shop. Each fills the managers'
// fields with the widgets it makes and binds the buttons to their operations.
#include <functional>
#include <memory>
#include <string>

#include "core/messages/Subscription.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brevan::Kesmiro {

class ArenaRoot;
class GUiManager;
class MyAdsManager;
class SkinManager;
class SoundManager;
class AnalyticLogManager;
class AdvertisementManager;
struct SceneWidgets;

namespace screens {

struct Context {
    engine::Transform* canvas = nullptr;
    ArenaRoot* root = nullptr;
    GUiManager* gui = nullptr;
    MyAdsManager* ads = nullptr;
    SkinManager* skins = nullptr;
    SoundManager* sound = nullptr;
    AnalyticLogManager* analytics = nullptr;
    AdvertisementManager* house = nullptr;
    std::shared_ptr<SceneWidgets> widgets;
    Subscriptions* subs = nullptr;
};

void BuildMainMenu(Context& c);
void BuildInGame(Context& c);
void BuildSkinShop(Context& c);
void BuildBoosterPopUp(Context& c);
void BuildCoinPanel(Context& c);
void BuildEndPopUps(Context& c);     // revive, statistics, double XP, the XP flyer, new level
void BuildWalletPopUps(Context& c);  // the free-coin offer, coins earned, the house advert
void BuildOpening(Context& c);

// Shared pieces.
// The Chinese entry of a text row: the scene's own caption.
const std::string& Zh(int row);
// A full-screen layer, dimmed when asked (the dim takes the taps meant for what lies beneath).
engine::ui::RectTransform* Layer(engine::Transform* parent, const std::string& name, bool dim);
// A label centred at `pos` of its parent's centre.
engine::ui::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                          engine::Vec2 pos, engine::Vec2 box, engine::Color colour = engine::Color::White());
// A pill button at `pos`; its caption stays its child "Text".
engine::ui::Button* Pill(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 size,
                         engine::Vec2 pos, engine::Color colour, int fontSize);
// Moves a label to `pos` of its parent's centre in a box of `size` (a button's caption beside
// its picture); returns it.
engine::ui::Text* Reframe(engine::ui::Text* t, engine::Vec2 pos, engine::Vec2 size);
// A round close button at the top right of a card of that size.
engine::ui::Button* CloseAt(engine::Transform* card, engine::Vec2 cardSize);
// A click on the button plays the arena's button sound and runs `fn`.
void OnClick(Context& c, engine::ui::Button* b, std::function<void()> fn);

}  // namespace screens
}  // namespace Brevan::Kesmiro
