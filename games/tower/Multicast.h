#pragma once
// A static callback list without arguments: listeners are added and removed by the id that Add
// returns, and raising it calls the listeners present when it was raised, in the order added.
#include <functional>
#include <utility>
#include <vector>

#include "core/messages/Subscription.h"

namespace MiniGames::Tower {

class Multicast {
public:
    int Add(std::function<void()> fn) {
        int id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    // A listener that leaves when the returned subscription goes (or is reset). The list must
    // outlive it, as the static events of the game do.
    Subscription Listen(std::function<void()> fn) {
        int id = Add(std::move(fn));
        return Subscription([this, id] { Remove(id); });
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void Raise() const {
        auto copy = listeners_;  // a listener may add or remove others
        for (auto& [id, fn] : copy)
            if (Has(id) && fn) fn();
    }
    bool Has(int id) const {
        for (auto& l : listeners_)
            if (l.first == id) return true;
        return false;
    }
    size_t size() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int next_ = 1;
};

}  // namespace MiniGames::Tower
