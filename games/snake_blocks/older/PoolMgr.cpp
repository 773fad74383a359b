/*
 * Recycles items instead of creating and destroying them. Make builds an inactive copy, Get
 * activates one for use, and Return deactivates it and puts it at the back of its kind's queue.
 * Slot maps a kind to its queue and template; kinds without a slot, such as Empty, are turned away
 * by every public call.
 */
#include "games/snake_blocks/older/PoolMgr.h"

#include "engine/runtime/World.h"
#include "games/snake_blocks/older/Items.h"

namespace MiniGames::Snake {

void PoolMgr::Awake() { instance_ = this; }

void PoolMgr::OnDestroy() {
    for (auto& q : queues_) q.clear();
    // The check leaves the registration alone if another pool has replaced this one.
    if (instance_.get() == this) instance_.reset();
}

int PoolMgr::Slot(E_GoType kind) {
    switch (kind) {
        case E_GoType::Snake: return 0;
        case E_GoType::Block: return 1;
        case E_GoType::Food: return 2;
        case E_GoType::Wall: return 3;
        default: return -1;
    }
}

engine::GameObject* PoolMgr::Make(E_GoType kind) {
    const int slot = Slot(kind);
    if (slot < 0) return nullptr;
    engine::GameObject* go = engine::World::Get().Instantiate(templates[static_cast<size_t>(slot)], transform());
    if (!go) return nullptr;
    Item* item = nullptr;
    switch (kind) {
        case E_GoType::Snake: item = go->GetOrAddComponent<PlayerItem>(); break;
        case E_GoType::Block: {
            auto* b = go->GetOrAddComponent<Block>();
            // Copied once, when the block is made, so the colours must be set on the pool before
            // the first LoadGo or Get; later changes do not reach existing blocks.
            b->colors = cellColors;
            b->colorStep = colorStep;
            item = b;
            break;
        }
        case E_GoType::Food: item = go->GetOrAddComponent<Food>(); break;
        default: item = go->GetOrAddComponent<Wall>(); break;
    }
    // Runs after the component is in place and before the copy is handed out, so SetNum finds its
    // labels.
    item->Init();
    go->SetActive(false);
    return go;
}

void PoolMgr::LoadGo(E_GoType kind, int n) {
    const int slot = Slot(kind);
    if (slot < 0) return;
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* go = Make(kind)) queues_[static_cast<size_t>(slot)].emplace_back(go);
}

engine::GameObject* PoolMgr::Get(E_GoType kind) {
    const int slot = Slot(kind);
    if (slot < 0) return nullptr;
    auto& q = queues_[static_cast<size_t>(slot)];
    engine::GameObject* go = nullptr;
    // An entry whose object has been destroyed gives null and is dropped; a new copy is made only
    // when the queue runs dry.
    while (!go && !q.empty()) {
        go = q.front().get();
        q.pop_front();
    }
    if (!go) go = Make(kind);
    if (go) go->SetActive(true);
    return go;
}

void PoolMgr::Return(E_GoType kind, engine::GameObject* go) {
    const int slot = Slot(kind);
    if (slot < 0 || !go || !go->activeSelf()) return;  // a parked copy is queued once
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
    queues_[static_cast<size_t>(slot)].emplace_back(go);
}

size_t PoolMgr::Parked(E_GoType kind) const {
    const int slot = Slot(kind);
    // Counts queue entries, including any whose object is gone and which Get has not yet dropped.
    return slot < 0 ? 0 : queues_[static_cast<size_t>(slot)].size();
}

}  // namespace MiniGames::Snake
