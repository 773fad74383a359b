#pragma once
// Base of everything that lives in the world, and the weak handle that reads empty once the
// object is destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    struct Life {
        Object* ptr = nullptr;
    };
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t GetInstanceID() const { return id_; }
    // True from Destroy until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<Life>& life() const { return life_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    uint64_t id_;
    std::shared_ptr<Life> life_;
};

// Weak reference: reads as null once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : life_(p ? p->life() : nullptr), ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

    T* get() const { return life_ && life_->ptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { life_.reset(); ptr_ = nullptr; }
    // Comparisons go through the pointer conversion (handle == pointer, handle == handle,
    // handle == nullptr), so no overload set can be ambiguous.

private:
    template <class U> friend class Handle;
    std::shared_ptr<Object::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
