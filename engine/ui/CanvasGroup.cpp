#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

// Its settings are compared each frame with the other holders' (see UiChanges.h).
CanvasGroup::CanvasGroup() { detail::AddUiHolder(this); }
CanvasGroup::~CanvasGroup() { detail::RemoveUiHolder(this); }

GroupState GroupStateOf(const GameObject* go) {
    GroupState s;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        t->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (!g->enabled()) return;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        });
        if (stop) break;
    }
    return s;
}

}  // namespace engine::ui
