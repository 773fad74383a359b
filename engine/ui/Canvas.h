#pragma once
// A screen-space overlay canvas on a root RectTransform: its rectangle is the logical screen
// scaled so that the reference resolution fits (by default 720 x 1280, matching height).
// When the screen turns landscape the reference turns with it. Canvases draw in ascending
// sorting order, each in hierarchy order. A canvas below another one with overrideSorting
// draws in its own sorting order; otherwise it is part of its parent canvas.
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 referenceResolution{720, 1280};  // given for portrait
    float matchWidthOrHeight = 1;         // 0 matches width, 1 height

    bool isRootCanvas() const;
    // The sorting order it draws with (its own when root or overriding, else its parent's).
    int effectiveSortingOrder() const;
    float scaleFactor() const { return scale_; }
    RectTransform* rectTransform() const;

    void Awake() override;
    // Fits a root canvas to the current logical screen; the UI service calls it every frame.
    void Refresh();

    // Scale factor for a screen and a reference resolution given for portrait (it turns with a
    // landscape screen), blending width and height matches in log space.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

private:
    float scale_ = 1;
};

// Creates a root object with a RectTransform and a Canvas fitted to the screen.
Canvas* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);

}  // namespace engine::ui
