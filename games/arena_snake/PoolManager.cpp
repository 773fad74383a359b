/*
 * Hands out ids into one object array that grows but never shrinks, so an id keeps its meaning
 * after the array moves. Spawn takes the lowest hidden slot of a list, or has Make append one, and
 * Hide marks the slot free again. The hidden bits and the firstFree_ bound must change together,
 * or the walk would miss a free copy. Effects circulate likewise between an idle stack and a
 * playing list.
 */
#include "games/arena_snake/PoolManager.h"

#include <algorithm>

namespace Brevan::Kesmiro {

void poolManager::Start() {
    // The three loops make 1,950 copies; the other 2,000 places let the pools grow for a while
    // without moving the array.
    objects_.reserve(objects_.size() + 1950 + 2000);
    for (int i = 0; i < 1000; ++i) Make(kBodyParts);
    for (int i = 0; i < 200; ++i) Make(kEjectedMasses);
    for (int i = 0; i < 750; ++i) Make(kEatableObjects);
}

namespace {
void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
    if (bits.size() <= i / 64) bits.resize(i / 64 + 1, 0);
    const uint64_t m = uint64_t(1) << (i % 64);
    if (on) bits[i / 64] |= m;
    else bits[i / 64] &= ~m;
}

// The first set bit at or after `from`, or `end` when there is none before it.
size_t FirstSet(const std::vector<uint64_t>& bits, size_t from, size_t end) {
    for (size_t w = from / 64; w < bits.size() && w * 64 < end; ++w) {
        uint64_t v = bits[w];
        // Drops the bits below `from` in the first word only: from 70 starts at word 1 and clears
        // its bits 0 to 5.
        if (w == from / 64) v &= ~uint64_t(0) << (from % 64);
        if (v) return std::min(end, w * 64 + static_cast<size_t>(__builtin_ctzll(v)));
    }
    return end;
}
}  // namespace

int poolManager::Make(List l) {
    SceneObj o;
    o.list = l;
    o.slot = static_cast<int>(lists_[l].size());
    objects_.push_back(o);
    int id = static_cast<int>(objects_.size() - 1);
    lists_[l].push_back(id);
    SetBit(hidden_[l], static_cast<size_t>(o.slot), true);
    return id;
}

int poolManager::Spawn(List l, engine::Vec3 position) {
    auto& list = lists_[l];
    const size_t i = FirstSet(hidden_[l], firstFree_[l], list.size());
    int id = i < list.size() ? list[i] : Make(l);
    // With no hidden copy, i equals the old list size, which is just the slot Make gave the new
    // one, so both lines below hold either way.
    firstFree_[l] = i + 1;
    SetBit(hidden_[l], i, false);
    // Taken only after Make, whose push_back may move the array. Sprite and skin are not reset
    // here.
    SceneObj& o = objects_[static_cast<size_t>(id)];
    o.position = position;
    o.scale = 1;
    o.angle = 0;
    o.alpha = 1;
    o.order = 0;
    o.food = false;
    o.active = true;
    return id;
}

int poolManager::MakeEgg(engine::Vec3 position, Sprite sprite) {
    int id = Make(kEggs);
    SceneObj& o = objects_[static_cast<size_t>(id)];
    o.position = position;
    o.sprite = sprite;
    o.scale = 0.5f;
    o.food = true;
    o.active = true;
    firstFree_[kEggs] = lists_[kEggs].size();
    SetBit(hidden_[kEggs], static_cast<size_t>(o.slot), false);
    return id;
}

void poolManager::Hide(int id) {
    if (id < 0 || static_cast<size_t>(id) >= objects_.size()) return;
    SceneObj& o = objects_[static_cast<size_t>(id)];
    o.active = false;
    o.food = false;
    SetBit(hidden_[o.list], static_cast<size_t>(o.slot), true);
    // Eggs are left out, so their bound stays past every egg and a hidden one is not found again.
    if (o.list != kEggs && static_cast<size_t>(o.slot) < firstFree_[o.list]) firstFree_[o.list] = static_cast<size_t>(o.slot);
}

size_t poolManager::activeCount() const {
    size_t n = 0;
    for (const SceneObj& o : objects_) n += o.active;
    return n;
}

void ParticleManager::PlayParticle(engine::Vec3 position) {
    int id;
    if (!particles.empty()) {
        id = particles.back();
        particles.pop_back();
    } else {
        effects.push_back({});
        id = static_cast<int>(effects.size() - 1);
    }
    Effect& e = effects[static_cast<size_t>(id)];
    e.position = position;
    e.age = 0;
    e.playing = true;
    playing_.push_back(id);
}

void ParticleManager::Step(float dt) {
    size_t keep = 0;
    for (int id : playing_) {
        Effect& e = effects[static_cast<size_t>(id)];
        e.age += dt;
        if (e.age >= kLifetime - 1e-4f) {  // summed frame times fall a hair short
            e.playing = false;
            particles.push_back(id);
        } else {
            // Compacts in place: keep never passes the entry being read, so nothing unread is
            // overwritten.
            playing_[keep++] = id;
        }
    }
    playing_.resize(keep);
}

}  // namespace Brevan::Kesmiro
