#pragma once
// Pools of scene objects made from object templates. A PrefabPool keeps the idle copies of one
// template under a holder object of its own; SimplePool keeps one PrefabPool per pooled type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace TolvaneFrameWork {

class SimplePool;
class PrefabPool;

// A pooled object's part: told when it is made, handed out and taken back.
class IPool {
public:
    virtual ~IPool() = default;
    virtual void OnCreate(SimplePool* poolMgr, PrefabPool* pool) = 0;
    virtual void OnUse() = 0;
    virtual void OnDelete() = 0;
};

class PrefabPool {
public:
    // The pool's copies sit under a holder object of its own, made under `parent`.
    PrefabPool(SimplePool* simplePool, engine::Transform* parent, const std::string& holderName = "Pool");

    // Makes `defaultCreateNum` copies of the template ahead of time, one per `createInterval`
    // seconds, then calls `createFinish`. Run it as a routine.
    engine::Routine Init(std::string templatePath, std::function<void()> createFinish, int defaultCreateNum,
                         int minCount, float createInterval, std::weak_ptr<PrefabPool> self);
    // Hands out the oldest idle copy; once `minCount` idle copies exist it makes a new one first
    // rather than go below that count. Null when nothing can be made.
    IPool* Get();
    // Takes a copy back (inactive, under the holder, behind the idle ones); a copy already idle
    // stays listed once.
    void Return(IPool* pre);
    // Drops an idle copy from the list (the copy is not destroyed).
    void Delete(IPool* pre);
    void OnDestroy();

    size_t IdleCount() const;
    engine::Transform* Holder() const { return transParent_.get(); }

private:
    struct Entry {
        IPool* ptr;
        engine::Handle<engine::GameObject> go;
        IPool* get() const { return go ? ptr : nullptr; }
    };
    IPool* CreateGo();
    static engine::GameObject* ObjectOf(IPool* p);

    engine::Handle<engine::Transform> transParent_;
    int minCount_ = 0;
    std::string prefab_;  // the template's path
    float createInterval_ = 0;
    std::vector<Entry> stackPrefabPools_;  // oldest first
    std::function<void()> createFinish_;
    SimplePool* poolMgr_;
};

class SimplePool {
public:
    SimplePool(engine::Component* mgr, engine::Transform* parent) : parent_(parent), Mgr(mgr) {}
    virtual ~SimplePool() = default;

    // T is the pooled component type (it implements IPool); copies come from the template at
    // `templatePath`.
    template <class T>
    void CreatePool(const std::string& templatePath, std::function<void()> createFinish, int defaultCreateNum,
                    int minCount, float createInterval) {
        CreatePoolFor(std::type_index(typeid(T)), templatePath, std::move(createFinish), defaultCreateNum, minCount,
                      createInterval);
    }
    template <class T>
    T* GetGo() {
        auto it = dicPrefab_.find(std::type_index(typeid(T)));
        if (it == dicPrefab_.end()) return nullptr;
        return dynamic_cast<T*>(it->second->Get());
    }
    template <class T>
    void ReturnGo(T* pre) {
        if (PrefabPool* p = PoolFor<T>(pre)) p->Return(pre);
    }
    template <class T>
    void Delete(T* pre) {
        if (PrefabPool* p = PoolFor<T>(pre)) p->Delete(pre);
    }
    template <class T>
    void DestroyPool() {
        auto it = dicPrefab_.find(std::type_index(typeid(T)));
        if (it == dicPrefab_.end()) return;
        auto pool = it->second;
        dicPrefab_.erase(it);
        pool->OnDestroy();
    }
    void OnDestroy();

    engine::Handle<engine::Transform> parent_;
    engine::Handle<engine::Component> Mgr;

private:
    void CreatePoolFor(std::type_index type, const std::string& templatePath, std::function<void()> createFinish,
                       int defaultCreateNum, int minCount, float createInterval);
    template <class T>
    PrefabPool* PoolFor(T* pre) {
        if (!pre) return nullptr;
        if (auto* o = dynamic_cast<engine::Object*>(pre); o && o->IsDestroying()) return nullptr;
        auto it = dicPrefab_.find(std::type_index(typeid(T)));
        return it == dicPrefab_.end() ? nullptr : it->second.get();
    }
    std::map<std::type_index, std::shared_ptr<PrefabPool>> dicPrefab_;
};

}  // namespace TolvaneFrameWork
