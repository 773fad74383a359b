#pragma once
// Clips its children (and their hits) to its own rectangle.
#include "engine/runtime/Component.h"

namespace engine::ui {

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // whether the graphic on the mask object itself draws
};

}  // namespace engine::ui
