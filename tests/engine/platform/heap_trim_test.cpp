// The heap's free pages go back to the system on the trim's frame: many small blocks freed between
// a few kept ones (which hold the heap's top where it is) stop counting as resident.
#include "engine/platform/HeapTrim.h"

#include <gtest/gtest.h>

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

}  // namespace
