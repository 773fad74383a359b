#include "framework/StartGame.h"

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

void StartGame::Awake() {
    engine::World& world = engine::World::Get();
    if (GameManagerPrefab.empty() || !world.HasTemplate(GameManagerPrefab)) {
        engine::LogInfo("游戏管理器对象为空");
        return;
    }
    // The copy carries the name its template gives it.
    world.Instantiate(GameManagerPrefab);
}
