#pragma once
// What a graphic needs to paint itself into the screen-space draw list.
namespace engine::render {
class Draw2D;
}

namespace engine::ui {

struct DrawContext {
    render::Draw2D& list;
    float alpha = 1;      // of the canvas groups above
    int order = 0;        // draw-list order (the canvas sorting order)
};

}  // namespace engine::ui
