/*
 * Keeps game objects alive through owned_ and takes them and their components apart again. Destroy
 * marks an object and queues it, or files it with a due time. ProcessDestroys moves due entries
 * into the queue and empties it through DestroyNow and RemoveComponentNow. Both of those run the
 * disable and OnDestroy hooks while the object is still whole, and only then unlink and free it.
 * Hooks can destroy further objects, so handles are tested again after each step that runs them.
 */
#include "engine/runtime/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldParts.h"

namespace engine {

using namespace world_parts;

// ---------------------------------------------------------------- objects
GameObject* World::Own(std::unique_ptr<GameObject> go) {
    // The address is read before the move empties go. It is also the key by which DestroyNow later
    // erases, and so frees, the object.
    GameObject* raw = go.get();
    owned_[raw] = std::move(go);
    return raw;
}

void World::AddRoot(GameObject* go) { roots_.push_back(go); }
void World::RemoveRoot(GameObject* go) {
    // Teardown goes from the last root and scene loads from the first: look at both ends first.
    if (roots_.empty()) return;
    if (roots_.back() == go) return roots_.pop_back();
    auto it = roots_.front() == go ? roots_.begin() : std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag goes on the root, whichever descendant was passed, because DoLoadScene tests only
    // the roots when it picks what to tear down.
    go->transform_->root()->gameObject()->persistent_ = true;
}

void World::Destroy(Object* obj, float delay) {
    // A delayed destroy does not set destroying_, so an object may have several due times and
    // still be destroyed sooner. The earliest one wins, and ProcessDestroys drops the others.
    if (!obj || obj->destroying_) return;
    if (dynamic_cast<Transform*>(obj)) {
        LogError("Destroying the transform component is not permitted; destroy the object instead");
        return;
    }
    if (delay > 0) {
        Delayed d;
        if (auto* go = dynamic_cast<GameObject*>(obj)) d.go = go;
        else d.comp = static_cast<Component*>(obj);
        d.at = Time::timeAsDouble() + delay;
        delayedDestroys_.push_back(std::move(d));
        return;
    }
    MarkDestroying(obj);
    destroyQueue_.push_back(obj);
    // Outside a frame and a build the queue is emptied at once, so obj may be gone when this
    // returns. Otherwise it stays usable until the next ProcessDestroys.
    if (!inFrame_ && buildDepth_ == 0) ProcessDestroys();
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        MarkDestroying(go);
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj); c && !dynamic_cast<Transform*>(c)) {
        c->destroying_ = true;
        RemoveComponentNow(c);
    }
}

// A destroyed object's components learn it at once, so the dispatch lists can pass them over
// without reading the object.
void World::MarkDestroying(Object* obj) {
    obj->destroying_ = true;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        for (auto& c : go->components_) c->objectDoomed_ = true;
}

void World::ProcessDestroys() {
    double now = Time::timeAsDouble();
    // The index moves on only past entries that stay, since erasing shifts the next one into place
    // i. With the tolerance, an entry due at 2.0 is already taken at 1.9999995.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.go && !d.comp) { delayedDestroys_.erase(delayedDestroys_.begin() + i); continue; }
        if (now + kTimeEps >= d.at) {
            Object* o = d.go ? static_cast<Object*>(d.go.get()) : d.comp.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
            if (o && !o->destroying_) { MarkDestroying(o); destroyQueue_.push_back(o); }
            continue;
        }
        ++i;
    }
    // Hooks may queue more objects, hence the outer loop. The whole batch is turned into life
    // records before anything is freed: if a parent and its child are both queued, the child's
    // record reads null once the parent has gone. The queue is cleared before the hooks run, so a
    // nested call sees only newly queued objects.
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<Object::Life>> lives;
        for (Object* o : destroyQueue_) lives.push_back(o->life());
        destroyQueue_.clear();
        for (auto& l : lives) {
            Object* o = l->ptr;
            if (!o) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else RemoveComponentNow(static_cast<Component*>(o));
        }
    }
}

void World::CallDestroyHooks(GameObject* go) {
    // A hook may remove components or children, so both lists are walked through copies made of
    // handles. An object's own components get OnDestroy before those of its children, and a
    // component that never awoke gets none.
    std::vector<Handle<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get(); c && c->awoken_) {
            StopRoutines(c);
            CancelInvokes(c, nullptr);
            c->awoken_ = false;  // once
            Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        }
    std::vector<Handle<GameObject>> kids;
    for (Transform* ch : go->transform_->children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get()) CallDestroyHooks(g);
}

static void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform()->children()) Collect(ch->gameObject(), out);
}

void World::DestroyNow(GameObject* go) {
    // Deactivate and the OnDestroy hooks run component code that may destroy this very object.
    // After each of them an empty handle means there is nothing left to do.
    Handle<GameObject> h(go);
    MarkDestroying(go);
    Deactivate(go);
    if (!h) return;
    CallDestroyHooks(go);
    if (!h) return;
    if (Transform* p = go->transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform_), sib.end());
        go->transform_->parent_ = nullptr;
        ++Transform::poses_;
    } else {
        RemoveRoot(go);
    }
    // The subtree is gathered first because it can't be walked once its objects are being freed.
    // Every component is unlisted before the first object goes. CallDestroyHooks stops routines
    // only for components that had awoken, so they are stopped here for all.
    std::vector<GameObject*> all;
    Collect(go, all);
    for (GameObject* g : all)
        for (auto& c : g->components_) {
            StopRoutines(c.get());
            Unlist(c.get());
        }
    for (GameObject* g : all) owned_.erase(g);
}

// The owner is read before the hooks run. The component leaves its owner's list last, so OnDisable
// and OnDestroy still find it attached.
void World::RemoveComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    Handle<Component> h(c);
    StopRoutines(c);
    CancelInvokes(c, nullptr);
    SendDisable(c);
    if (!h) return;
    if (c->awoken_) {
        c->awoken_ = false;
        Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    }
    if (!h) return;
    Unlist(c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) { comps.erase(it); break; }
}

}  // namespace engine
