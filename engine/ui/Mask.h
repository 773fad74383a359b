#pragma once
// Clips its children (and their hits) to its own rectangle.
#include "engine/runtime/Component.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

class Mask : public Component {
public:
    // Its settings are compared each frame with the other holders' (see UiChanges.h).
    Mask() { detail::AddUiHolder(this); }
    ~Mask() override { detail::RemoveUiHolder(this); }
    bool showMaskGraphic = true;  // whether the graphic on the mask object itself draws
};

}  // namespace engine::ui
