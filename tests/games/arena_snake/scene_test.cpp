// The arena scene headless: it opens in landscape with the bots running behind the main menu, a
// match puts the camera on the human and the names on the heads, and the menus follow the match.
#include "ArenaSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"

namespace arena_scene_test {
namespace {

TEST_F(ArenaSceneTest, OpensInLandscapeAndAMatchFollowsTheHuman) {
    ASSERT_TRUE(world().LoadScene("SnakeMain"));
    Frames(2);
    EXPECT_EQ(engine::render::Screen::orientation(), engine::render::Orientation::Landscape);
    ArenaRoot* root = ArenaRoot::Instance();
    ASSERT_NE(root, nullptr);
    GameManager* gm = root->match();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->allPlayers.size(), 20u);
    EXPECT_TRUE(Shown("Canvas/loadingPanel"));
    Frames(300);
    EXPECT_FALSE(Shown("Canvas/loadingPanel"));  // the opening screen goes 5 s after the start
    EXPECT_TRUE(Shown("Canvas/mainMenuPanel"));
    EXPECT_FALSE(Shown("Canvas/InGameMenuPanel"));

    root->OnStart();
    Frames(61);
    ASSERT_NE(gm->GetPlayerWithID(1), nullptr);
    EXPECT_TRUE(Shown("Canvas/InGameMenuPanel"));
    EXPECT_FALSE(Shown("Canvas/mainMenuPanel"));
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
    EXPECT_TRUE(Shown("Canvas/resurgencePopUp"));  // the revive offer
    EXPECT_FALSE(Shown("Canvas/resurgencePopUp/Card/no_But"));
    Frames(91);
    EXPECT_TRUE(Shown("Canvas/resurgencePopUp/Card/no_But"));  // refusing comes 1.5 s later
    gm->OnNoResurgenceDeal();
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/InGameMenuPanel"));
    EXPECT_FALSE(Shown("Canvas/resurgencePopUp"));
    Frames(61);
    EXPECT_TRUE(Shown("Canvas/mainMenuPanel"));
    EXPECT_TRUE(Shown("Canvas/statisticsPopUp"));
    EXPECT_TRUE(Shown("Canvas/doubleXpPopup"));
    EXPECT_EQ(gm->gameState, GameState::MainMenu);
    EXPECT_EQ(root->nameCanvas->GetComponentsInChildren<engine::render::TextRenderer>().size(), 21u);
}

// Q and M ended a snake at once in every build: they are developer keys now, off unless asked for.
TEST_F(ArenaSceneTest, QAndMEndASnakeOnlyWithTheDeveloperKeysOn) {
    Open(300);
    ArenaRoot::Instance()->OnStart();
    Frames(2);
    auto press = [this](engine::KeyCode key) {
        engine::input::InjectKey(key, true);
        Frames(1);
        engine::input::InjectKey(key, false);
        Frames(1);
    };
    struct Case { engine::KeyCode key; const char* what; };
    for (Case c : {Case{engine::KeyCode::M, "the first snake"}, Case{engine::KeyCode::Q, "the human's snake"}}) {
        SCOPED_TRACE(c.what);
        for (bool on : {false, true}) {
            engine::input::SetDeveloperKeys(on);
            const int first = gm->allPlayers.front()->playerID;
            const int bornBefore = gm->bornBots;
            press(c.key);
            const bool ended = c.key == engine::KeyCode::Q ? gm->GetPlayerWithID(1) == nullptr
                                                           : gm->bornBots > bornBefore && gm->allPlayers.front()->playerID != first;
            EXPECT_EQ(ended, on) << (on ? "on" : "off");
        }
    }
    engine::input::SetDeveloperKeys(false);
}

}  // namespace
}  // namespace arena_scene_test
