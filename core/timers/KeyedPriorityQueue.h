/*
 * Keeps entries ordered by priority and hands out the one at the head. The heap lies in an array
 * whose slot 0 is unused, so the children of slot i are 2i and 2i + 1. Enqueue moves a new entry
 * up, while Dequeue and Remove fill the gap with the last entry and restore the order. Subscribers
 * are called from these three, after the heap is in order again.
 */
#pragma once
// A binary min-heap whose entries also carry a key, so an entry can be removed by key. The
// smallest priority is at the head. Equal priorities count as higher on both sides, which fixes
// the order of ties: A, B, C enqueued with one priority come out C, A, B.
// Values are pointer-like (never null); the owner serializes access.
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace TolvaneFrameWork {

template <class T>
struct KeyedPriorityQueueHeadChangedEventArgs {
    KeyedPriorityQueueHeadChangedEventArgs(T oldFirst, T newFirst)
        : oldFirstElement(std::move(oldFirst)), newFirstElement(std::move(newFirst)) {}
    const T& OldFirstElement() const { return oldFirstElement; }
    const T& NewFirstElement() const { return newFirstElement; }
    T oldFirstElement;
    T newFirstElement;
};

template <class K, class V, class P, class Compare = std::less<P>>
class KeyedPriorityQueue {
public:
    using HeadChanged = std::function<void(const KeyedPriorityQueue&, const KeyedPriorityQueueHeadChangedEventArgs<V>&)>;

    KeyedPriorityQueue() : heap_{HeapNode{}} {}
    virtual ~KeyedPriorityQueue() = default;

    int Count() const { return size_; }

    // A null value is refused: the head-change test compares values, and Dequeue reports an
    // empty queue as null.
    void Enqueue(K key, V value, P priority) {
        if (!value) throw std::invalid_argument("KeyedPriorityQueue: value must not be null");
        V oldHead = size_ > 0 ? heap_[1].value : V{};
        int i = ++size_;
        if (i == static_cast<int>(heap_.size())) heap_.push_back(HeapNode{});
        // Parents slide down until the new entry's slot is found: adding 1 to a heap of 3, 5
        // starts at slot 3, moves 3 there and stores 1 in slot 1. An equal parent moves down too.
        while (i > 1 && IsHigher(priority, heap_[i / 2].priority)) {
            heap_[i] = heap_[i / 2];
            i /= 2;
        }
        heap_[i] = HeapNode{std::move(key), std::move(value), std::move(priority)};
        if (!(heap_[1].value == oldHead)) RaiseHeadChangedEvent(oldHead, heap_[1].value);
    }

    V Dequeue() {
        V result = size_ < 1 ? V{} : DequeueImpl();
        V newHead = size_ >= 1 ? heap_[1].value : V{};
        RaiseHeadChangedEvent(V{}, newHead);
        return result;
    }

    V Peek() const { return size_ >= 1 ? heap_[1].value : V{}; }

    // Scans the array for the key, so the cost grows with the number of entries. With duplicate
    // keys one entry goes, the first in array order.
    V Remove(const K& key) {
        if (size_ < 1) return V{};
        V oldHead = heap_[1].value;
        for (int i = 1; i <= size_; ++i) {
            if (!(heap_[i].key == key)) continue;
            V value = heap_[i].value;
            Swap(i, size_);
            heap_[size_] = HeapNode{};
            --size_;
            if (i <= size_) {
                // The last entry can come from another branch and be smaller than its new parent.
                // In 1, 10, 2, 11, 12, 3, removing 11 puts 3 under 10, so it has to climb to slot
                // 2 rather than sink.
                if (i > 1 && IsHigher(heap_[i].priority, heap_[i / 2].priority)) {
                    HeapNode node = heap_[i];
                    while (i > 1 && IsHigher(node.priority, heap_[i / 2].priority)) {
                        heap_[i] = heap_[i / 2];
                        i /= 2;
                    }
                    heap_[i] = std::move(node);
                } else {
                    Heapify(i);
                }
            }
            V newHead = size_ >= 1 ? heap_[1].value : V{};
            if (!(oldHead == newHead)) RaiseHeadChangedEvent(oldHead, newHead);
            return value;
        }
        return V{};
    }

    // Returns a value accepted by `match` whose priority does not come after the given one; it
    // need not be the earliest such value.
    template <class Match>
    V FindByPriority(const P& priority, Match match) const {
        return size_ < 1 ? V{} : Search(priority, 1, match);
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        for (int i = 1; i <= size_; ++i) out.push_back(heap_[i].key);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        for (int i = 1; i <= size_; ++i) out.push_back(heap_[i].value);
        return out;
    }

    void Clear() {
        // Blanking the slots releases the held values at once, since the vector itself keeps its
        // size.
        for (int i = 1; i <= size_; ++i) heap_[i] = HeapNode{};
        size_ = 0;
    }

    // Subscribing and unsubscribing swap the whole list, so they are safe from any thread.
    int SubscribeFirstElementChanged(HeadChanged handler) {
        int id = nextHandler_.fetch_add(1) + 1;
        auto cur = std::atomic_load(&handlers_);
        auto next = std::make_shared<HandlerList>(cur ? *cur : HandlerList{});
        next->push_back({id, std::move(handler)});
        std::atomic_store(&handlers_, std::shared_ptr<const HandlerList>(next));
        return id;
    }
    void UnsubscribeFirstElementChanged(int id) {
        auto cur = std::atomic_load(&handlers_);
        if (!cur) return;
        auto next = std::make_shared<HandlerList>();
        for (auto& h : *cur)
            if (h.first != id) next->push_back(h);
        std::atomic_store(&handlers_, std::shared_ptr<const HandlerList>(next));
    }

protected:
    // True for equal priorities as well: with std::less, (5, 5) and (4, 5) pass and (6, 5) does
    // not.
    virtual bool IsHigher(const P& p1, const P& p2) const { return !compare_(p2, p1); }

private:
    struct HeapNode {
        K key{};
        V value{};
        P priority{};
    };
    using HandlerList = std::vector<std::pair<int, HeadChanged>>;

    V DequeueImpl() {
        V result = heap_[1].value;
        heap_[1] = heap_[size_];
        heap_[size_] = HeapNode{};
        --size_;
        Heapify(1);
        return result;
    }
    // Sinks an entry until neither child counts as higher. It swaps with the higher of the two
    // children, so the one that moves up is in order with its sibling.
    void Heapify(int i) {
        while (true) {
            int l = 2 * i, r = l + 1, best = i;
            if (l <= size_ && IsHigher(heap_[l].priority, heap_[i].priority)) best = l;
            if (r <= size_ && IsHigher(heap_[r].priority, heap_[best].priority)) best = r;
            if (best == i) return;
            Swap(i, best);
            i = best;
        }
    }
    template <class Match>
    V Search(const P& priority, int i, Match& match) const {
        // No entry below this one can come earlier, so a node past the limit rules out its whole
        // branch: with limit 3, a child at 4 is skipped with everything under it.
        if (!IsHigher(heap_[i].priority, priority)) return V{};
        if (heap_[i].value && match(heap_[i].value)) return heap_[i].value;
        if (2 * i <= size_)
            if (V v = Search(priority, 2 * i, match)) return v;
        if (2 * i + 1 <= size_) return Search(priority, 2 * i + 1, match);
        return V{};
    }
    void Swap(int i, int j) { std::swap(heap_[i], heap_[j]); }
    void RaiseHeadChangedEvent(const V& oldHead, const V& newHead) {
        if (oldHead == newHead) return;
        // The loop works on this snapshot, so a handler that subscribes or unsubscribes affects
        // the next event, not this one.
        auto list = std::atomic_load(&handlers_);
        if (!list || list->empty()) return;
        KeyedPriorityQueueHeadChangedEventArgs<V> args(oldHead, newHead);
        for (auto& h : *list) h.second(*this, args);
    }

    // Slots 1 to size_ are live; slot 0 is a placeholder, and slots after size_ are blank and
    // ready for reuse.
    std::vector<HeapNode> heap_;
    int size_ = 0;
    Compare compare_{};
    std::shared_ptr<const HandlerList> handlers_;
    std::atomic<int> nextHandler_{0};
};

}  // namespace TolvaneFrameWork
