#pragma once
// Child lookups by path. A failed lookup logs and returns null; callers must cope with null.
#include <string>

#include "core/helpers/DebugUtil.h"
#include "core/helpers/Singleton.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

class MethodExtension {
public:
    // The T on the child at `path` below `transform`, or null.
    template <class T>
    static T* GetComponentByPath(const engine::Transform* transform, const std::string& path) {
        engine::Transform* child = transform ? transform->Find(path) : nullptr;
        if (!child) {
            DebugUtil::Error("GetComponentByPath not Find GameObject at Path: " + path);
            return nullptr;
        }
        T* c = child->gameObject()->GetComponent<T>();
        if (!c) {
            DebugUtil::Error("GetComponentByPath not Find [ " + TolvaneFrameWork::singleton_detail::TypeName(typeid(T)) +
                             " ] Component at Path: " + path);
        }
        return c;
    }
    template <class T>
    static T* GetComponentByPath(const engine::GameObject* go, const std::string& path) {
        return GetComponentByPath<T>(go ? go->transform() : nullptr, path);
    }
    template <class T>
    static T* GetComponentByPath(const engine::Component* c, const std::string& path) {
        return GetComponentByPath<T>(c ? c->transform() : nullptr, path);
    }

    // The T on the object at `path` (the object itself for an empty path), added when missing;
    // null when the path leads nowhere.
    template <class T>
    static T* GetOrAddComponent(engine::Transform* transform, const std::string& path = {}) {
        engine::Transform* at = transform;
        if (at && !path.empty()) at = at->Find(path);
        if (!at) {
            DebugUtil::Error("GetOrAddComponent not Find GameObject at Path: " + path);
            return nullptr;
        }
        return at->gameObject()->GetOrAddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go, const std::string& path = {}) {
        return GetOrAddComponent<T>(go ? go->transform() : nullptr, path);
    }
    template <class T>
    static T* GetOrAddComponent(engine::Component* c, const std::string& path = {}) {
        return GetOrAddComponent<T>(c ? c->transform() : nullptr, path);
    }
};
