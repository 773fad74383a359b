#pragma once
// The tile materials of a 2048 scene, by value: the scene's list gives 2, 4, 8 ... 2048 their
// materials in turn (a shorter list repeats from its start).
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

class MaterialManager : public engine::Component {
public:
    static MaterialManager* Instance() { return instance_.get(); }

    std::vector<engine::render::MaterialPtr> materials;  // the scene's; not empty
    std::map<int32_t, engine::render::MaterialPtr> hashed;

    // The material of a value; a value without one (beyond 2048) takes the last of the list.
    engine::render::MaterialPtr GetMaterial(int32_t tileValue) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<MaterialManager> instance_;
};
