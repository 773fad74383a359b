#include <string>

#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiChanges.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

void PaintUi(render::Draw2D& d);

namespace {

// Fits the root canvases to the screen (those below a root canvas are parts of it), found among
// the UI's holders rather than by a walk of the world.
void RefreshCanvases() {
    for (const Component* h : detail::UiHolders()) {
        auto* c = ComponentCast<Canvas>(const_cast<Component*>(h));
        if (c && c->gameObject() && c->enabled() && c->gameObject()->activeInHierarchy() && c->isRootCanvas()) c->Refresh();
    }
}

bool LocateRect(const void* p, Vec2& out) {
    auto* go = static_cast<const GameObject*>(p);
    Refresh();
    if (auto* rt = ComponentCast<RectTransform>(go->transform())) {
        out = rt->WorldCenter();
        return true;
    }
    return false;
}

bool ReadLabel(const void* p, std::string& out) {
    auto* go = static_cast<const GameObject*>(p);
    if (auto* t = go->GetComponent<Text>()) {
        out = t->text();
        return true;
    }
    return false;
}

}  // namespace

void Refresh() {
    // Nothing a canvas's fit or a layout reads changed since the last time: nothing to do.
    static uint64_t seen = 0;
    CheckUiSettings();
    if (UiLayoutVersion() == seen) return;
    detail::CountLayoutWalk();
    RefreshCanvases();
    RebuildLayouts();
    CheckUiSettings();  // a canvas it fitted has a new place: that is done too
    seen = UiLayoutVersion();  // what the fitting and laying out changed is done
}

void Init() {
    static bool done = false;
    if (done) return;
    done = true;
    input::Init();
    World::Get().AddService(
        "ui", Phase::Input,
        [] {
            Refresh();
            EventSystem::current().Process();
        },
        [] { EventSystem::current().Reset(); });
    World::Get().AddService("ui-fit", Phase::EndFrame, [] { ReportUnfitLabels(); }, [] {});
    render::Draw2D::Get().AddSource([](render::Draw2D& d) { PaintUi(d); });
    input::SetClickLocator(LocateRect);
    script::SetLabelReader(ReadLabel);
}

}  // namespace engine::ui
