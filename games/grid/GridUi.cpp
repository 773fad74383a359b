/*
 * Builds round buttons from plain shapes, makes buttons open levels or scenes, and prepares hidden
 * layers that can fade in. The three jobs are independent: a caller typically makes a button first
 * and then binds it, and puts its own content under the returned layer.
 */
#include "games/grid/GridUi.h"

#include "core/kit/Kit.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "games/grid/kit/SceneButtons.h"
#include "games/grid/kit/UIScreenDisplay.h"

namespace GridUi {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

ui::Button* RoundButton(engine::Transform* parent, const std::string& name, Symbol symbol, Vec2 anchor, Vec2 pos,
                        Color disc, Color ink, float size) {
    auto* b = Kit::RoundControl<ui::Button>(parent, name, anchor, pos, size, disc);
    if (auto* bg = b->gameObject()->GetComponent<ui::Image>()) bg->shadow = true;
    engine::Transform* t = b->transform();
    // The symbols are laid out for a diameter of 88 and scaled from there: at size 44, k is 0.5
    // and the roof measures 22 by 15, raised by 4.5.
    const float k = size / 88;
    switch (symbol) {
        case Symbol::None:
            break;
        case Symbol::Home: {
            ui::Image* roof = Kit::ShapeAt(t, "Roof", {44 * k, 30 * k}, {0, 9 * k}, ink, ui::ShapeKind::Polygon);
            roof->sides = 3;
            Kit::ShapeAt(t, "Walls", {30 * k, 22 * k}, {0, -10 * k}, ink, ui::ShapeKind::Rect);
            // On a nearly opaque disc the door takes the disc's colour and looks like an opening
            // in the walls. A see-through disc colour would hardly show on them, so a dark tint is
            // used instead.
            Kit::ShapeAt(t, "Door", {9 * k, 13 * k}, {0, -14.5f * k}, disc.a > 0.9f ? disc : Color(0, 0, 0, 0.35f),
                         ui::ShapeKind::Rect);
            break;
        }
        case Symbol::Again: {
            ui::Image* ring = Kit::ShapeAt(t, "Ring", {40 * k, 40 * k}, {0, 0}, ink, ui::ShapeKind::Ring);
            ring->outline = 6 * k;
            ring->type = ui::ImageType::Filled;
            ring->fillMethod = ui::FillMethod::Radial360;
            // About 281 of 360 degrees are drawn; the gap leaves room for the arrow head that
            // turns the ring into a replay sign.
            ring->setFillAmount(0.78f);
            ui::Image* head = Kit::ShapeAt(t, "Arrow", {18 * k, 18 * k}, {17 * k, 9 * k}, ink, ui::ShapeKind::Polygon);
            head->sides = 3;
            head->transform()->setLocalEulerAngles({0, 0, 180});
            break;
        }
        case Symbol::Menu:
            // The bars sit at -12, 0 and 12 times k, centred on the button.
            for (int i = 0; i < 3; ++i)
                Kit::ShapeAt(t, "Bar", {38 * k, 6 * k}, {0, (i - 1) * 12 * k}, ink, ui::ShapeKind::Capsule);
            break;
    }
    return b;
}

void BindLoadLevel(ui::Button* button, const std::string& levelName) {
    auto* load = button->gameObject()->AddComponent<LudraGame::UILoadLevel>();
    load->levelName = levelName;
    // The listener keeps a handle and not the raw pointer, so a click after the component is gone
    // does nothing.
    engine::Handle<LudraGame::UILoadLevel> h(load);
    button->onClick.AddListener([h] {
        if (h) h->OnLoadLevel();
    });
}

void BindLoadScene(ui::Button* button, const std::string& sceneToLoad) {
    auto* load = button->gameObject()->AddComponent<LudraGame::ButtonLoadScene>();
    load->sceneToLoad = sceneToLoad;
    // Guarded by a handle in the same way as in BindLoadLevel.
    engine::Handle<LudraGame::ButtonLoadScene> h(load);
    button->onClick.AddListener([h] {
        if (h) h->LoadScene();
    });
}

engine::GameObject* FadingLayer(engine::Transform* canvas, const std::string& name, Color dim) {
    auto* root = Kit::Fill(canvas, name);
    // A clear `dim` adds no image, so the layer itself then catches no taps, even when shown; only
    // its content can.
    if (dim.a > 0) {
        ui::Image* backdrop = Kit::Shape(root->gameObject(), dim, ui::ShapeKind::Rect);
        backdrop->raycastTarget = true;  // a shown screen keeps taps off what lies beneath
    }
    auto* group = root->gameObject()->AddComponent<ui::CanvasGroup>();
    // All three are set so that the hidden layer is neither seen nor in the way: with alpha alone,
    // its backdrop would still swallow taps meant for the screen below.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    root->gameObject()->AddComponent<LudraGame::UIScreenDisplay>();
    return root->gameObject();
}

}  // namespace GridUi
