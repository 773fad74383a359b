#pragma once
// The single-instance rule of the chain game's managers and factories: the first one made in a
// scene registers itself; a second one logs the warning and removes its own object. The
// registration reads as none once its object is destroyed.
#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/World.h"

namespace MiniGames::Snake2 {

template <class T>
class SingleInstance {
public:
    static T* Instance() {
        T* t = instance_.get();
        return t && !t->IsDestroying() ? t : nullptr;
    }

protected:
    // Registers `self`, or removes its object when another one is registered; false then.
    static bool ClaimInstance(T* self) {
        if (T* other = Instance(); other && other != self) {
            DebugUtil::Warning("A singleton can only be instantiated once!");
            engine::World::Get().Destroy(self->gameObject());
            return false;
        }
        instance_ = self;
        return true;
    }
    static void ReleaseInstance(T* self) {
        if (instance_.get() == self) instance_.reset();
    }

private:
    static inline engine::Handle<T> instance_;
};

}  // namespace MiniGames::Snake2
