#pragma once
// A list of listeners that a widget notifies (a click, a changed value). Listeners may add or
// remove listeners while it is being raised; changes apply from the next raise.
#include <functional>
#include <map>

namespace engine::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        int id = next_++;
        listeners_.emplace(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) { listeners_.erase(id); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::map<int, Listener> listeners_;
    int next_ = 1;
};

}  // namespace engine::ui
