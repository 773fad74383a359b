#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/GameObject.h"

namespace engine::ui {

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
