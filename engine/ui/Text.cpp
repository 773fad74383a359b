#include "engine/ui/Text.h"

#include "engine/ui/TextBackend.h"

namespace engine::ui {

float Text::preferredWidth() const { return MeasureLabel(*this, 0).x; }

float Text::preferredHeight() const {
    float wrap = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return MeasureLabel(*this, wrap).y;
}

}  // namespace engine::ui
