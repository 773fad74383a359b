// The drawing's per-frame lists keep their room while a scene needs it and give back what a busy
// moment took once it has passed, so a long run's resident size follows what is on screen now.
// No window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/WorkRoom.h"

using namespace engine::render;

namespace {

constexpr int kSpan = WorkRoom<1>::kSpan;

// One list a holder fills anew each time: the holder's own start of a filling, then `n` elements.
struct Holder {
    std::string name;
    std::function<std::vector<MeshVertex>&(size_t n)> fill;
};

std::vector<Holder> Holders() {
    auto queue = std::make_shared<RenderQueue>();
    auto frame = std::make_shared<gfx::Frame>();
    auto room = std::make_shared<std::pair<std::vector<MeshVertex>, WorkRoom<1>>>();
    return {
        {"a camera's opaque triangles", [queue](size_t n) -> std::vector<MeshVertex>& {
             queue->Begin({0, 0, -10}, {0, 0, 1}, false);
             queue->opaqueTriangles.resize(n);
             return queue->opaqueTriangles;
         }},
        {"a built pass's opaque triangles", [frame](size_t n) -> std::vector<MeshVertex>& {
             frame->count = 0;
             gfx::Pass& p = frame->Next();
             p.opaque.resize(n);
             return p.opaque;
         }},
        {"a list of its own", [room](size_t n) -> std::vector<MeshVertex>& {
             room->second.Note(room->first);
             room->first.clear();
             room->first.resize(n);
             return room->first;
         }},
    };
}

constexpr size_t kBusy = 80000;  // vertices of a heavy model in view: 2 MB
constexpr size_t kCalm = 20000;

TEST(WorkRoom, ABusyMomentsRoomGoesBackOnceItHasPassedAndASteadySceneKeepsItsOwn) {
    for (const Holder& h : Holders()) {
        SCOPED_TRACE(h.name);
        // A steady scene: one room for three spans, never moved.
        const MeshVertex* at = h.fill(kCalm).data();
        for (int i = 0; i < 3 * kSpan; ++i) ASSERT_EQ(h.fill(kCalm).data(), at) << "filling " << i;

        // A busy moment, then the calm again: within two spans the room is the calm's.
        h.fill(kBusy);
        ASSERT_GE(h.fill(kCalm).capacity(), kBusy);
        for (int i = 0; i < 2 * kSpan; ++i) h.fill(kCalm);
        EXPECT_LE(h.fill(kCalm).capacity(), kCalm + kCalm / 2);

        // Busy moments that come back within a span keep their room (no churn).
        h.fill(kBusy);
        at = h.fill(kCalm).data();
        for (int i = 0; i < 3 * kSpan; ++i) {
            std::vector<MeshVertex>& v = h.fill(i % (kSpan / 2) == 0 ? kBusy : kCalm);
            ASSERT_EQ(v.data(), at) << "filling " << i;
        }

        // A small room is kept even when nothing is drawn at all.
        for (int i = 0; i < 2 * kSpan; ++i) h.fill(1);
        for (int i = 0; i < 2 * kSpan; ++i) h.fill(0);
        EXPECT_GE(h.fill(0).capacity(), 1u);
    }
}

TEST(WorkRoom, EachVectorIsLookedAtOnItsOwnAndKeepsItsElements) {
    std::vector<int> v(100000, 3);
    std::vector<int> w(10, 5);
    WorkRoom<2> room;
    for (int i = 0; i < kSpan - 1; ++i) room.Note(v, w);
    v.resize(10);
    room.Note(v, w);  // the span's look: it held 100,000
    ASSERT_GE(v.capacity(), 100000u);
    for (int i = 0; i < kSpan; ++i) room.Note(v, w);  // a span of ten
    EXPECT_LT(v.capacity(), 100000u);
    EXPECT_EQ(v, std::vector<int>(10, 3));
    EXPECT_EQ(w, std::vector<int>(10, 5));
    EXPECT_GE(w.capacity(), 10u);
}

}  // namespace
