#pragma once
// The app-wide message bus. Listeners are added when their owner is created and removed when it
// is destroyed; the bus itself lives for the whole run.
//
//   EventDispatcher::AddListener(EMessageType::CloseTip, this, &TipUI::CloseTip);
//   ListenerHandle h = EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, this, [this](int v) { ... });
//   EventDispatcher::RemoveListener(h);
//   EventDispatcher::TriggerEvent(EMessageType::ShowDialog, title, text, DelPositive{});
//
// A component usually holds its listeners in a Subscriptions member (core/messages/Subscription.h),
// which removes them when the component goes, lambdas included.
#include "core/messages/EventController.h"

class EventDispatcher {
public:
    static EventController& Controller();
    static void Cleanup() { Controller().ClearAllListener(); }

    template <class T, class... A>
    static ListenerHandle AddListener(GameCore::EMessageType id, T* target, void (T::*method)(A...)) {
        return Controller().AddListener(id, PlainDelegate<A...>(target, method));
    }
    template <class... A>
    static ListenerHandle AddListener(GameCore::EMessageType id, void (*fn)(A...)) {
        return Controller().AddListener(id, PlainDelegate<A...>(fn));
    }
    template <class... A, class F, std::enable_if_t<std::is_class_v<F>, int> = 0>
    static ListenerHandle AddListener(GameCore::EMessageType id, const void* owner, F fn) {
        return Controller().AddListener(id, PlainDelegate<A...>(owner, std::move(fn)));
    }

    // By handle: any listener, a lambda too. False when it was not there any more.
    static bool RemoveListener(ListenerHandle handle, bool ownerGone = false) {
        return Controller().RemoveListener(handle, ownerGone);
    }
    template <class T, class... A>
    static void RemoveListener(GameCore::EMessageType id, T* target, void (T::*method)(A...)) {
        Controller().RemoveListener(id, PlainDelegate<A...>(target, method));
    }
    template <class... A>
    static void RemoveListener(GameCore::EMessageType id, void (*fn)(A...)) {
        Controller().RemoveListener(id, PlainDelegate<A...>(fn));
    }
    template <class... A, class F, std::enable_if_t<std::is_class_v<F>, int> = 0>
    static void RemoveListener(GameCore::EMessageType id, const void* owner, F fn) {
        Controller().RemoveListener(id, PlainDelegate<A...>(owner, std::move(fn)));
    }

    template <class... A>
    static void TriggerEvent(GameCore::EMessageType id, const A&... args) {
        Controller().TriggerEvent<bus_detail::Arg_t<A>...>(id, bus_detail::Arg_t<A>(args)...);
    }
};
