#pragma once
// The text service's keeping of built layouts and pictures: least recently asked first, each
// entry remembering the frame it was last asked for in, with places a caller can hold to find an
// entry again without its key.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::text::detail {

// Least recently asked first; each entry remembers the frame it was last asked for in.
template <class Value>
class Lru {
public:
    Value* Find(const std::string& key, int64_t frame) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        it->second->frame = frame;
        return &it->second->value;
    }
    void Put(const std::string& key, Value value, size_t cost, int64_t frame) {
        if (auto it = map_.find(key); it != map_.end()) Erase(it);
        order_.push_front({key, std::move(value), cost, frame});
        map_[key] = order_.begin();
        total_ += cost;
    }
    // The place of the entry asked for or put last (the list's front), for FindAt.
    std::shared_ptr<void> FrontPlace() {
        Node& n = order_.front();
        if (!n.place) n.place = std::make_shared<Place>(Place{order_.begin(), true});
        return n.place;
    }
    // Find by a place FrontPlace gave: null once its entry is gone.
    Value* FindAt(const std::shared_ptr<void>& at, int64_t frame) {
        Place* p = static_cast<Place*>(at.get());
        if (!p->live) return nullptr;
        order_.splice(order_.begin(), order_, p->it);
        p->it->frame = frame;
        return &p->it->value;
    }
    // Drops the least recently asked while over the limit, but none asked for in `frame`.
    void Shrink(size_t limit, int64_t frame) {
        while (total_ > limit && !order_.empty() && order_.back().frame != frame) Erase(map_.find(order_.back().key));
    }
    // Drops what was last asked for before `frame`.
    void DropOlderThan(int64_t frame) {
        while (!order_.empty() && order_.back().frame < frame) Erase(map_.find(order_.back().key));
    }
    // Keeps at most `limit` bytes of what was last asked for before `frame`, the least recently
    // asked going first. Those entries are the list's tail, the order being by the frame asked in.
    void ShrinkOlderThan(int64_t frame, size_t limit) {
        size_t older = 0;
        for (auto it = order_.rbegin(); it != order_.rend() && it->frame < frame; ++it) older += it->cost;
        while (older > limit) {
            older -= order_.back().cost;
            Erase(map_.find(order_.back().key));
        }
    }
    void Clear() {
        for (Node& n : order_)
            if (n.place) n.place->live = false;
        map_.clear();
        order_.clear();
        total_ = 0;
    }
    size_t size() const { return order_.size(); }
    size_t total() const { return total_; }
    template <class F>
    void ForEach(F&& f) const {
        for (const Node& n : order_) f(n.value);
    }

private:
    struct Node;
    using List = std::list<Node>;
    // Where an entry lies in the list, while it lives (held by those that ask by place).
    struct Place {
        typename List::iterator it;
        bool live;
    };
    struct Node {
        std::string key;
        Value value;
        size_t cost;
        int64_t frame;
        std::shared_ptr<Place> place = nullptr;
    };
    void Erase(typename std::unordered_map<std::string, typename List::iterator>::iterator it) {
        if (it->second->place) it->second->place->live = false;
        total_ -= it->second->cost;
        order_.erase(it->second);
        map_.erase(it);
    }
    List order_;
    std::unordered_map<std::string, typename List::iterator> map_;
    size_t total_ = 0;
};

}  // namespace engine::text::detail
