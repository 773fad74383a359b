#pragma once
// The whole app in one process (the root with its scene switch and fader, the hall and every
// game of the catalogue), headless at 1/60 s a frame, on a fresh data folder, without a phone
// host (a rewarded video counts as watched at once). Taps go in as a player's do, at a point of
// the screen: pointer down, up in the next frame.
//
//   Open("PuzzleBall_Main");
//   Vec2 at = Centre("WinDialog/Card/ButtonNext");
//   TapAt(at, 3, 6);             // three taps, 6 frames (100 ms) apart
//   Outcome o = Settle();        // what is stored and which scenes loaded
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FreshRun.h"
#include "TempDir.h"
#include "app/Games.h"
#include "core/sound/SoundMgr.h"
#include "engine/data/DateTime.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/toolkit/Root.h"
#include "framework/GameMgr.h"
#include "framework/StartScene.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/HallScene.h"

namespace taps {

// What a run left: the stored settings, the scenes loaded since the taps began and the screens
// shown (the active rectangles of the top two levels below each root: panels, pop-ups, dialogs;
// and the window toolkit's windows).
struct Outcome {
    nlohmann::json stored;
    std::vector<std::string> scenes;
    std::vector<std::string> shown;
    bool operator==(const Outcome& o) const { return stored == o.stored && scenes == o.scenes && shown == o.shown; }
};
inline void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "scenes:";
    for (auto& s : o.scenes) *os << " " << s;
    *os << "\nshown:";
    for (auto& s : o.shown) *os << " " << s;
    *os << "\nstored: " << o.stored.dump(1);
}

class AppTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Begin();
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameMgr::SeedFromClock = true;
        engine::datetime::SetClockForTests({});
        DateInfo::clock = nullptr;
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        engine::Prefs::DeleteAll();
        engine::files::SetDataDir({});
    }

    // A fresh start: nothing stored, nothing of an earlier run left in the world.
    void Restart() {
        engine::World::Reset();
        engine::Random::InitState(engine::Random::kDefaultSeed);
        Begin();
    }

    // Loads a scene as the hall's switch would have, without its fade.
    void Open(const std::string& scene, int frames = 2) {
        ASSERT_TRUE(world().LoadScene(scene)) << scene;
        Frames(frames);
    }
    // The middle of an active object's rectangle on the screen, where a player taps it.
    engine::Vec2 Centre(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << "no active " << path;
        if (!go) return {-1000, -1000};
        auto* rt = engine::ComponentCast<engine::ui::RectTransform>(go->transform());
        EXPECT_NE(rt, nullptr) << path;
        return rt ? rt->WorldCenter() : engine::Vec2(-1000, -1000);
    }
    // `count` taps at one point, `gap` frames from one press to the next.
    void TapAt(engine::Vec2 at, int count, int gap) {
        scenes_.clear();
        tapsBegan_ = engine::Time::frameCount();
        for (int i = 0; i < count; ++i) {
            engine::input::Tap(at);
            Frames(i + 1 < count ? gap : 2);
        }
    }
    // Runs on until `frames` after the first tap (fades, loads and animations are over by then,
    // and a game that plays on has played as long whatever the taps), then reads what is stored.
    Outcome Settle(int frames = 160) {
        while (engine::Time::frameCount() < tapsBegan_ + frames) Frames(1);
        Outcome o;
        o.scenes = scenes_;
        engine::Prefs::Save();
        std::ifstream in(dir.path / "prefs.json");
        if (in) o.stored = nlohmann::json::parse(in, nullptr, false);
        for (engine::GameObject* root : world().roots()) Shown(root->transform(), root->name, 0, o.shown);
        if (engine::toolkit::Root::exists())
            for (engine::toolkit::Window* w : engine::toolkit::Root::inst()->windows())
                if (w->isShowing() && w->contentPane()) o.shown.push_back("window:" + w->contentPane()->name);
        return o;
    }
    const std::string& Scene() { return world().activeSceneName(); }

    testing_support::TempDir dir;

private:
    static void Shown(engine::Transform* t, const std::string& path, int depth, std::vector<std::string>& out) {
        if (depth > 2) return;
        for (engine::Transform* c : t->children()) {
            if (!c->gameObject()->activeInHierarchy() || !engine::ComponentCast<engine::ui::RectTransform>(c)) continue;
            const std::string p = path + "/" + c->gameObject()->name;
            out.push_back(p);
            Shown(c, p, depth + 1, out);
        }
    }
    void Begin() {
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove_all(e.path(), ec);
        testing_support::FreshRun(dir.path);
        // One day and time for every run: what a run stores with the date compares equal.
        engine::datetime::SetClockForTests([] { return int64_t{133800000000000000}; });
        // The hall's day checks read a local clock of their own: it is held still too (after the
        // reset above, which clears it), or two runs a second apart store different times.
        DateInfo::clock = [] {
            std::tm t{};
            t.tm_year = 2024 - 1900;
            t.tm_mon = 0;
            t.tm_mday = 1;
            t.tm_hour = 12;
            return t;
        };
        engine::Registry r;
        StartScene::Register(r);
        MiniGamesHall::RegisterHall(r);
        auto& catalogue = MiniGamesHall::GameCatalogue::Get();
        app::RegisterGames(catalogue);
        catalogue.RegisterScenes(r);
        // Every run draws the same numbers, as a run with --seed does.
        GameMgr::SeedFromClock = false;
        engine::World::Get().Instantiate("GameMgr");
        Frames(1);
        scenes_.clear();
        world().AddSceneLoaded([this](const std::string& s) { scenes_.push_back(s); });
    }
    std::vector<std::string> scenes_;
    int64_t tapsBegan_ = 0;
};

}  // namespace taps
