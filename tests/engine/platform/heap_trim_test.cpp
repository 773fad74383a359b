// The heap's bounds: blocks of a few hundred KB freed and allocated again every frame take no new
// pages, and blocks of several MB go back to the system when freed. The heap's free pages go back
// to the system on the trim's frame: many small blocks freed between a few kept ones (which hold
// the heap's top where it is) stop counting as resident; but a trim comes only once the resident
// size lies past a slack over its lowest in the scene, or in a new scene, so that the blocks each
// frame frees and takes again keep their pages.
#include "engine/platform/HeapTrim.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/FrameReport.h"
#include "engine/runtime/World.h"

namespace {

// A sanitizer's allocator keeps freed blocks in quarantine and never hands them to glibc's heap,
// so the resident size cannot fall there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizerHeap = true;
#else
constexpr bool kSanitizerHeap = false;
#endif
#else
constexpr bool kSanitizerHeap = false;
#endif

long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// A frame's worth of blocks as the graphics driver asks for them (sixteen of 192 to 312 KB, about
// 4 MB), written all over, then freed: the first frame takes the pages, the next 30 reuse them.
TEST(HeapBounds, BlocksUnderAMegabyteUsedEveryFrameTakeNoNewPages) {
    if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator maps blocks its own way";
    engine::platform::SetHeapBounds();
    auto frame = [] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (size_t i = 0; i < 16; ++i) {
            const size_t size = (192 + 8 * i) << 10;
            blocks.emplace_back(new char[size]);
            std::memset(blocks.back().get(), static_cast<int>(i), size);
        }
    };
    frame();
    const long before = MinorFaults();
    for (int f = 0; f < 30; ++f) frame();
    // Mapped and unmapped each time, or the heap's top handed back at each free, they would
    // fault in about 1,000 pages a frame.
    EXPECT_LT(MinorFaults() - before, 300);
}

// Pictures of 6 and then 4 MB freed go back at once, the second too (a bound raised to the
// largest block freed would have served the second from the heap and kept it resident).
TEST(HeapBounds, BlocksOfSeveralMegabytesGoBackWhenFreed) {
    if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator holds freed blocks";
    engine::platform::SetHeapBounds();
    for (size_t mb : {6, 4}) {
        const size_t base = engine::render::ResidentBytes(), size = mb << 20;
        auto block = std::make_unique<char[]>(size);
        std::memset(block.get(), 1, size);
        EXPECT_GT(engine::render::ResidentBytes(), base + size - (1u << 20)) << mb;
        block.reset();
        EXPECT_LT(engine::render::ResidentBytes(), base + (1u << 20)) << mb;
    }
}

TEST(HeapTrim, FreedSmallBlocksLeaveTheResidentSizeOnTheTrimsFrame) {
    if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator holds freed blocks";
    engine::World::Reset();
    engine::platform::StartHeapTrim(10);
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 200000; ++i) {
        blocks.emplace_back(new char[240]);
        for (int k = 0; k < 240; k += 16) blocks.back()[k] = static_cast<char>(i);  // touched: resident
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        if (i % 1000 != 999) blocks[i].reset();  // the heap's top stays in use
    const size_t before = engine::render::ResidentBytes();
    for (int f = 0; f < 9; ++f) engine::World::Get().Step(1.0f / 60);
    EXPECT_GT(engine::render::ResidentBytes() + (8u << 20), before) << "nothing trimmed before its frame";
    engine::World::Get().Step(1.0f / 60);
    const size_t after = engine::render::ResidentBytes();
    EXPECT_LT(after + (20u << 20), before) << "about 50 MB of freed blocks given back";
    engine::World::Reset();
}

// The gate's decisions, in MB read at its checks (slack 1 MB).
TEST(HeapTrim, TrimsOnlyPastTheSlackOverTheScenesLowestOrInANewScene) {
    struct Check {
        double mb;
        bool newScene, trims;
    };
    struct Case {
        const char* what;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        {"the first check trims; within the slack over the lowest nothing more, past it a trim",
         {{120, false, true}, {120.5, false, false}, {121, false, false}, {121.5, false, true}, {120.8, false, false}}},
        {"a lower size lowers the mark", {{120, false, true}, {118, false, false}, {119.5, false, true}, {118.9, false, false}}},
        {"a new scene trims and starts the mark anew",
         {{120, false, true}, {125, true, true}, {125.8, false, false}, {126.5, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::platform::TrimGate gate(1u << 20);
        for (size_t i = 0; i < c.checks.size(); ++i) {
            const Check& k = c.checks[i];
            EXPECT_EQ(gate.Due(static_cast<size_t>(k.mb * (1 << 20)), k.newScene), k.trims) << "check " << i << " at " << k.mb << " MB";
        }
    }
}

// A frame's block of half a MB freed and taken again (the driver's vertex storage): trimmed at
// every check, its pages would be handed back and faulted in again, 128 a check.
TEST(HeapTrim, ABlockTakenAgainEveryFrameKeepsItsPagesOverTheChecks) {
    if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator maps blocks its own way";
    engine::World::Reset();
    engine::platform::SetHeapBounds();
    engine::platform::StartHeapTrim(10);
    auto frame = [] {
        auto block = std::make_unique<char[]>(512u << 10);
        std::memset(block.get(), 1, 512u << 10);
        auto kept = std::make_unique<char[]>(64);  // above it, so that it is no part of the heap's top
        block.reset();
        engine::World::Get().Step(1.0f / 60);
        return kept;
    };
    std::vector<std::unique_ptr<char[]>> kept;
    for (int f = 0; f < 20; ++f) kept.push_back(frame());  // the first check trims
    const long before = MinorFaults();
    for (int f = 0; f < 200; ++f) kept.push_back(frame());
    EXPECT_LT(MinorFaults() - before, 600) << "20 checks";
    engine::World::Reset();
}

}  // namespace
