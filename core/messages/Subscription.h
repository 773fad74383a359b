#pragma once
// A listener held by its owner and removed when the owner goes: a bus listener (lambdas too) or a
// widget binding (a button's click, a toggle's or dropdown's change). Keep one Subscriptions
// member in a component and add to it when the component is created; its destructor, which runs
// when the component is destroyed, removes everything, so no listener outlives its owner and no
// hand-paired Add/Remove calls are needed.
//
//   class ShopUI : public engine::Component {
//       Subscriptions subs_;
//       void Awake() override {
//           subs_.Listen(EMessageType::InitShopCoin, this, &ShopUI::InitShopCoin);
//           subs_.Listen<int>(EMessageType::InitLookAdCount, [this](int n) { ... });
//           subs_.Bind(closeButton, closeButton->onClick, [this] { Close(); });
//       }
//   };
#include <functional>
#include <utility>
#include <vector>

#include "core/messages/EventDispatcher.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Event.h"

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : cancel_([cancel = std::move(cancel)](bool) { cancel(); }) {}
    // `cancel(ownerGone)`: true when the subscription goes with its owner (its destructor).
    explicit Subscription(std::function<void(bool)> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    // Its owner is going: a trigger under way does not call the listener any more.
    ~Subscription() { Cancel(true); }

    // Removes the listener now (once); a trigger under way still calls it.
    void Reset() { Cancel(false); }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

    // A bus listener: a member function of the owner, or a lambda with the message's arguments.
    template <class T, class... P>
    static Subscription Listen(GameCore::EMessageType id, T* target, void (T::*method)(P...)) {
        return ByHandle(EventDispatcher::AddListener(id, target, method));
    }
    // The lambda's own parameter types are the message's unless given (`Listen<int>(id, fn)`).
    template <class... A, class F>
    static Subscription Listen(GameCore::EMessageType id, F fn) {
        if constexpr (sizeof...(A) == 0 && requires { &F::operator(); })
            return ListenAs(id, std::move(fn), &F::operator());
        else
            return ByHandle(EventDispatcher::AddListener<A...>(id, &kOwner, std::move(fn)));
    }
    // A listener on an event that `widget` carries (its lifetime is the widget's). Nothing is
    // removed once the widget is gone, which took its event and the listener with it.
    template <class W, class... Args, class F>
    static Subscription Bind(W* widget, engine::ui::Event<Args...>& event, F fn) {
        if (!widget) return {};
        int id = event.AddListener(std::move(fn));
        engine::Handle<W> alive(widget);
        auto* ev = &event;
        return Subscription([alive, ev, id] {
            if (alive) ev->RemoveListener(id);
        });
    }

private:
    static inline const int kOwner = 0;  // lambdas are told apart by their handle, not by an owner
    template <class F, class C, class... P>
    static Subscription ListenAs(GameCore::EMessageType id, F fn, void (C::*)(P...) const) {
        return ByHandle(EventDispatcher::AddListener<P...>(id, &kOwner, std::move(fn)));
    }
    template <class F, class C, class... P>
    static Subscription ListenAs(GameCore::EMessageType id, F fn, void (C::*)(P...)) {
        return ByHandle(EventDispatcher::AddListener<P...>(id, &kOwner, std::move(fn)));
    }
    static Subscription ByHandle(ListenerHandle h) {
        return Subscription(std::function<void(bool)>([h](bool gone) { EventDispatcher::RemoveListener(h, gone); }));
    }
    void Cancel(bool ownerGone) {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel(ownerGone);
    }
    std::function<void(bool)> cancel_;
};

// The subscriptions of one owner, removed together when it goes (or by Clear).
class Subscriptions {
public:
    template <class T, class... P>
    void Listen(GameCore::EMessageType id, T* target, void (T::*method)(P...)) {
        list_.push_back(Subscription::Listen(id, target, method));
    }
    template <class... A, class F>
    void Listen(GameCore::EMessageType id, F fn) {
        list_.push_back(Subscription::Listen<A...>(id, std::move(fn)));
    }
    template <class W, class... Args, class F>
    void Bind(W* widget, engine::ui::Event<Args...>& event, F fn) {
        list_.push_back(Subscription::Bind(widget, event, std::move(fn)));
    }
    void Add(Subscription s) { list_.push_back(std::move(s)); }
    // Removes everything, the latest first.
    void Clear() {
        while (!list_.empty()) {
            list_.back().Reset();
            list_.pop_back();
        }
    }
    size_t size() const { return list_.size(); }
    // The owner is going: everything goes with it, the latest first.
    ~Subscriptions() {
        while (!list_.empty()) list_.pop_back();
    }

private:
    std::vector<Subscription> list_;
};
