/*
 * Numbers each object and clears its shared Life record on destruction, which empties its handles.
 */
#include "engine/runtime/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<Life>()) { life_->ptr = this; }
Object::~Object() { life_->ptr = nullptr; }

}  // namespace engine
