/*
 * Turns a tap into its effect on one cell: planting or lifting a flag, setting off a bomb, or
 * opening. CheckBombs has to run after the bombs are placed, because Open reads the count it
 * stores and walks the neighbours it collects. Opening spreads through delayed coroutines, and
 * each one checks the cell's state again when it fires. The flag and opened totals live in
 * GameManager, whose win check relies on a cell reporting its opening once.
 */
#include "games/grid/mine/CellBehavior.h"

#include "engine/log/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/grid/kit/TextBehavior.h"
#include "games/grid/mine/BoardManager.h"
#include "games/grid/mine/GameManager.h"

namespace MiniGamesMine {

bool CellBehavior::NumberColour(int32_t count, engine::Color& out) {
    static const engine::Color colours[] = {
        {0.2f, 0.2f, 1, 1}, {0, 0.75f, 0, 1},          {1, 0, 0, 1}, {0, 0, 0.75f, 1},
        {1, 0.9215686f, 0.0156863f, 1}, {0, 1, 1, 1}, {1, 0, 1, 1},
    };
    // The table holds the colours for 1 to 7 in order, so a count of 3 reads index 2, red. Other
    // counts leave out untouched, and Open then keeps the label's own colour.
    if (count < 1 || count > 7) return false;
    out = colours[count - 1];
    return true;
}

void CellBehavior::Start() {
    if (engine::GameObject* go = engine::GameObject::Find("GameManager")) manager = go->GetComponent<GameManager>();
    canTap = true;
    if (engine::GameObject* flag = flagMark.get())
        for (auto* r : flag->GetComponentsInChildren<engine::render::Renderer>(true)) flagRenderers_.emplace_back(r);
}

void CellBehavior::Update() {
    for (auto& r : flagRenderers_)
        if (r && r->enabled() != marked) r->setEnabled(marked);
    if (!canTap) {
        dragTime -= engine::Time::deltaTime();
        if (dragTime < 0) canTap = true;
    }
}

void CellBehavior::OnTap() {
    GameManager* gm = manager.get();
    // Outside these two states a tap does nothing, so a finished game can no longer be changed by
    // tapping.
    if (!gm || !(gm->InState("PLAYING") || gm->InState("MARK_FLAG"))) return;
    if (gm->flagging) {
        PutFlag();
        return;
    }
    if (marked) return;
    if (hasBomb) Explode();
    else Open();
}

void CellBehavior::PutFlag() {
    if (!covered) return;
    marked = !marked;
    if (GameManager* gm = manager.get()) gm->currentFlags += marked ? 1 : -1;
}

void CellBehavior::Explode() {
    if (GameManager* gm = manager.get()) gm->ProcessEvent("BOMB");
    // Besides every bomb's own explosion: the tapped cell explodes twice.
    StartCoroutine(CreateExplossion());
}

engine::Routine CellBehavior::CreateExplossion() {
    co_await engine::WaitSeconds(1.5f * engine::Random::value());
    engine::Transform* t = transform();
    const engine::Vec3 at = t->position() + engine::Vec3(0, 0, -2);
    engine::World& world = engine::World::Get();
    // The bomb is parented to the cell and stays there; the effect stands on its own and is
    // destroyed after half a second.
    world.Instantiate(bomb, at, t->rotation(), t);
    if (engine::GameObject* fx = world.Instantiate(bombExplossion, at, t->rotation())) engine::Destroy(fx, 0.5f);
}

void CellBehavior::CheckBombs() {
    bombsAround = 0;
    neighbours.clear();
    const engine::Vec2 directions[] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (engine::Vec2 d : directions) CheckNeighbour(d);
}

void CellBehavior::CheckNeighbour(engine::Vec2 direction) {
    BoardManager* b = board.get();
    if (!b) return;
    CellBehavior* next = b->CellAt(row + static_cast<int32_t>(direction.y), col + static_cast<int32_t>(direction.x));
    // A missing neighbour, the cell itself and one already collected are skipped, so no bomb is
    // counted twice.
    if (!next || next == this) return;
    for (auto& n : neighbours)
        if (n.get() == next) return;
    neighbours.emplace_back(next);
    if (next->hasBomb) ++bombsAround;
}

void CellBehavior::PassRippleOn() {
    // This is only a first filter: several cells may schedule the same neighbour, and Open ignores
    // it once it is no longer covered.
    for (auto& n : neighbours)
        if (n && n->covered) StartCoroutine(OpenNeigbour(n));
}

void CellBehavior::Open() {
    if (!covered) return;
    if (marked) {
        // A flag stays; a flagged cell with no bombs around passes the ripple on, but only once, so
        // two such cells side by side cannot hand it back and forth for ever.
        if (bombsAround > 0 || floodPassed) return;
        floodPassed = true;
        PassRippleOn();
        return;
    }
    // The count and the covered flag change before the ripple starts. A ripple that comes back to
    // this cell then returns at the top, and uncovered rises once per cell.
    if (GameManager* gm = manager.get()) ++gm->uncovered;
    covered = false;
    engine::Transform* t = transform();
    if (bombsAround == 0) {
        PassRippleOn();
    } else if (engine::GameObject* label = engine::World::Get().Instantiate(textObject, t->position(), t->rotation())) {
        if (auto* tb = label->GetComponent<LudraGame::TextBehavior>()) tb->points = bombsAround;
        engine::Color c;
        if (auto* text = label->GetComponent<engine::render::TextRenderer>(); text && NumberColour(bombsAround, c))
            text->style.color = c;
    }
    // Opened cells sink back, in the opened look.
    t->Translate({0, 0, 2});
    if (auto* r = gameObject()->GetComponentInChildren<engine::render::Renderer>(true)) r->sharedMaterial = openedMaterial;
}

engine::Routine CellBehavior::OpenNeigbour(engine::Handle<CellBehavior> neigh) {
    co_await engine::WaitSeconds(0.14f * engine::Random::value() + 0.01f);
    // The handle is read after the wait, since the cell may have been destroyed in the meantime.
    if (CellBehavior* n = neigh.get()) n->Open();
}

}  // namespace MiniGamesMine
