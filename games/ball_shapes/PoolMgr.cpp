/*
 * Hands out reusable objects by pool name. Two maps share the same keys: one holds the objects
 * that wait, the other the template and parent needed to make more. CreatePool has to fill both
 * before Get or ReturnItem accepts a name. An object that has been handed out is in neither map
 * until the caller returns it.
 */
#include "games/ball_shapes/PoolMgr.h"

#include <algorithm>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/World.h"

namespace MiniGamesBall {

engine::GameObject* PoolMgr::MakeCopy(const PoolInfo& info) {
    engine::GameObject* go = engine::World::Get().Instantiate(info.templatePath, info.ParentRoot.get());
    return go;
}

void PoolMgr::CreatePool(const std::string& name, int initCnt, int maxCnt, const std::string& templatePath,
                         engine::Transform* parentRoot) {
    // A name in use keeps its first pool, template and parent; call ClearPool before making it
    // anew.
    if (_dicPools.count(name)) {
        DebugUtil::Error("Has Exist pool: " + name, true);
        return;
    }
    (void)maxCnt;  // only the queue's first capacity: it never limits the pool
    PoolInfo info{templatePath, parentRoot};
    auto& queue = _dicPools[name];
    for (int i = 0; i < initCnt; ++i) {
        engine::GameObject* go = MakeCopy(info);
        // A copy that cannot be made ends the filling early, but the pool is still registered and
        // Get will try again.
        if (!go) break;
        go->SetActive(false);
        queue.emplace_back(go);
    }
    _dicPoolsInfo[name] = info;
}

engine::GameObject* PoolMgr::Get(const std::string& name) {
    auto it = _dicPools.find(name);
    if (it == _dicPools.end()) {
        DebugUtil::Error("pool is not existed: " + name, true);
        return nullptr;
    }
    auto info = _dicPoolsInfo.find(name);
    if (info == _dicPoolsInfo.end()) {
        DebugUtil::Error("pool info is not existed: " + name, true);
        return nullptr;
    }
    auto& queue = it->second;
    while (!queue.empty()) {
        engine::GameObject* go = queue.front().get();
        queue.pop_front();
        if (!go || go->IsDestroying()) continue;  // destroyed while waiting
        go->SetActive(true);
        return go;
    }
    engine::GameObject* go = MakeCopy(info->second);
    if (go) go->SetActive(true);
    return go;
}

void PoolMgr::ReturnItem(const std::string& name, engine::GameObject* obj) {
    auto it = _dicPools.find(name);
    if (it == _dicPools.end()) {
        DebugUtil::Error("pool is not existed: " + name, true);
        return;
    }
    if (!obj) return;
    auto& queue = it->second;
    if (std::any_of(queue.begin(), queue.end(), [obj](const auto& h) { return h.get() == obj; })) return;
    // Get leaves the parent alone, so an object hung elsewhere during use comes back under the
    // pool's root here.
    if (engine::Transform* root = _dicPoolsInfo[name].ParentRoot.get()) obj->transform()->SetParent(root, true);
    queue.emplace_back(obj);
    obj->SetActive(false);
}

void PoolMgr::ClearPool(const std::string& name) {
    auto it = _dicPools.find(name);
    if (it != _dicPools.end()) {
        // Only waiting objects are destroyed. Those handed out live on, and returning one later
        // reports an error unless the pool has been made again.
        for (auto& h : it->second)
            if (engine::GameObject* go = h.get()) engine::World::Get().Destroy(go);
        _dicPools.erase(it);
    }
    _dicPoolsInfo.erase(name);
}

int PoolMgr::CountInactive(const std::string& name) const {
    auto it = _dicPools.find(name);
    return it == _dicPools.end() ? 0 : static_cast<int>(it->second.size());
}

void PoolMgr::OnDestroy() {
    // Drops the handles only; no object is destroyed here.
    _dicPools.clear();
    _dicPoolsInfo.clear();
}

}  // namespace MiniGamesBall
