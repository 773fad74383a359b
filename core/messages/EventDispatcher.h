#pragma once
// The app-wide message bus. Listeners are added when their owner is created and removed when it
// is destroyed; the bus itself lives for the whole run.
//
//   EventDispatcher::AddListener(EMessageType::CloseTip, this, &TipUI::CloseTip);
//   EventDispatcher::AddListener<int>(EMessageType::InitShopCoin, this, [this](int v) { ... });
//   EventDispatcher::TriggerEvent(EMessageType::ShowDialog, title, text, DelPositive{});
#include "core/messages/EventController.h"

class EventDispatcher {
public:
    static EventController& Controller();
    static void Cleanup() { Controller().ClearAllListener(); }

    template <class T, class... A>
    static void AddListener(GameCore::EMessageType id, T* target, void (T::*method)(A...)) {
        Controller().AddListener<A...>(id, Delegate<A...>(target, method));
    }
    template <class... A>
    static void AddListener(GameCore::EMessageType id, void (*fn)(A...)) {
        Controller().AddListener<A...>(id, Delegate<A...>(fn));
    }
    template <class... A, class F, std::enable_if_t<std::is_class_v<F>, int> = 0>
    static void AddListener(GameCore::EMessageType id, const void* owner, F fn) {
        Controller().AddListener<A...>(id, Delegate<A...>(owner, std::move(fn)));
    }

    template <class T, class... A>
    static void RemoveListener(GameCore::EMessageType id, T* target, void (T::*method)(A...)) {
        Controller().RemoveListener<A...>(id, Delegate<A...>(target, method));
    }
    template <class... A>
    static void RemoveListener(GameCore::EMessageType id, void (*fn)(A...)) {
        Controller().RemoveListener<A...>(id, Delegate<A...>(fn));
    }
    template <class... A, class F, std::enable_if_t<std::is_class_v<F>, int> = 0>
    static void RemoveListener(GameCore::EMessageType id, const void* owner, F fn) {
        Controller().RemoveListener<A...>(id, Delegate<A...>(owner, std::move(fn)));
    }

    template <class... A>
    static void TriggerEvent(GameCore::EMessageType id, const A&... args) {
        Controller().TriggerEvent<bus_detail::Arg_t<A>...>(id, bus_detail::Arg_t<A>(args)...);
    }
};
