// STAND-IN: named, empty panels until the panels' controllers land.
#include "hall/HallPanels.h"

#include "engine/ui/Widgets.h"

namespace MiniGamesHall {

namespace {
// The name is used twice, as the object's name and as the visible title. The panel object is
// returned so that a caller can add children to it, as BuildSettingPanel does.
engine::GameObject* Placeholder(const char* name, engine::Transform* parent) {
    auto* panel = engine::ui::CreatePanel(name, parent, {640, 900});
    engine::ui::CreateText("Title", panel->transform(), name, engine::ui::theme::kFontTitle);
    return panel->gameObject();
}
}  // namespace

engine::GameObject* BuildSignPanel(engine::Transform* parent) { return Placeholder("SignUI", parent); }
engine::GameObject* BuildSettingPanel(engine::Transform* parent) {
    auto* go = Placeholder("SettingUI", parent);
    auto* content = engine::ui::CreateRect("Content", go->transform(), {600, 700});
    // The dropdown sits one level down, so a lookup by path from the panel has to go through
    // Content/Dropdown.
    engine::ui::CreateDropdown("Dropdown", content->transform(), {"中文", "English", "Tiếng Việt"});
    return go;
}
engine::GameObject* BuildShopPanel(engine::Transform* parent) { return Placeholder("ShopUI", parent); }
engine::GameObject* BuildStorePanel(engine::Transform* parent) { return Placeholder("StoreUI", parent); }

}  // namespace MiniGamesHall
