/*
 * Passes a component's enabling, routines and timed calls on to the World, and keeps the tables
 * that map names to callables. The tables are allocated at the first registration, so names_ may
 * be null and the lookups test it first. Routines started by name also leave their ids there,
 * which is how they can later be stopped by name.
 */
#include "engine/runtime/Component.h"

#include <typeindex>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {

Component::~Component() = default;

uint32_t detail::ClassIndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> indices;
    // The size is read before the insertion, so the first class gets 1 and the next 2. Zero stays
    // free to mean "not attached", which ComponentCast relies on. A known class keeps its number.
    auto [it, added] = indices.try_emplace(type, static_cast<uint32_t>(indices.size() + 1));
    return it->second;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no owner.
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

void Component::setEnabled(bool value) {
    // Setting the same value again returns here, so the World hears of real changes only.
    if (enabled_ == value) return;
    enabled_ = value;
    World::Get().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    // The flags alone aren't enough: enabledState_ keeps the answer false until OnEnable has been
    // sent.
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && enabledState_;
}

Coroutine Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }

Coroutine Component::StartCoroutine(const std::string& name) {
    if (names_) {
        auto it = names_->routines.find(name);
        if (it != names_->routines.end()) {
            Coroutine c = StartCoroutine(it->second());
            if (c) names_->routineIds[name].push_back(c.id);
            return c;
        }
    }
    // The parameter hides the method name(), hence this->.
    LogError("Coroutine '" + name + "' couldn't be started: no routine of that name on " + this->name());
    return {};
}

void Component::StopCoroutine(Coroutine c) { World::Get().StopRoutine(c); }
void Component::StopCoroutine(const std::string& name) {
    // Stops every routine started under that name.
    if (!names_) return;
    auto it = names_->routineIds.find(name);
    if (it == names_->routineIds.end()) return;
    for (uint64_t id : it->second) World::Get().StopRoutine(Coroutine{id});
    it->second.clear();
}
void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

void Component::RegisterMethod(const std::string& name, std::function<void()> fn) {
    if (!names_) names_ = std::make_unique<Names>();
    // Registering a name again replaces the earlier function.
    names_->methods[name] = std::move(fn);
}
void Component::RegisterRoutine(const std::string& name, std::function<Routine()> fn) {
    if (!names_) names_ = std::make_unique<Names>();
    names_->routines[name] = std::move(fn);
}
void Component::RegisterMessage(const std::string& name, std::function<void(const std::string&)> fn) {
    if (!names_) names_ = std::make_unique<Names>();
    names_->messages[name] = std::move(fn);
}
// Looks at plain methods only; a name registered as a routine or message answers false.
bool Component::HasMethod(const std::string& name) const { return names_ && names_->methods.count(name); }

bool Component::CallMethod(const std::string& name) {
    if (!names_) return false;
    auto it = names_->methods.find(name);
    if (it == names_->methods.end()) return false;
    auto fn = it->second;  // the call may re-register
    fn();
    return true;
}

bool Component::CallMessage(const std::string& name, const std::string& arg) {
    if (!names_) return false;
    auto it = names_->messages.find(name);
    if (it != names_->messages.end()) {
        // Copied as in CallMethod: a handler that registers its own name again would otherwise
        // replace the function while it runs.
        auto fn = it->second;
        fn(arg);
        return true;
    }
    // Without a message handler, a plain method of that name runs and the argument is dropped. The
    // result is false only when neither exists.
    return CallMethod(name);
}

void Component::Invoke(const std::string& name, float delay) { World::Get().AddInvoke(this, name, delay, 0, false); }
void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    World::Get().AddInvoke(this, name, delay, rate, true);
}
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(this, &name); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().HasInvoke(this, &name); }
bool Component::IsInvoking() const { return World::Get().HasInvoke(this, nullptr); }

}  // namespace engine
