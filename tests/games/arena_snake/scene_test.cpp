// The arena scene headless: it opens in landscape with the bots running behind the main menu, a
// match puts the camera on the human and the names on the heads, and the menus follow the match.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "games/arena_snake/ArenaScene.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Register.h"
#include "hall/catalogue/GameCatalogue.h"

namespace {

using namespace Brevan::Kesmiro;

class ArenaSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::files::SetDataDir(dir.path);
        engine::Prefs::DeleteAll();
        engine::l10n::Init();
        engine::l10n::SetCurrentLanguage("English");
        engine::ui::Init();
        engine::render::Screen::ResetForTests();
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        Register(MiniGamesHall::GameCatalogue::Get());
        ArenaScene::ResetStatics();
        engine::Registry r;
        ArenaScene::Register(r);
    }
    void TearDown() override {
        EngineTest::TearDown();
        MiniGamesHall::GameCatalogue::Get().Remove("arena");
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        engine::render::Screen::ResetForTests();
        engine::files::SetDataDir({});
    }
    bool Shown(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    testing_support::TempDir dir;
};

TEST_F(ArenaSceneTest, OpensInLandscapeAndAMatchFollowsTheHuman) {
    ASSERT_TRUE(world().LoadScene("SnakeMain"));
    Frames(2);
    EXPECT_EQ(engine::render::Screen::orientation(), engine::render::Orientation::Landscape);
    ArenaRoot* root = ArenaRoot::Instance();
    ASSERT_NE(root, nullptr);
    GameManager* gm = root->match();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->allPlayers.size(), 20u);
    EXPECT_TRUE(Shown("Canvas/loading"));
    Frames(120);
    EXPECT_FALSE(Shown("Canvas/loading"));  // the cover goes 2 s after the start
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_FALSE(Shown("Canvas/InGameMenuPanel"));

    root->OnStart();
    Frames(61);
    ASSERT_NE(gm->GetPlayerWithID(1), nullptr);
    EXPECT_TRUE(Shown("Canvas/InGameMenuPanel"));
    EXPECT_FALSE(Shown("Canvas/MainMenu"));
    auto* cam = root->myCamera.get();
    const engine::Vec3 head = gm->myPlayer->head().Position();
    EXPECT_NEAR(cam->transform()->position().x, head.x, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().y, head.y, 1e-4f);
    // One label per snake, each on its snake's head, the board filled after a second.
    auto labels = root->nameCanvas->GetComponentsInChildren<engine::render::TextRenderer>();
    ASSERT_EQ(labels.size(), 21u);
    const auto& human = *labels[static_cast<size_t>(gm->myPlayer->nameTxt)];
    EXPECT_EQ(human.text, lan_36());
    EXPECT_NEAR(human.transform()->position().y, head.y + 1, 1e-3f);
    EXPECT_EQ(root->boardText->text(), gm->leaderboard.leaderList);
    EXPECT_FALSE(gm->leaderboard.leaderList.empty());

    gm->myPlayer->Loose(0, false);
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/GameOverPanel"));
    EXPECT_FALSE(Shown("Canvas/InGameMenuPanel"));
    Frames(61);
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_EQ(gm->gameState, GameState::MainMenu);
    EXPECT_EQ(root->nameCanvas->GetComponentsInChildren<engine::render::TextRenderer>().size(), 21u);
}

}  // namespace
