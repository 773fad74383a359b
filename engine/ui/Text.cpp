#include "engine/ui/Text.h"

#include <iterator>

#include "engine/text/FontSet.h"
#include "engine/ui/TextBackend.h"

namespace engine::ui {

const text::Layout& Text::Measured(const text::TextStyle& style) const {
    const uint64_t fonts = text::detail::RegistryVersion();
    for (const Measurement& m : measured_)
        if (m.textVersion == textVersion_ && m.fontsVersion == fonts && m.style == style) return m.layout;
    // A style or fonts it was not measured with: its preferred size may have changed (the layouts
    // learn it from here, as a change of style marks nothing itself).
    MarkUiLayoutChanged();
    Measurement& m = measured_[nextMeasured_];
    nextMeasured_ = (nextMeasured_ + 1) % std::size(measured_);
    m.layout = text::Measure(text_, style);
    m.textVersion = textVersion_;
    m.fontsVersion = fonts;
    m.style = style;
    return m.layout;
}

int FitSize(const Text& t, const text::TextStyle& s);

int Text::FittedSize(const text::TextStyle& style) const {
    const uint64_t fonts = text::detail::RegistryVersion();
    for (const Fit& f : fitted_)
        if (f.textVersion == textVersion_ && f.fontsVersion == fonts && f.style == style) return f.size;
    Fit& f = fitted_[nextFit_];
    nextFit_ = (nextFit_ + 1) % std::size(fitted_);
    f = {textVersion_, fonts, style, FitSize(*this, style)};
    return f.size;
}

float Text::preferredWidth() const { return MeasureLabel(*this, 0).x; }

float Text::preferredHeight() const {
    float wrap = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) wrap = rt->rect().width;
    return MeasureLabel(*this, wrap).y;
}

}  // namespace engine::ui
