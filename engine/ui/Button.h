#pragma once
// A pressable widget: a click (press and release on it) raises onClick when interactable.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData&) override;
};

}  // namespace engine::ui
