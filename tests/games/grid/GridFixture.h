#pragma once
// The grid games' scenes, headless at 1/60 s a frame, on a fresh data folder and stored settings,
// with their two catalogue entries ("2048" and "mine") registered as the app does. WithRoot adds
// the app's root (scene switch and fader), as a run from the start scene has it.
#include <functional>
#include <string>

#include "GameFixture.h"
#include "framework/StartScene.h"
#include "core/scenes/SceneMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/grid/Register.h"
#include "games/grid/game2048/Game2048Scene.h"
#include "games/grid/mine/MineScenes.h"

namespace grid_test {

class GridTest : public testing_support::GameTest {
protected:
    GridTest() : GameTest("2048") {}
    void SetUp() override {
        GameTest::SetUp();
        MiniGamesMine::MineScenes::ResetStatics();
        Grid::Register(catalogue());
        engine::Registry r;
        Game2048Scene::Register(r);
        MiniGamesMine::MineScenes::Register(r);
    }
    void TearDown() override {
        catalogue().Remove("mine");
        GameTest::TearDown();
    }
    // The app's root object: the scene switch and its fader.
    void WithRoot() {
        engine::Registry r;
        StartScene::Register(r);
        world().Instantiate("GameMgr");
        Frames(1);
        ASSERT_NE(SceneMgr::Instance(), nullptr);
    }
    std::string Scene() { return world().activeSceneName(); }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace grid_test
