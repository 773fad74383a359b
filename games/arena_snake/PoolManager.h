#pragma once
// The arena's scene objects as plain records: body parts, heads, eggs and the unused pools come
// from `poolManager`, which hands out the first hidden copy of a list and grows the list only when
// every copy is shown; the drawing reads the records. Eat effects come from `ParticleManager`.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/LargePages.h"

namespace Brevan::Kesmiro {

enum class Sprite : uint8_t { Kafa, Govde, Kuyruk, Egg1, Egg4, Other };

// One scene object of the arena.
struct SceneObj {
    engine::Vec3 position{0, 0, 0};
    float scale = 1;
    float angle = 0;     // degrees, 0 faces +y
    float alpha = 1;
    int order = 0;       // sorting order
    int skin = 0;        // the owner's skin (dead-body food keeps it)
    Sprite sprite = Sprite::Other;
    bool active = false;
    bool food = false;   // lies on the field as food
    uint8_t list = 0;    // which list of the pool it belongs to
    int slot = 0;        // its place in that list
};

class poolManager {
public:
    enum List : uint8_t { kBodyParts, kEjectedMasses, kEatableObjects, kViruses, kHeads, kEggs, kListCount };

    // Makes the hidden copies a scene starts with (1,000 parts, 200 ejected masses, 750 eatable
    // objects).
    void Start();

    int SpawnBodyPart(engine::Vec3 position) { return Spawn(kBodyParts, position); }
    int SpawnEjectedMass(engine::Vec3 position) { return Spawn(kEjectedMasses, position); }
    int SpawnEatableObject(engine::Vec3 position) { return Spawn(kEatableObjects, position); }
    // Snake heads: copies of the head template, reused once eaten instead of left in the scene.
    int SpawnHead(engine::Vec3 position) { return Spawn(kHeads, position); }
    // An egg: made once where it is laid and never reused.
    int MakeEgg(engine::Vec3 position, Sprite sprite);

    // Hides an object; a pooled copy becomes free for the next request.
    void Hide(int obj);

    SceneObj& obj(int i) { return objects_[static_cast<size_t>(i)]; }
    const SceneObj& obj(int i) const { return objects_[static_cast<size_t>(i)]; }
    // A large arena's objects are megabytes, read at random (the food a head eats): on large pages.
    using Objects = std::vector<SceneObj, engine::platform::LargePageAllocator<SceneObj>>;
    const Objects& objects() const { return objects_; }
    const std::vector<int>& list(List l) const { return lists_[l]; }
    size_t activeCount() const;

private:
    int Spawn(List l, engine::Vec3 position);
    int Make(List l);
    Objects objects_;
    std::vector<int> lists_[kListCount];
    // No copy before this place of each list is hidden: the walk for a free copy starts here.
    size_t firstFree_[kListCount] = {};
    // A bit a place of each list, set while its copy is hidden: the walk reads 64 places a step
    // instead of each copy (a large arena's lists are long and mostly in use).
    std::vector<uint64_t> hidden_[kListCount];
};

// Eat effects: an idle stack, and each effect's return 4 s after its start.
class ParticleManager {
public:
    struct Effect {
        engine::Vec3 position{0, 0, 0};
        float age = 0;
        bool playing = false;
    };
    ParticleManager() { particles.reserve(500); }
    void PlayParticle(engine::Vec3 position);
    // Ages the playing effects; those 4 s old stop and go back on the stack.
    void Step(float dt);

    std::vector<int> particles;  // idle effects (a stack)
    std::vector<Effect> effects; // every effect made
    static constexpr float kLifetime = 4;

private:
    std::vector<int> playing_;
};

}  // namespace Brevan::Kesmiro
