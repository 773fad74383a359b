/*
 * Checks a keyed priority queue, the frame-driven timer heap, and the lookup of a countdown
 * component on a game object. Queue tests put in keys, values and priorities and read back the
 * order of leaving or a log of head changes. Heap tests move time by hand: they set the engine's
 * frame time and call Tick, which advances the clock by whole milliseconds and runs what has come
 * due. The heap's clock, ids and waiting timers are static, so its fixture resets them around each
 * test. Timers due on the same tick leave in the same odd order as equal priorities in the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/timers/FrameTimerHeap.h"
#include "core/timers/TimerBehaviour.h"
#include "core/timers/KeyedPriorityQueue.h"
#include "engine/runtime/Time.h"

using namespace TolvaneFrameWork;

namespace {

struct Item {
    std::string name;
};
using ItemPtr = std::shared_ptr<Item>;
using Queue = KeyedPriorityQueue<int, ItemPtr, int>;

ItemPtr It(const char* n) { return std::make_shared<Item>(Item{n}); }

// Empties the queue. Dequeue answers null when nothing is left, which ends the loop; Enqueue
// refuses null values, so a null cannot be a stored entry.
std::string Drain(Queue& q) {
    std::string out;
    while (auto v = q.Dequeue()) out += v->name;
    return out;
}

TEST(KeyedPriorityQueueTest, OrderAndTies) {
    struct Case {
        std::vector<std::pair<const char*, int>> in;
        std::string out;
    };
    // The lowest number leaves first. Equal priorities do not leave in order of arrival: of three
    // equals the last one in comes out first, then the other two, giving CAB, and w leaves before
    // y although it came later.
    const Case cases[] = {
        {{{"A", 1}, {"B", 1}, {"C", 1}}, "CAB"},
        {{{"c", 3}, {"a", 1}, {"b", 2}}, "abc"},
        {{{"x", 5}, {"y", 1}, {"z", 3}, {"w", 1}}, "wyzx"},
    };
    for (const Case& c : cases) {
        Queue q;
        int k = 0;
        for (auto& [n, p] : c.in) q.Enqueue(k++, It(n), p);
        EXPECT_EQ(Drain(q), c.out);
    }
}

TEST(KeyedPriorityQueueTest, SlotOrderRemoveAndClear) {
    Queue q;
    q.Enqueue(5, It("5"), 5);
    q.Enqueue(1, It("1"), 1);
    q.Enqueue(3, It("3"), 3);
    // Keys lists the heap's slots, not sorted order. 5 goes in first, 1 rises above it to the
    // front, and 3 stays in the third slot because its parent 1 is smaller.
    EXPECT_EQ(q.Keys(), (std::vector<int>{1, 5, 3}));
    EXPECT_EQ(q.Remove(42), nullptr);
    EXPECT_EQ(q.Remove(5)->name, "5");
    EXPECT_EQ(q.Peek()->name, "1");
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Dequeue(), nullptr);
    q.Enqueue(7, It("7"), 7);
    EXPECT_EQ(Drain(q), "7");
    // A null value is refused before anything is stored, so the count stays at 0.
    EXPECT_THROW(q.Enqueue(1, nullptr, 1), std::invalid_argument);
    EXPECT_EQ(q.Count(), 0);
}

TEST(KeyedPriorityQueueTest, RemoveFromMiddleKeepsHeapOrder) {
    // Priorities 1, 10, 2, 11, 12, 3, 4: removing key 4 (priority 11, under 10) brings the last
    // entry (4) into its slot, above its new parent 10.
    Queue q;
    // The list is already in heap order, so the entries stay in the slots they are put in, with 11
    // and 12 as the children of 10.
    int prios[] = {1, 10, 2, 11, 12, 3, 4};
    for (int i = 0; i < 7; ++i) q.Enqueue(i + 1, It(std::to_string(prios[i]).c_str()), prios[i]);
    q.Remove(4);
    std::vector<std::string> out;
    while (auto v = q.Dequeue()) out.push_back(v->name);
    EXPECT_EQ(out, (std::vector<std::string>{"1", "2", "3", "4", "10", "12"}));
}

TEST(KeyedPriorityQueueTest, HeadChangedEvents) {
    Queue q;
    std::vector<std::string> events;
    // A missing head is written as a dash, so "->a" reads as none, then a. Removing the last entry
    // by key reports "d>-", while dequeuing the last one reports nothing.
    auto name = [](const ItemPtr& p) { return p ? p->name : std::string("-"); };
    q.SubscribeFirstElementChanged([&](const Queue&, const KeyedPriorityQueueHeadChangedEventArgs<ItemPtr>& a) {
        events.push_back(name(a.OldFirstElement()) + ">" + name(a.NewFirstElement()));
    });
    q.Enqueue(1, It("a"), 5);   // -> a
    q.Enqueue(2, It("b"), 9);   // lower priority: nothing
    q.Enqueue(3, It("c"), 1);   // a -> c
    q.Dequeue();                // - -> a (old head always none)
    q.Dequeue();                // - -> b
    q.Dequeue();                // last one: nothing
    q.Enqueue(4, It("d"), 1);   // -> d
    q.Remove(4);                // d -> -
    EXPECT_EQ(events, (std::vector<std::string>{"->a", "a>c", "->a", "->b", "->d", "d>-"}));
}

class TimerHeapTest : public ::testing::Test {
protected:
    void SetUp() override { FrameTimerHeap::Reset(); }
    void TearDown() override {
        FrameTimerHeap::Reset();
        engine::Time::s.deltaTime = 0;
    }
    // A frame that adds exactly `ms` to the clock (the half keeps float rounding from losing one).
    static void TickMs(int ms) {
        // Tick drops the fraction of a millisecond, so 350 is passed as 350.5 ms and counts as
        // 350. Zero stays a plain zero.
        engine::Time::s.deltaTime = ms > 0 ? (ms + 0.5f) / 1000.0f : 0.0f;
        FrameTimerHeap::Tick();
    }
};

TEST_F(TimerHeapTest, OneSecondAtSixtyFramesFiresOnTheSixtyThirdTick) {
    int fired = 0, tick = 0, firedAt = 0;
    // A timer is due one tick after its delay, here at 1001. A frame of 16.67 ms counts as 16, so
    // 62 ticks reach 992 and the 63rd reaches 1008.
    FrameTimerHeap::AddTimer(1000, 0, [&] { ++fired; firedAt = tick; });
    for (tick = 1; tick <= 100; ++tick) {
        engine::Time::s.deltaTime = 1.0f / 60.0f;
        FrameTimerHeap::Tick();
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 63);  // 16 ms a tick, due at 1001
}

TEST_F(TimerHeapTest, SubMillisecondFramesAddNothing) {
    for (int i = 0; i < 500; ++i) TickMs(1);
    int fired = 0;
    FrameTimerHeap::AddTimer(0, 0, [&] { ++fired; });  // due at 501
    // 0.9 ms counts as 0, so the clock stays at 500, one short of the due tick.
    engine::Time::s.deltaTime = 0.0009f;
    FrameTimerHeap::Tick();
    EXPECT_EQ(fired, 0);
    TickMs(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHeapTest, RepeatingTimerCatchesUpInOneLongFrame) {
    std::vector<uint64_t> at;
    uint32_t id = FrameTimerHeap::AddTimer(100, 100, [&] { at.push_back(FrameTimerHeap::CurrentTick()); });
    EXPECT_EQ(id, 1u);
    TickMs(350);
    EXPECT_EQ(at.size(), 3u);  // due 101, 201, 301; next 401
    // This brings the clock to 400, one short of the next due tick.
    TickMs(50);
    EXPECT_EQ(at.size(), 3u);
    TickMs(1);
    EXPECT_EQ(at.size(), 4u);
}

TEST_F(TimerHeapTest, EqualDueTicksAndNegativeIntervals) {
    std::string order;
    // A negative interval means no repeat, as zero does. All three are due at 11; the second long
    // frame would show a repeat.
    FrameTimerHeap::AddTimer(10, -5, [&] { order += "A"; });
    FrameTimerHeap::AddTimer(10, 0, [&] { order += "B"; });
    FrameTimerHeap::AddTimer(10, 0, [&] { order += "C"; });
    TickMs(100);
    TickMs(100);
    EXPECT_EQ(order, "CAB");  // ties leave in the queue's order; none repeats
}

TEST_F(TimerHeapTest, CallbacksMayCancelAndScheduleAndReset) {
    int self = 0, later = 0;
    uint32_t id = 0;
    // The lambda takes id by reference because the value is known only once AddTimer has returned.
    // Without the cancel, the interval of 10 would repeat it several times within the 100 ms
    // frame.
    id = FrameTimerHeap::AddTimer(0, 10, [&] {
        ++self;
        FrameTimerHeap::DelTimer(id);
        FrameTimerHeap::AddTimer(0, 0, [&] { ++later; });  // never in the Tick that scheduled it
    });
    FrameTimerHeap::DelTimer(999);
    TickMs(100);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 0);
    TickMs(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(FrameTimerHeap::Count(), 0);

    int afterReset = 0;
    // The second timer would be due at 3, inside the same 5 ms frame, but Reset drops it. The
    // clock also ends at 0, not 5, and ids start again at 1.
    FrameTimerHeap::AddTimer(0, 0, [&] { FrameTimerHeap::Reset(); });
    FrameTimerHeap::AddTimer(2, 0, [&] { ++afterReset; });
    TickMs(5);
    EXPECT_EQ(afterReset, 0);
    EXPECT_EQ(FrameTimerHeap::CurrentTick(), 0u);
    EXPECT_EQ(FrameTimerHeap::AddTimer(0, 0, [] {}), 1u);
}

TEST_F(TimerHeapTest, FailingCallbackEndsTheTick) {
    std::string order;
    FrameTimerHeap::AddTimer(0, 0, [&] { order += "A"; throw std::runtime_error("x"); });
    FrameTimerHeap::AddTimer(5, 0, [&] { order += "B"; });
    EXPECT_THROW(TickMs(10), std::runtime_error);
    // The failed tick had already moved the clock past B's due time of 6, so a frame that adds no
    // time is enough to run B. A does not run again.
    TickMs(0);
    EXPECT_EQ(order, "AB");
}

TEST_F(TimerHeapTest, ArgumentsAreCapturedAtScheduling) {
    std::string got;
    FrameTimerHeap::AddTimer<int, std::string>(0, 0, std::function<void(int, std::string)>([&](int a, std::string b) {
                                                   got = std::to_string(a) + b;
                                               }),
                                               7, "x");
    TickMs(1);
    EXPECT_EQ(got, "7x");
}

TEST_F(TimerHeapTest, ClockDoesNotWrapAfterFiftyDays) {
    // 2^32 ms is about 49.7 days of frames; a timer set just before must still fire after it.
    for (int i = 0; i < 50; ++i) TickMs(86400000);  // fifty one-day frames
    // Fifty days are 4,320,000,000 ms, above 2^32 = 4,294,967,296; a 32-bit clock would have
    // wrapped to 25,032,704.
    EXPECT_GT(FrameTimerHeap::CurrentTick(), uint64_t{1} << 32);
    int fired = 0;
    FrameTimerHeap::AddTimer(1000, 0, [&] { ++fired; });
    TickMs(500);
    EXPECT_EQ(fired, 0);
    TickMs(501);
    EXPECT_EQ(fired, 1);
}

class TimerManagerTest : public testing_support::EngineTest {};

TEST_F(TimerManagerTest, GetTimerFindsOrAddsTheCountdown) {
    auto* go = engine::GameObject::Create("Clock");
    // The first call adds the component and later calls find the same one, so callers may ask
    // repeatedly. A null object gives null.
    TimerBehaviour* added = TimerManager::GetTimer(go);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, go->GetComponent<TimerBehaviour>());
    EXPECT_EQ(TimerManager::GetTimer(go), added);  // found, not added again
    EXPECT_EQ(go->GetComponents<TimerBehaviour>().size(), 1u);
    EXPECT_EQ(TimerManager::GetTimer(nullptr), nullptr);
}

}  // namespace
