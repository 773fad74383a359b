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

}  // namespace engine::ui
