#include "engine/ui/Text.h"

#include <iterator>

#include "engine/text/FontSet.h"
#include "engine/ui/TextBackend.h"

namespace engine::ui {

const text::Layout& Text::Measured(const text::TextStyle& style) const {
    const uint64_t fonts = text::detail::RegistryVersion();
    for (const Measurement& m : measured_)
        if (m.textVersion == textVersion_ && m.fontsVersion == fonts && m.style == style) return m.layout;
    Measurement& m = measured_[nextMeasured_];
    nextMeasured_ = (nextMeasured_ + 1) % std::size(measured_);
    m.layout = text::Measure(text_, style);
    m.textVersion = textVersion_;
    m.fontsVersion = fonts;
    m.style = style;
    return m.layout;
}

float Text::preferredWidth() const { return MeasureLabel(*this, 0).x; }

float Text::preferredHeight() const {
    float wrap = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return MeasureLabel(*this, wrap).y;
}

}  // namespace engine::ui
