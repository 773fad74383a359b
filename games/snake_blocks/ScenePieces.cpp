/*
 * Registers a scene together with its templates, and builds the soft shadow that pieces share.
 */
#include "games/snake_blocks/ScenePieces.h"

#include <string>

#include "core/kit/ScenePieces.h"
#include "engine/ui/Theme.h"

namespace MiniGames::Snake2::pieces {

void RegisterScene(engine::Registry& r, const char* scene, engine::SceneBuilder build,
                   std::initializer_list<std::pair<const char*, engine::TemplateBuilder>> templates) {
    r.Scene(scene, std::move(build));
    // The factories find their templates by this joined path, so "Snake" and "Ball" must give the
    // same "Snake/Ball" that MakeFactory is handed.
    for (const auto& [name, builder] : templates) r.Template(std::string(scene) + "/" + name, builder);
}

engine::render::ShapeRenderer* SoftShadow(engine::Transform* parent, const ShadowLook& look, engine::render::ShapeKind kind,
                                          engine::Vec2 size, int order, float corner) {
    engine::render::ShapeRenderer* s =
        Kit::WorldShape(parent, "Shadow", kind, size + look.grow, engine::ui::theme::kShadow, order, look.offset);
    s->style.softness = look.softness;
    s->style.cornerRadius = corner;
    return s;
}

}  // namespace MiniGames::Snake2::pieces
