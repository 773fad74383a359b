#pragma once
// Pooled instances of the chain game: every ball, block, wall, pickup and hit effect is made from
// an object template, parked (inactive, under its pool) when it leaves play and handed out again.
// A pool keeps its parked instances on a stack (the last parked goes out first) and grows by one
// copy whenever a request finds it empty; nothing it made is destroyed while it exists.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/World.h"

namespace MiniGames::Snake2 {

class PoolBase;

class PoolInstance : public engine::Component {
public:
    bool canDestroy = true;  // the template's is false: it never enters play
    bool destroyed = false;  // parked in its pool
    engine::Handle<PoolBase> pool;

    bool CanDestroy() const { return canDestroy && !destroyed; }
    bool PoolInstanceIsDestroyed() const { return destroyed; }
    void setPoolInstanceIsDestroyed(bool v) { destroyed = v; }
    void Initialize(PoolBase* p) { pool = p; }

    // Leaves play: parked by its pool, or its object destroyed when it has none. The listeners
    // hear of every call, also when the instance was parked already.
    virtual void DestroyPoolInstance();
    // Run when the instance is parked.
    virtual void OnDestroy_Pool() {}

    // The listeners told each time the instance leaves play (onDestroyPoolInstance).
    int AddDestroyListener(std::function<void()> fn);
    void RemoveDestroyListener(int id);

private:
    std::vector<std::pair<int, std::function<void()>>> onDestroyPoolInstance_;
    int nextListener_ = 1;
};

class PoolBase : public engine::Component {
public:
    // Parks a destroyable instance that is not parked yet: under the pool's object at local
    // position zero, marked parked, its hook run, its object inactive.
    virtual void DestroyPoolInstance(PoolInstance* instance);
};

// A pool of one kind. Copies come from the object template at `modelPath`; `size` counts the
// copies made (the scene sets how many the creation step makes).
template <class ComponentType>
class Pool : public PoolBase {
public:
    std::vector<engine::Handle<ComponentType>> destroyed;  // parked, last parked on top
    engine::Handle<ComponentType> model;                   // the template instance
    std::string modelPath;
    int size = 0;

    void DestroyPoolInstance(PoolInstance* instance) override {
        if (!instance || !instance->CanDestroy()) return;
        PoolBase::DestroyPoolInstance(instance);
        auto* own = engine::ComponentCast<ComponentType>(instance);
        if (!own) {
            DebugUtil::Error("pool of " + modelPath + " was given an instance of another kind: " +
                             instance->gameObject()->name);
            return;
        }
        destroyed.emplace_back(own);
    }

    // The template is made and parked for good, then `size` copies are made and parked.
    virtual void CreatePoolStep() {
        if (engine::GameObject* go = engine::World::Get().Instantiate(modelPath, transform())) {
            if (auto* m = go->GetComponent<ComponentType>()) {
                m->canDestroy = false;
                m->destroyed = true;
                model = m;
            }
            go->SetActive(false);
        }
        CreatePool();
    }

    void CreatePool() {
        for (int i = 0; i < size; ++i)
            if (ComponentType* c = InstantiatePoolInstance()) DestroyPoolInstance(c);
    }

    // A fresh copy under the pool's object, inactive, destroyable and not parked.
    ComponentType* InstantiatePoolInstance() {
        engine::GameObject* go = engine::World::Get().Instantiate(modelPath, transform());
        if (!go) return nullptr;
        go->SetActive(false);
        auto* c = go->GetComponent<ComponentType>();
        if (!c) {
            DebugUtil::Error("template " + modelPath + " lacks its pooled part");
            engine::World::Get().Destroy(go);
            return nullptr;
        }
        c->Initialize(this);
        c->canDestroy = true;
        c->destroyed = false;
        return c;
    }

    // The last parked instance, or a new copy when none is parked; active and not parked.
    ComponentType* CreatePoolInstance() {
        ComponentType* c = nullptr;
        while (!c && !destroyed.empty()) {
            c = destroyed.back().get();
            destroyed.pop_back();
        }
        if (!c) {
            c = InstantiatePoolInstance();
            if (!c) return nullptr;
            ++size;
        } else if (!c->PoolInstanceIsDestroyed()) {
            DebugUtil::Error("Pop an active object : " + c->gameObject()->name);
        }
        c->destroyed = false;
        c->gameObject()->SetActive(true);
        return c;
    }
};

}  // namespace MiniGames::Snake2
