#include "games/arena_snake/PoolManager.h"

namespace Brevan::Kesmiro {

void poolManager::Start() {
    objects_.reserve(objects_.size() + 1950 + 2000);
    for (int i = 0; i < 1000; ++i) Make(kBodyParts);
    for (int i = 0; i < 200; ++i) Make(kEjectedMasses);
    for (int i = 0; i < 750; ++i) Make(kEatableObjects);
}

int poolManager::Make(List l) {
    SceneObj o;
    o.list = l;
    o.slot = static_cast<int>(lists_[l].size());
    objects_.push_back(o);
    int id = static_cast<int>(objects_.size() - 1);
    lists_[l].push_back(id);
    return id;
}

int poolManager::Spawn(List l, engine::Vec3 position) {
    auto& list = lists_[l];
    size_t i = firstFree_[l];
    while (i < list.size() && objects_[static_cast<size_t>(list[i])].active) ++i;
    int id = i < list.size() ? list[i] : Make(l);
    firstFree_[l] = i + 1;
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
    return id;
}

void poolManager::Hide(int id) {
    if (id < 0 || static_cast<size_t>(id) >= objects_.size()) return;
    SceneObj& o = objects_[static_cast<size_t>(id)];
    o.active = false;
    o.food = false;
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
            playing_[keep++] = id;
        }
    }
    playing_.resize(keep);
}

}  // namespace Brevan::Kesmiro
