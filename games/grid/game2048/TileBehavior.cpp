/*
 * Shows one tile's value, size, material and movement. Start and UpgradeTile both refresh the
 * label and material and play a pop, while MoveTo runs a separate tween, so a tile can grow while
 * it glides.
 */
#include "games/grid/game2048/TileBehavior.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "games/grid/game2048/Game2048Look.h"
#include "games/grid/game2048/MaterialManager.h"

void TileBehavior::Start() {
    if (engine::Transform* cube = transform()->Find("Cube")) _render = cube->gameObject()->GetComponent<engine::render::MeshRenderer>();
    // Taken before the first pop, since each pop resets the scale to this value.
    startScale = transform()->localScale();
    if (!text) text = gameObject()->GetComponentInChildren<engine::render::TextRenderer>(true);
    ShowValue();
    Pop();
    SpawnModel();
}

void TileBehavior::OnDestroy() {
    if (pop_) pop_.Kill();
    if (move_) move_.Kill();
}

void TileBehavior::ShowValue() {
    if (engine::render::TextRenderer* t = text.get()) {
        t->text = std::to_string(tileAmount);
        look2048::StyleLabel(*t, tileAmount);
    }
}

void TileBehavior::Pop() {
    // A pop that comes while one is under way starts from the tile's own size.
    if (pop_) pop_.Kill();
    SetFinalSize();
    engine::Handle<TileBehavior> self(this);
    pop_ = engine::tween::PunchScale(transform(), {0.6f, 0.5f, 0.6f}, 1.0f).SetLink(this).OnComplete([self] {
        // The handle is tested because the tile may be gone when the tween completes.
        if (self) self->SetFinalSize();
    });
}

void TileBehavior::MoveTo(float x, float z) {
    // A new glide replaces the old one and starts from wherever the tile is now.
    if (move_) move_.Kill();
    const float y = transform()->position().y;
    move_ = engine::tween::MoveTo(transform(), {x, y, z}, kMoveSeconds).SetEase(engine::tween::Ease::Linear).SetLink(this);
}

void TileBehavior::UpgradeTile() {
    // Doubled first, because the label and the material are chosen from it.
    tileAmount *= 2;
    Pop();
    hasMerged = true;
    ShowValue();
    SpawnModel();
}

void TileBehavior::SpawnModel() {
    if (!_render) return;
    if (MaterialManager* m = MaterialManager::Instance())
        if (auto material = m->GetMaterial(tileAmount)) _render->sharedMaterial = material;
}

void TileBehavior::SetFinalSize() { transform()->setLocalScale(startScale); }
