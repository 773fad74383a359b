#pragma once
// Behaviour attached to a GameObject: lifecycle hooks, routines and calls by method name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;
class Collider2D;
struct Collision;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Components of one type run in this order (lower first) in every dispatch; equal orders
    // run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Contact hooks, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

    // Routines. A routine runs at once up to its first wait; it ends when this object is
    // deactivated or destroyed. Starting one on an inactive object logs an error.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(const std::string& name);
    void StopCoroutine(Coroutine c);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    // Named methods: the table that Invoke, routines by name and messages use.
    void RegisterMethod(const std::string& name, std::function<void()> fn);
    void RegisterRoutine(const std::string& name, std::function<Routine()> fn);
    void RegisterMessage(const std::string& name, std::function<void(const std::string&)> fn);
    bool HasMethod(const std::string& name) const;
    bool CallMethod(const std::string& name);
    bool CallMessage(const std::string& name, const std::string& arg);

    // Delayed and repeating calls of a named method, in scaled time.
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Shorthands for the owner's lookups.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Dense number of the component's own class (0 until it is attached to an object).
    uint32_t classIndex() const { return classIndex_; }
    // The per-frame hooks its class defines, a bit each: FixedUpdate 1, Update 2, LateUpdate 4.
    uint8_t frameHooks() const { return frameHooks_; }

private:
    friend class GameObject;
    friend class World;
    struct Names {
        std::unordered_map<std::string, std::function<void()>> methods;
        std::unordered_map<std::string, std::function<Routine()>> routines;
        std::unordered_map<std::string, std::function<void(const std::string&)>> messages;
        std::unordered_map<std::string, std::vector<uint64_t>> routineIds;
    };
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // OnEnable sent without a matching OnDisable
    bool pendingBuild_ = false;  // created while a scene or template is being built
    bool inList_ = false;
    bool inAdded_ = false;       // listIndex_[0] counts in the world's added list
    bool objectDoomed_ = false;  // its object is being destroyed (dispatch skips it unread)
    uint8_t hooks_ = 0;          // which dispatch lists hold it (bit per World hook)
    size_t listIndex_[3] = {};   // where the world's dispatch lists hold it (O(1) removal)
    uint64_t seq_ = 0;
    uint32_t classIndex_ = 0;
    uint8_t frameHooks_ = 7;
    std::unique_ptr<Names> names_;
};

namespace detail {
// The per-frame hooks class T defines itself or through a base below Component (the hook's
// member pointer then names that class); one T hides or makes ambiguous counts as defined.
template <class P>
constexpr bool NamesADerivedClass(P) {
    return !std::is_same_v<P, void (Component::*)()>;
}
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::FixedUpdate; }) hooks |= NamesADerivedClass(&T::FixedUpdate) ? 1 : 0;
    else hooks |= 1;
    if constexpr (requires { &T::Update; }) hooks |= NamesADerivedClass(&T::Update) ? 2 : 0;
    else hooks |= 2;
    if constexpr (requires { &T::LateUpdate; }) hooks |= NamesADerivedClass(&T::LateUpdate) ? 4 : 0;
    else hooks |= 4;
    return hooks;
}

// One number per class, handed out the first time a class is attached.
uint32_t ClassIndexOf(const std::type_info& type);
template <class T>
uint32_t ClassIndex() {
    static const uint32_t index = ClassIndexOf(typeid(T));
    return index;
}

// For a target type T: per component class, the offset from the Component to its T part, or
// kNotA. Learned from one dynamic_cast per class, since every object of a class has the same
// layout.
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kUnlearned = PTRDIFF_MAX;
template <class T>
std::vector<std::ptrdiff_t>& CastTable() {
    static std::vector<std::ptrdiff_t> table;
    return table;
}
template <class T>
T* LearnCast(Component* c) {
    T* t = dynamic_cast<T*>(c);
    if (uint32_t k = c->classIndex()) {
        auto& table = CastTable<T>();
        if (table.size() <= k) table.resize(k + 1, kUnlearned);
        table[k] = t ? static_cast<const char*>(static_cast<const void*>(t)) - reinterpret_cast<const char*>(c) : kNotA;
    }
    return t;
}
}  // namespace detail

// The component as a T (a component class or an interface it implements), or null: what
// dynamic_cast answers, at the cost of a table read once the class has been seen.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        const auto& table = detail::CastTable<T>();
        uint32_t k = c->classIndex();
        if (k != 0 && k < table.size()) {
            std::ptrdiff_t off = table[k];
            if (off == detail::kNotA) return nullptr;
            if (off != detail::kUnlearned) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
        }
        return detail::LearnCast<T>(c);
    }
}

}  // namespace engine
