/*
 * Gives a game scene its way back to the hall. Create builds the round button and attaches
 * HomeBtn, whose Awake hooks the click to the scene change.
 */
#include "hall/screen/HomeBtn.h"

#include "core/scenes/SceneMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "hall/screen/HallArt.h"
#include "sdk/AdsManager.h"

void HomeBtn::Awake() {
    if (auto* b = gameObject()->GetComponent<engine::ui::Button>()) {
        engine::Handle<HomeBtn> self(this);
        // The handle is tested because the button could still fire after this component is gone.
        b->onClick.AddListener([self] {
            if (self) self->OnBtnHomeClick();
        });
    }
}

void HomeBtn::OnBtnHomeClick() {
    SceneMgr* mgr = SceneMgr::Instance();
    if (!mgr) return;
    mgr->LoadSceneAsync(E_SceneType::Hall, true);
    // Comes after the load request and is skipped when there is no ads manager.
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowBanner();
}

engine::ui::Button* HomeBtn::Create(engine::Transform* parent, float size) {
    namespace ui = engine::ui;
    auto* rt = ui::CreateRect("HomeBtn", parent, {size, size});
    auto* bg = rt->gameObject()->AddComponent<ui::Image>();
    bg->shape = ui::ShapeKind::Circle;
    bg->shadow = true;
    bg->setColor(ui::theme::kSurfaceRaised);
    auto* b = rt->gameObject()->AddComponent<ui::Button>();
    auto* icon = ui::CreateRect("Icon", rt, {size * 0.5f, size * 0.5f});
    auto* glyph = icon->gameObject()->AddComponent<MiniGamesHall::GlyphArt>();
    glyph->glyph = MiniGamesHall::Glyph::Home;
    glyph->raycastTarget = false;
    // Added after the Button, because Awake looks for one and, finding none, would connect
    // nothing.
    rt->gameObject()->AddComponent<HomeBtn>();
    return b;
}
