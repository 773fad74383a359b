#pragma once
// Ready-made widgets in the shared look: rounded cards and buttons with a soft drop shadow,
// white text, the theme's palette. Each returns the widget; its parts are named children
// ("Text", "Checkmark", "Fill Area/Fill", "Handle Slide Area/Handle", "Viewport/Content", ...).
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// A RectTransform object centred in its parent (anchored position 0), `size` canvas units.
RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 size = {100, 100});
// A rounded card with a shadow.
Image* CreatePanel(const std::string& name, Transform* parent, Vec2 size, Color color = theme::kSurface);
Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize = theme::kFontBody,
                 TextAnchor alignment = TextAnchor::MiddleCenter, Vec2 size = {300, 60});
// A button with its label in the child "Text".
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vec2 size = {320, theme::kButtonHeight},
                     Color color = theme::kPrimary);
Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vec2 size = {320, 64});
Slider* CreateSlider(const std::string& name, Transform* parent, Vec2 size = {400, 40});
Dropdown* CreateDropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options,
                         Vec2 size = {320, 80});
InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder, Vec2 size = {400, 80});
// A scroll view with a masked "Viewport" and its "Content" (anchored at the top, full width).
ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vec2 size, Vec2 contentSize);

}  // namespace engine::ui
