#pragma once
// The older variant's pools: one object template and one queue of parked copies per kind
// (segment, block, food, wall). A request takes the oldest parked copy, or makes one.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/older/OlderCourse.h"

namespace MiniGames::Snake {

class PoolMgr : public engine::Component {
public:
    static PoolMgr* Instance() { return instance_.get(); }

    // The templates by kind: segment, block, food, wall.
    std::array<std::string, 4> templates{"SnakeOlder/Segment", "SnakeOlder/Block", "SnakeOlder/Food", "SnakeOlder/Wall"};
    std::vector<engine::Color> cellColors;  // handed to every block
    int colorStep = 10;

    // Makes `n` parked copies of a kind.
    void LoadGo(E_GoType kind, int n);
    engine::GameObject* Get(E_GoType kind);
    void Return(E_GoType kind, engine::GameObject* go);
    size_t Parked(E_GoType kind) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static int Slot(E_GoType kind);
    engine::GameObject* Make(E_GoType kind);
    std::array<std::deque<engine::Handle<engine::GameObject>>, 4> queues_;
    static inline engine::Handle<PoolMgr> instance_;
};

}  // namespace MiniGames::Snake
