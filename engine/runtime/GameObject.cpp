/*
 * Creates objects with their Transform already in place, and searches the hierarchy by name, path
 * or tag. The World owns each object and the object owns its components, the Transform being the
 * first; parent and child links are raw pointers. Searches start from the World's roots and leave
 * out an inactive or dying object together with everything below it.
 */
#include "engine/runtime/GameObject.h"

#include <functional>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto t = std::make_unique<Transform>();
    // The Transform doesn't pass through AddComponent, so its class number and hooks are set here.
    // With the number left at 0, ComponentCast could never use its table for it.
    t->classIndex_ = detail::ClassIndex<Transform>();
    t->frameHooks_ = detail::FrameHooksOf<Transform>();
    return CreateWithTransform(std::move(name), std::move(t), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> t, Transform* parent) {
    World& w = World::Get();
    // The constructor is private, so make_unique can't call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = w.Own(std::move(owned));
    go->name = std::move(name);
    go->sceneId_ = w.currentSceneId();
    t->gameObject_ = go;
    t->awoken_ = true;
    // Taken before the move below empties t; the linking that follows needs transform_.
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    if (parent) {
        go->transform_->parent_ = parent;
        ++Transform::poses_;
        parent->children_.push_back(go->transform_);
        // Under an inactive parent the new object starts inactive in the hierarchy, though its own
        // flag is true.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        go->transform_->ParentChanged(false);
    } else {
        w.AddRoot(go);
    }
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // A component added to an object already being destroyed is marked as well, so dispatch skips
    // it.
    c->objectDoomed_ = destroying_;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    World::Get().OnComponentAdded(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    // Under an inactive parent the object is inactive either way, so only its own flag changes.
    if (!parentActive) return;
    if (value) World::Get().Activate(this);
    else World::Get().Deactivate(this);
}

// Only the root's flag counts, so a whole tree persists or goes together.
bool GameObject::persistent() const { return transform_->root()->gameObject()->persistent_; }

static GameObject* FindIn(GameObject* go, const std::function<bool(GameObject*)>& pred) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return nullptr;
    if (pred(go)) return go;
    for (Transform* ch : go->transform()->children())
        if (auto* r = FindIn(ch->gameObject(), pred)) return r;
    return nullptr;
}

static bool PathEndsWith(const GameObject* go, std::string_view path) {
    // Compare name segments from the end.
    const Transform* t = go->transform();
    // For "B/C" on the object A/B/C: C matches and the path shrinks to "B"; B matches its parent,
    // no slash is left, and the answer is true without looking at A.
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
        if (path.empty()) return t == nullptr;  // "/A/B" means from the root
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    // Roots are tried in order and each tree depth first, a parent before its children, which
    // decides the winner among equal names.
    for (GameObject* r : World::Get().roots()) {
        auto* hit = FindIn(r, [&](GameObject* g) {
            return isPath ? PathEndsWith(g, nameOrPath) : g->name == nameOrPath;
        });
        if (hit) return hit;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeInHierarchy() || g->IsDestroying()) return;
        if (g->tag == tag) out.push_back(g);
        for (Transform* ch : g->transform()->children()) walk(ch->gameObject());
    };
    for (GameObject* r : World::Get().roots()) walk(r);
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* r : World::Get().roots())
        if (auto* hit = FindIn(r, [&](GameObject* g) { return g->tag == tag; })) return hit;
    return nullptr;
}

bool GameObject::SendMessage(const std::string& method, const std::string& arg) {
    bool any = false;
    // Copy: a receiver may add or remove components.
    std::vector<Handle<Component>> comps;
    // Handles rather than pointers: a component destroyed by an earlier receiver reads as null and
    // is skipped. One added during the loop doesn't get this message.
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get(); c && c->CallMessage(method, arg)) any = true;
    return any;
}

}  // namespace engine
