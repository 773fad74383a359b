#pragma once
// Alpha, interactivity and raycast blocking for everything below an object.
#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/Component.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

class CanvasGroup : public Component, public ColorTarget {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;   // false: the pointer passes through to what lies beneath
    bool ignoreParentGroups = false;

    // Tweens fade the alpha; the colour part is white.
    Color color() const override { return {1, 1, 1, alpha}; }
    void setColor(const Color& c) override {
        alpha = c.a;
        MarkUiChanged();
    }
};

// What the groups above an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

// GroupStateOf one object, kept between asks: worked out again once the UI's parents or canvas
// groups came or went (UiLayoutVersion), or a canvas group met on the way up is set otherwise.
class GroupStateMemo {
public:
    GroupState Of(const GameObject* go);

private:
    struct Seen {
        const CanvasGroup* group;
        float alpha;
        bool enabled, interactable, blocksRaycasts, ignoreParentGroups, destroying;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(const CanvasGroup* g) {
        return {g, g->alpha, g->enabled(), g->interactable, g->blocksRaycasts, g->ignoreParentGroups, g->IsDestroying()};
    }
    static constexpr int kSeen = 4;  // more groups above: not kept
    const GameObject* go_ = nullptr;
    uint64_t at_ = 0;
    int count_ = -1;
    Seen seen_[kSeen];
    GroupState state_;
};

}  // namespace engine::ui
