// The draw list's order: render queue, sorting layer, sorting order, farther first, then
// creation and submission order, whatever the mix of keys. No window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "engine/render/RenderQueue.h"

using namespace engine::render;

namespace {

using Entry = RenderQueue::Entry;

// The reference order that Sort is checked against. Each key decides only when those before it are
// equal, and two entries equal in every key give false both ways, as std::stable_sort requires.
bool DrawsBefore(const Entry& a, const Entry& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Greater depth goes first. -0.0f and 0.0f compare equal here, so such a pair falls through to
    // seq.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
}

TEST(RenderQueueSort, DrawsInKeyOrderAndKeepsSubmissionOrderAmongEqualKeys) {
    struct Case {
        const char* what;
        // Pools of values: each entry draws one at random from each list, so a single-value list
        // holds that key constant.
        std::vector<int> queues, layers, orders;
        std::vector<float> depths;
        bool shuffledSeq;  // submitted out of creation order (a holder collecting its children)
    } cases[] = {
        {"orders only", {0}, {0}, {0, 3, 1, 6, 2, 255, 256, 300}, {0}, false},
        {"negative layers and orders", {0}, {-3, 0, 2}, {-70000, -1, 0, 1, 70000}, {0}, false},
        {"extreme orders", {0}, {0}, {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX}, {0}, false},
        {"depths either side, zero of both signs", {0}, {0}, {0, 1}, {-5.5f, -1, -0.0f, 0.0f, 1e-30f, 2, 1e30f}, false},
        {"queues and layers", {-1, 0, 1, 3000}, {-1, 0, 5}, {0, 2}, {1, 2}, false},
        {"queue past 16 bits", {0, 70000, -70000}, {0}, {0, 1}, {0, 1}, false},
        {"layer past 16 bits", {0}, {0, 40000}, {0, 1}, {0}, false},
        {"submitted out of creation order", {0, 1}, {0}, {0, 1}, {0, 1}, true},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        // No case has more than 48 key combinations (4 queues x 3 layers x 2 orders x 2 depths),
        // so 300 entries must repeat some.
        for (size_t n : {2u, 9u, 300u}) {
            RenderQueue q;
            auto pick = [&](const auto& v) { return v[rng() % v.size()]; };
            // The index i also goes in as `first`, which identifies the entry after sorting.
            for (size_t i = 0; i < n; ++i)
                q.entries.push_back({pick(c.queues), pick(c.layers), pick(c.orders), pick(c.depths), (i + 1) << 20,
                                     RenderQueue::Kind::Quad, nullptr, static_cast<uint32_t>(i), 1});
            // Shuffling comes before the copy, so both sorts start from the same arrangement.
            // Unshuffled, seq already rises with position.
            if (c.shuffledSeq) std::shuffle(q.entries.begin(), q.entries.end(), rng);
            std::vector<Entry> want = q.entries;
            std::stable_sort(want.begin(), want.end(), DrawsBefore);
            q.Sort();
            ASSERT_EQ(q.entries.size(), want.size());
            for (size_t i = 0; i < n; ++i)
                ASSERT_EQ(q.entries[i].first, want[i].first) << c.what << ", " << n << " entries, at " << i;
        }
    }
}

}  // namespace
