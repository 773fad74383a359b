#pragma once
// The room of the vectors the drawing fills anew for every frame (a camera's vertices and quads).
// They keep it from one filling to the next, so a steady scene allocates nothing. But a busy
// moment would hold its room for the rest of the run: one heavy model in view doubles a vertex
// list, and its megabytes stay resident long after the model has gone. So every kSpan fillings a
// vector that used less than half of its room in all of them gives the rest back, keeping just
// what the busiest of them needed.
//
//   struct Lists { std::vector<A> a; std::vector<B> b; WorkRoom<2> room; };
//   lists.room.Note(lists.a, lists.b);  // before each filling, while they hold the last one
//   lists.a.clear(), lists.b.clear();
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine::render {

template <size_t N>
class WorkRoom {
public:
    static constexpr int kSpan = 600;                  // fillings looked over: ten seconds at one a frame
    static constexpr size_t kKeptBytes = size_t{64} << 10;  // smaller room is always kept

    // Notes the sizes of the vectors (the same ones, in the same order, at each call); at every
    // kSpan-th call, cuts the room of those that have not needed half of it. Their elements stay.
    template <class... T>
    void Note(std::vector<T>&... v) {
        static_assert(sizeof...(T) == N, "one count for each vector");
        const bool look = ++fillings_ >= kSpan;
        if (look) fillings_ = 0;
        size_t i = 0;
        (NoteOne(v, most_[i++], look), ...);
    }

private:
    template <class T>
    static void NoteOne(std::vector<T>& v, size_t& most, bool look) {
        most = std::max(most, v.size());
        if (!look) return;
        if (v.capacity() * sizeof(T) >= kKeptBytes && v.capacity() > 2 * most) {
            std::vector<T> kept;
            kept.reserve(most);
            kept.assign(v.begin(), v.end());
            v.swap(kept);
        }
        most = 0;
    }

    std::array<size_t, N> most_{};
    int fillings_ = 0;
};

}  // namespace engine::render
