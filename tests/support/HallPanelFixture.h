#pragma once
// A minimal hall for the panel tests: the root with its managers, a canvas, the tip layer with
// the message box (shown on TipSetactive, as the hall does), the coin icon every flight lands
// on, the coin flight, a coin system, a fixed clock and a fresh data folder, with the app's games
// in the catalogue (their entries name the sign-in's prize games and the games open at start).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "EngineFixture.h"
#include "TempDir.h"
#include "app/Games.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "core/data/ReliveData.h"
#include "framework/StartScene.h"
#include "core/windows/TipUI.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/CoinsEffect.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/UIHall.h"

namespace hall_test {

inline std::tm& ClockNow() {
    static std::tm now{};
    return now;
}
inline std::tm FixedClock() { return ClockNow(); }

class HallPanelTest : public testing_support::EngineTest {
protected:
    using Hall = MiniGamesHall::UIHall;

    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tmp_.path;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::files::SetDataDir(dir_);
        engine::Prefs::DeleteAll();
        EventDispatcher::Cleanup();
        CoinSystem::ResetForTests();
        DateInfo::ResetForTests();
        ReliveData::ResetForRun();
        engine::host::Install(nullptr);  // no host: a rewarded video counts as watched at once
        GameMgr::SeedFromClock = false;
        SetDay(2025, 3, 10);
        DateInfo::clock = &FixedClock;

        engine::ui::Init();
        engine::render::Screen::ResetForTests();
        app::RegisterGames(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        StartScene::Register(r);
        world().Instantiate("GameMgr");
        canvas = engine::ui::CreateCanvas("Canvas");
        hallObject = engine::GameObject::Create("Hall", canvas->transform());
        coins = hallObject->AddComponent<CoinSystem>();
        auto* icon = engine::ui::CreatePanel("ImageCoin", canvas->transform(), {56, 56}, engine::ui::theme::kCoin);
        icon->rectTransform()->setAnchoredPosition({-280, 580});
        Hall::imageCoin = icon->gameObject();
        auto* effect = engine::ui::CreateRect("CoinEffect", canvas->transform());
        effect->gameObject()->AddComponent<CoinsEffect>();
        CoinsEffect::instance = effect->gameObject()->GetComponent<CoinsEffect>();
        Hall::coinEffect = effect->gameObject();
        Hall::tipUI = TipUI::Build(canvas->transform());
        tip = Hall::tipUI->GetComponent<TipUI>();
        EventDispatcher::AddListener(GameCore::EMessageType::TipSetactive, this, [] {
            Hall::tipUI->SetActive(true);
            GameMgr::AddWindow(Hall::tipUI.get());
        });
        // The box listens from its first showing on, as it does in the hall.
        Hall::tipUI->SetActive(true);
        Hall::tipUI->SetActive(false);
    }
    void TearDown() override {
        if (drawing_) engine::render::Graphics::Stop();
        MiniGamesHall::GameCatalogue::Get().Clear();
        EventDispatcher::Cleanup();
        EngineTest::TearDown();
        engine::render::Screen::ResetForTests();
        Hall::tipUI.reset();
        Hall::imageCoin.reset();
        Hall::coinEffect.reset();
        Hall::signUI.reset();
        CoinsEffect::instance.reset();
        DateInfo::ResetForTests();
        CoinSystem::ResetForTests();
        ReliveData::ResetForRun();
        engine::host::Install(nullptr);
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir_);
    }

    static void SetDay(int y, int m, int d) {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = m - 1;
        t.tm_mday = d;
        t.tm_hour = 12;
        ClockNow() = t;
    }
    // A later day of the same clock (normalised through mktime).
    static void NextDay() {
        std::tm t = ClockNow();
        t.tm_mday += 1;
        t.tm_isdst = -1;
        std::mktime(&t);
        t.tm_hour = 12;
        ClockNow() = t;
    }
    // A new app run: what the run keeps in memory is forgotten, the stored settings stay.
    void Restart() {
        DateInfo::ResetForTests();
        DateInfo::clock = &FixedClock;
        ReliveData::ResetForRun();
    }
    static void Click(engine::ui::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    int Coin() const { return CoinEntity::Instance().coin; }
    bool TipShown() const { return Hall::tipUI && Hall::tipUI->activeSelf(); }
    std::string TipText() const { return tip && tip->textContent() ? tip->textContent()->text() : ""; }
    std::string TipTitle() const { return tip && tip->textTitle() ? tip->textTitle()->text() : ""; }

    // Screenshots of a panel: written only when GB_SHOTS_DIR names a folder.
    static const char* ShotsDir() { return std::getenv("GB_SHOTS_DIR"); }
    bool StartDrawing() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        drawing_ = engine::render::Graphics::Start({true, ""});
        if (drawing_) {
            auto* bg = engine::ui::CreatePanel("HallBackground", canvas->transform(), {0, 0}, engine::ui::theme::kBackground);
            bg->rectTransform()->StretchToParent();
            bg->shadow = false;
            bg->shape = engine::ui::ShapeKind::Rect;
            bg->transform()->SetSiblingIndex(0);
        }
        return drawing_;
    }
    void Shoot(const std::string& name) {
        Frames(30);  // past the pop-in
        engine::render::Graphics::DrawFrame();
        ASSERT_TRUE(engine::render::Graphics::SaveScreenshot(std::string(ShotsDir()) + "/" + name + ".png"));
    }

    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* hallObject = nullptr;
    CoinSystem* coins = nullptr;
    TipUI* tip = nullptr;

private:
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
    bool drawing_ = false;
};

}  // namespace hall_test
