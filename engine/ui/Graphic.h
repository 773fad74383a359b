#pragma once
// Base of everything the UI draws (images, texts): a colour, whether it catches the pointer,
// and its place in the canvas drawing order.
#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

class Canvas;
struct DrawContext;

class Graphic : public Component, public ColorTarget {
public:
    Color color() const override { return color_; }
    void setColor(const Color& c) override {
        color_ = c;
        MarkUiChanged();
    }
    float alpha() const { return color_.a; }
    void setAlpha(float a) {
        color_.a = a;
        MarkUiChanged();
    }
    // Added, shown, hidden or gone: the list of the UI's graphics changes.
    void OnEnable() override { MarkUiLayoutChanged(); }
    void OnDisable() override { MarkUiLayoutChanged(); }
    ~Graphic() override { MarkUiLayoutChanged(); }

    // Whether the pointer can hit it (and so reach the handlers on it and its parents).
    bool raycastTarget = true;

    // Its object's rectangle, or null (a graphic on a plain transform). An object keeps the
    // transform it was made with, so the answer is kept once found: the painter and the event
    // system ask for it of every graphic each frame.
    RectTransform* rectTransform() const {
        if (!rect_) rect_ = FindRectTransform();
        return rect_;
    }
    // The canvas it draws on (the nearest one above it), or null.
    Canvas* canvas() const;
    // Whether a screen point hits it; clipping by masks is the event system's part.
    virtual bool Raycast(Vec2 screenPoint) const;

    // Draws itself into the screen-space list (the canvas calls this in drawing order).
    virtual void Draw(DrawContext& ctx) {}
    // A screen rectangle that holds everything Draw paints, so that the painter can leave out a
    // graphic wholly outside its mask or the screen; false when it cannot say (always painted).
    // A graphic that paints beyond its rectangle says so here.
    virtual bool PaintBounds(Rect& out) const { return false; }
    // Fades and greys that the pressed/disabled look of a selectable adds on top of `color`.
    Color tint = Color::White();

protected:
    Color color_ = Color::White();

private:
    RectTransform* FindRectTransform() const;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
