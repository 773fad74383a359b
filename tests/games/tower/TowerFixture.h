#pragma once
// The tower scene, headless at 1/60 s a frame, on a fresh data folder and stored settings.
#include <cmath>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/tower/BlockMovement.h"
#include "games/tower/BlockProperties.h"
#include "games/tower/CameraManager.h"
#include "games/tower/GameManager.h"
#include "games/tower/LevelManager.h"
#include "games/tower/PlayerData.h"
#include "games/tower/Register.h"
#include "games/tower/TowerScene.h"

namespace tower_test {

using namespace MiniGames::Tower;

class TowerTest : public testing_support::GameTest {
protected:
    TowerTest() : GameTest("tower") {}
    void SetUp() override {
        GameTest::SetUp();
        TowerScene::ResetStatics();
        // The tower's catalogue entry, as the app registers it (its scene, its revive action).
        MiniGames::Tower::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        TowerScene::Register(r);
    }
    // Loads the scene; `beforeStart` runs between the build and the first frame.
    template <class F>
    void Open(F beforeStart) {
        ASSERT_TRUE(world().LoadScene("Tower"));
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->randomRange = [this](int, int) { return direction; };
        beforeStart();
        Frames(1);
    }
    void Open() {
        Open([] {});
    }

    static float X(engine::GameObject* go) { return go->transform()->position().x; }
    static float Y(engine::GameObject* go) { return go->transform()->position().y; }
    static float Width(engine::GameObject* go) { return go->GetComponent<BlockProperties>()->getWidth(); }
    engine::GameObject* Active() const { return gm->activeBlock.get(); }
    engine::GameObject* Old() const { return gm->oldBlock.get(); }
    BlockMovement* Movement() const { return Active()->GetComponent<BlockMovement>(); }

    // Stops the sliding block with its left edge `offset` from the left edge of the block below.
    void PlaceAt(float offset) {
        engine::Vec3 p = Active()->transform()->position();
        p.x = X(Old()) + offset;
        Active()->transform()->setPosition(p);
        gm->Tap();
    }
    void Perfect(int n) {
        for (int i = 0; i < n; ++i) PlaceAt(0);
    }
    void Miss() { PlaceAt(Width(Old()) + 1); }

    std::optional<PlayerData> SavedFile() const {
        auto bytes = engine::files::ReadFile(PlayerDataFile::Path());
        return bytes ? PlayerData::Decode(*bytes) : std::nullopt;
    }

    GameManager* gm = nullptr;
    int direction = 0;  // what the direction draw gives: 0 slides in from the left
};

}  // namespace tower_test
