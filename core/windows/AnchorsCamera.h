#pragma once
// Holds its own rectangle for whoever lays out against it.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/RectTransform.h"

class AnchorsCamera : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> Self;

    void Awake() override;
};
