#pragma once
// Named pools of inactive objects made from object templates. A pool hands out its oldest object
// and makes a new copy when it is empty; nothing limits its size.
#include <deque>
#include <map>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace MiniGamesBall {

struct PoolInfo {
    std::string templatePath;  // the object template the pool copies
    engine::Handle<engine::Transform> ParentRoot;
};

class PoolMgr : public engine::Component {
public:
    // `templatePath` names a packed object template; its copies hang under `parentRoot`.
    void CreatePool(const std::string& name, int initCnt, int maxCnt, const std::string& templatePath,
                    engine::Transform* parentRoot);
    engine::GameObject* Get(const std::string& name);
    // An object that is already waiting in the pool is not queued a second time, so it can never be
    // handed out twice.
    void ReturnItem(const std::string& name, engine::GameObject* obj);
    void ClearPool(const std::string& name);
    // Objects waiting in a pool (0 for a name without a pool).
    int CountInactive(const std::string& name) const;

    void OnDestroy() override;

private:
    engine::GameObject* MakeCopy(const PoolInfo& info);
    std::map<std::string, std::deque<engine::Handle<engine::GameObject>>> _dicPools;
    std::map<std::string, PoolInfo> _dicPoolsInfo;
};

}  // namespace MiniGamesBall
