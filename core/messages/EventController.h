#pragma once
// The bus's routing table: per message id, the listeners in order of addition, all of one
// signature. A trigger calls the listeners there when it starts, less any removed meanwhile. Every listener gets a handle when it is added and can be removed by it (a lambda
// too); a member function can also be removed by naming the same target and method again.
//
// Listeners take their arguments by value or by const reference (`const std::string&`, a text
// also as std::string_view); the signature is that of the plain types, so the forms mix freely.
// A listener taking a non-const reference does not compile.
#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "core/messages/EMessageType.h"
#include "engine/runtime/Object.h"

// Raised on a signature mismatch; the text names the message.
class EventException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace bus_detail {
std::string Demangle(const char* mangled);
template <class... A>
std::string FullName() {
    std::string s = "Callback<";
    bool first = true;
    ((s += (first ? "" : ", ") + Demangle(typeid(A).name()), first = false), ...);
    return s + ">";
}
std::string ShortOf(const std::string& fullName);  // drops namespaces and template arguments of arguments

// The type a listener's parameter stands for on the bus: cv and references dropped; a text view
// is a text.
template <class P>
struct Plain {
    using type = std::decay_t<P>;
};
template <class P>
    requires std::is_same_v<std::decay_t<P>, std::string_view>
struct Plain<P> {
    using type = std::string;
};
template <class P>
using Plain_t = typename Plain<P>::type;
// A listener gets its own copy or a read-only view of the sender's values, never a way to change them.
template <class P>
inline constexpr bool kNaturalParam =
    !std::is_reference_v<P> || (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>);
}  // namespace bus_detail

using ListenerHandle = uint64_t;

// A callback with an identity. Made from a member function (target, method), a plain function,
// or an owner and a lambda (the lambda's type stands for the method).
template <class... A>
class Delegate {
public:
    template <class T, class... P>
        requires(sizeof...(P) == sizeof...(A)) && (std::is_same_v<bus_detail::Plain_t<P>, A> && ...) &&
                (bus_detail::kNaturalParam<P> && ...)
    Delegate(T* target, void (T::*method)(P...))
        : target_(target), method_(MethodKey(method)), fn_([target, method](const A&... a) { (target->*method)(a...); }) {
        if constexpr (std::is_base_of_v<engine::Object, T>) life_ = target->life();
    }
    template <class... P>
        requires(sizeof...(P) == sizeof...(A)) && (std::is_same_v<bus_detail::Plain_t<P>, A> && ...) &&
                (bus_detail::kNaturalParam<P> && ...)
    Delegate(void (*fn)(P...)) : target_(nullptr), method_(MethodKey(fn)), fn_([fn](const A&... a) { fn(a...); }) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&, const A&...> && std::is_class_v<F>, int> = 0>
    Delegate(const void* owner, F fn) : target_(owner), method_(TypeKey<F>()), fn_(std::move(fn)) {}

    void operator()(const A&... a) const { fn_(a...); }
    // A member function of an engine object whose object is destroyed: it must not be called.
    bool OwnerGone() const { return life_ && !life_->ptr; }
    bool operator==(const Delegate& o) const { return target_ == o.target_ && method_ == o.method_; }
    ListenerHandle handle = 0;  // given by the controller when added

private:
    template <class M>
    static std::string MethodKey(M m) {
        std::string key(sizeof m, '\0');
        std::memcpy(key.data(), &m, sizeof m);
        return key;
    }
    template <class F>
    static std::string TypeKey() {
        const std::type_info* t = &typeid(F);
        return MethodKey(t);
    }
    const void* target_;
    std::string method_;
    std::function<void(const A&...)> fn_;
    std::shared_ptr<engine::Object::Life> life_;  // set when the target is an engine object
};

// The delegate of a listener with these parameter types, on the bus's plain types.
template <class... P>
using PlainDelegate = Delegate<bus_detail::Plain_t<P>...>;

// Trigger arguments as the listeners see them: texts become std::string, an empty or any
// callable without arguments becomes the callback type.
namespace bus_detail {
template <class T, class = void>
struct Arg { using type = std::decay_t<T>; };
template <class T>
struct Arg<T, std::enable_if_t<std::is_convertible_v<const T&, std::string_view>>> { using type = std::string; };
template <>
struct Arg<std::nullptr_t> { using type = std::function<void()>; };
template <class T>
struct Arg<T, std::enable_if_t<!std::is_convertible_v<const T&, std::string_view> && std::is_class_v<std::decay_t<T>> &&
                               std::is_invocable_r_v<void, T&>>> {
    using type = std::function<void()>;
};
template <class T>
using Arg_t = typename Arg<T>::type;
}  // namespace bus_detail

class EventController {
public:
    // Returns the listener's handle.
    template <class... A>
    ListenerHandle AddListener(GameCore::EMessageType id, Delegate<A...> handler) {
        Entry& e = OnListenerAdding<A...>(id);
        handler.handle = ++nextHandle_;
        handles_[handler.handle] = id;
        List<A...>(e).push_back(std::move(handler));
        return nextHandle_;
    }
    // Removes the listener of that handle; false when it is no longer there (removed, cleared).
    // `ownerGone`: it goes with its owner, so a trigger under way must not call it any more.
    bool RemoveListener(ListenerHandle handle, bool ownerGone = false) {
        auto h = handles_.find(handle);
        if (h == handles_.end()) return false;
        if (ownerGone && dispatching_ > 0) gone_.insert(handle);
        GameCore::EMessageType id = h->second;
        handles_.erase(h);
        auto it = router_.find(id);
        if (it == router_.end() || !it->second.erase(it->second, handle)) return false;
        it->second.count--;
        OnListenerRemoved(id);
        return true;
    }
    template <class... A>
    void RemoveListener(GameCore::EMessageType id, const Delegate<A...>& handler) {
        Entry* e = OnListenerRemoving<A...>(id);
        if (!e) return;
        auto& list = List<A...>(*e);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it == handler) {
                handles_.erase(it->handle);
                list.erase(std::next(it).base());
                e->count--;
                break;
            }
        }
        OnListenerRemoved(id);
    }
    template <class... A>
    void TriggerEvent(GameCore::EMessageType id, const A&... args) {
        auto found = router_.find(id);
        if (found == router_.end()) return;
        if (found->second.count == 0) return;
        if (found->second.type != typeid(Delegate<A...>)) {
            throw EventException(std::string("TriggerEvent ") + GameCore::ToString(id) +
                                 " error: types of parameters are not match.");
        }
        // The listeners as the trigger starts: one added meanwhile runs from the next trigger on,
        // one removed meanwhile still runs in this one, unless its owner is gone (destroyed at once
        // by an earlier listener, say), which it must not outlive.
        std::vector<Delegate<A...>> snapshot = List<A...>(found->second);
        ++dispatching_;
        for (auto& d : snapshot) {
            if (d.OwnerGone() || gone_.count(d.handle)) continue;
            try {
                d(args...);
            } catch (...) {
                // A failing listener must not stop the others or reach the sender.
            }
        }
        if (--dispatching_ == 0) gone_.clear();
    }

    bool ContainsEvent(GameCore::EMessageType id) const { return router_.count(id) != 0; }
    void ClearAllListener() {
        router_.clear();
        handles_.clear();
    }
    // Number of listeners of an id (0 without an entry).
    size_t ListenerCount(GameCore::EMessageType id) const {
        auto it = router_.find(id);
        return it == router_.end() ? 0 : it->second.count;
    }

private:
    struct Entry {
        std::type_index type = typeid(void);
        std::string shortName, fullName;
        std::any list;  // std::vector<Delegate<A...>>
        size_t count = 0;
        bool (*erase)(Entry&, ListenerHandle) = nullptr;  // removes by handle from the typed list
    };
    template <class... A>
    static bool EraseHandle(Entry& e, ListenerHandle handle) {
        auto& list = List<A...>(e);
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->handle == handle) {
                list.erase(it);
                return true;
            }
        return false;
    }
    template <class... A>
    static std::vector<Delegate<A...>>& List(Entry& e) {
        return *std::any_cast<std::vector<Delegate<A...>>>(&e.list);
    }
    template <class... A>
    Entry& OnListenerAdding(GameCore::EMessageType id) {
        Entry& e = router_[id];
        std::string full = bus_detail::FullName<A...>();
        if (e.count > 0 && e.type != typeid(Delegate<A...>)) {
            throw EventException(std::string("Try to add not correct event ") + GameCore::ToString(id) +
                                 ". Current type is " + e.shortName + ", adding type is " +
                                 bus_detail::ShortOf(full) + ".");
        }
        if (e.count == 0) {
            e.type = typeid(Delegate<A...>);
            e.fullName = full;
            e.shortName = bus_detail::ShortOf(full);
            e.list = std::vector<Delegate<A...>>{};
            e.erase = &EraseHandle<A...>;
        }
        e.count++;
        return e;
    }
    template <class... A>
    Entry* OnListenerRemoving(GameCore::EMessageType id) {
        auto it = router_.find(id);
        if (it == router_.end()) return nullptr;
        Entry& e = it->second;
        if (e.count == 0) return nullptr;
        if (e.type != typeid(Delegate<A...>)) {
            throw EventException(std::string("Remove listener ") + GameCore::ToString(id) +
                                 "\" failed, Current type is " + e.fullName + ", adding type is " +
                                 bus_detail::FullName<A...>() + ".");
        }
        return &e;
    }
    void OnListenerRemoved(GameCore::EMessageType id) {
        auto it = router_.find(id);
        if (it != router_.end() && it->second.count == 0) router_.erase(it);
    }

    std::map<GameCore::EMessageType, Entry> router_;
    std::map<ListenerHandle, GameCore::EMessageType> handles_;
    ListenerHandle nextHandle_ = 0;  // never reused, so a stale handle removes nothing newer
    int dispatching_ = 0;                     // triggers under way (a listener may trigger again)
    std::unordered_set<ListenerHandle> gone_;  // removed with their owners during those triggers
};
