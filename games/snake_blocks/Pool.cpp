/*
 * Takes pooled instances out of play and tells their listeners. PoolInstance passes the request to
 * its pool, which parks the object, or destroys the object itself when it has no pool.
 */
#include "games/snake_blocks/Pool.h"

#include <algorithm>

namespace MiniGames::Snake2 {

void PoolInstance::DestroyPoolInstance() {
    if (!canDestroy) return;
    if (PoolBase* p = pool.get()) p->DestroyPoolInstance(this);
    else engine::World::Get().Destroy(gameObject());
    // A listener may remove itself (or another) while it is told.
    auto listeners = onDestroyPoolInstance_;
    // Walks the copy, so a listener removed during this round is still called once more.
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

int PoolInstance::AddDestroyListener(std::function<void()> fn) {
    // Ids start at 1 and are not reused, so removing an old id cannot hit a newer listener.
    const int id = nextListener_++;
    onDestroyPoolInstance_.emplace_back(id, std::move(fn));
    return id;
}

void PoolInstance::RemoveDestroyListener(int id) {
    std::erase_if(onDestroyPoolInstance_, [id](const auto& l) { return l.first == id; });
}

void PoolBase::DestroyPoolInstance(PoolInstance* instance) {
    if (!instance || !instance->canDestroy || instance->destroyed) return;
    instance->transform()->SetParent(transform(), false);
    instance->transform()->setLocalPosition({0, 0, 0});
    instance->destroyed = true;
    instance->OnDestroy_Pool();
    instance->gameObject()->SetActive(false);
}

}  // namespace MiniGames::Snake2
