#pragma once
// The framework's two singleton bases.
#include <stdexcept>
#include <string>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace TolvaneFrameWork {

namespace singleton_detail {
std::string TypeName(const std::type_info& t);
}

// A plain object built on first use; OnApplicationQuit drops it so the next read builds anew.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!instance_) {
            instance_ = new T();
            instance_->Init();  // after construction, so the derived Init runs
        }
        return instance_;
    }
    static bool Exists() { return instance_ != nullptr; }
    void OnApplicationQuit() {
        ResetVal();
        T* self = instance_;
        instance_ = nullptr;
        delete self;
    }
    virtual void Init() {}
    virtual void ResetVal() {}
    virtual ~Singleton() = default;

protected:
    Singleton() {
        if (instance_) {
            throw std::logic_error("单例已被实例化过:" + singleton_detail::TypeName(typeid(T)));
        }
    }

private:
    static inline T* instance_ = nullptr;
};

// A component base that records the first live component of its type as the instance.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T* Instance() { return static_cast<T*>(instance_.get()); }

    SingletonMono() {
        // Kept as the base until the derived part exists: a cast to T here would name an object
        // that is not built yet.
        if (!instance_) {
            instance_ = engine::Handle<SingletonMono>(this);
        } else {
            DebugUtil::Error("singleton mono has exist:" + singleton_detail::TypeName(typeid(T)));
        }
    }

    virtual void Init() {}
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnClear() = 0;

    void Awake() override {
        Init();
        OnAwake();
    }
    void Start() override { OnStart(); }
    void Update() override { OnUpdate(); }
    void OnDestroy() override {
        OnClear();
        // Only the registered instance gives up the slot; a refused second component must not
        // clear the live one.
        if (instance_.get() == this) instance_ = {};
    }

private:
    static inline engine::Handle<SingletonMono> instance_;
};

}  // namespace TolvaneFrameWork
