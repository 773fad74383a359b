#pragma once
// The real hall scene under the app's root, at 1/60 s a frame, on clean stored settings.
#include <string>

#include "EngineFixture.h"
#include "app/Games.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "core/data/ReliveData.h"
#include "framework/StartScene.h"
#include "core/windows/UIMgr.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/DateInfo.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/screen/HallScene.h"
#include "hall/screen/UIHall.h"
#include "sdk/SDKManager.h"

namespace testing_support {

class HallTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clean();
        engine::Registry r;
        StartScene::Register(r);
        MiniGamesHall::RegisterHall(r);
        // The app's games, as the app lists them: their cards make the hall.
        auto& catalogue = MiniGamesHall::GameCatalogue::Get();
        app::RegisterGames(catalogue);
        catalogue.RegisterScenes(r);
        engine::World::Get().Instantiate("GameMgr");
        Frames(1);  // the root's Start registers the tip window
    }
    void TearDown() override {
        EngineTest::TearDown();
        Clean();
    }
    static void Clean() {
        engine::Prefs::DeleteAll();
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        engine::l10n::Init();
    }
    // Enters the hall with a start-up type, as the start scene hands over.
    MiniGamesHall::UIHall* EnterHall(E_StartUpType type = E_StartUpType::SecondUI) {
        SDKManager::Instance()->StartUp = type;
        EXPECT_TRUE(world().LoadScene("Hall"));
        Frames(1);
        return MiniGamesHall::UIHall::instance.get();
    }
    static engine::GameObject* Hall() { return MiniGamesHall::UIHall::instance->gameObject(); }
    static engine::GameObject* Child(const std::string& path) {
        engine::Transform* t = Hall()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Child(path);
        return go && go->activeSelf();
    }
    static void Click(const std::string& path) {
        engine::GameObject* go = Child(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // Registers stand-in scenes for the games, so launches have somewhere to go.
    static void RegisterGameScenes(std::initializer_list<const char*> names) {
        engine::Registry r;
        for (const char* n : names) r.Scene(n, [] { engine::GameObject::Create("GameRoot"); });
    }
    static std::string TipText() {
        UITip* tip = UITip::Instance();
        return tip && tip->Label() ? tip->Label()->text : std::string();
    }
};

}  // namespace testing_support
