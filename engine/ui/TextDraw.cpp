// Labels drawn through the text service.
#include "engine/render/Draw2D.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Text::Draw(DrawContext& ctx) {}

}  // namespace engine::ui
