#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

// Its settings are compared each frame with the other holders' (see UiChanges.h).
CanvasGroup::CanvasGroup() { detail::AddUiHolder(this); }
CanvasGroup::~CanvasGroup() { detail::RemoveUiHolder(this); }

namespace {

// The groups from `go` up, each told to `meet`; the enabled ones fold into the state, up to and
// including the first that ignores its parents.
template <class Meet>
GroupState Fold(const GameObject* go, Meet&& meet) {
    GroupState s;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        t->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            meet(g);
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

}  // namespace

GroupState GroupStateOf(const GameObject* go) {
    return Fold(go, [](CanvasGroup*) {});
}

GroupState GroupStateMemo::Of(const GameObject* go) {
    if (go == go_ && count_ >= 0 && at_ == UiLayoutVersion()) {
        bool same = true;
        for (int i = 0; i < count_ && same; ++i) same = Look(seen_[i].group) == seen_[i];
        if (same) return state_;
    }
    go_ = go;
    at_ = UiLayoutVersion();
    count_ = 0;
    state_ = Fold(go, [this](CanvasGroup* g) {
        if (count_ >= 0 && count_ < kSeen) seen_[count_++] = Look(g);
        else count_ = -1;
    });
    return state_;
}

}  // namespace engine::ui
