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
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

void PaintUi(render::Draw2D& d);

namespace {

void RefreshCanvases(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) {
        c->Refresh();
        return;  // canvases below a root canvas are parts of it
    }
    for (Transform* ch : go->transform()->children()) RefreshCanvases(ch->gameObject());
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
    static std::vector<GameObject*> roots;
    UiRoots(roots);
    for (GameObject* r : roots) RefreshCanvases(r);
    RebuildLayouts();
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
    render::Draw2D::Get().AddSource([](render::Draw2D& d) { PaintUi(d); });
    input::SetClickLocator(LocateRect);
    script::SetLabelReader(ReadLabel);
}

}  // namespace engine::ui
