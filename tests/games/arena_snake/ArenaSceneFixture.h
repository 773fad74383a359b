/*
 * Puts the process-wide state the arena depends on (settings, data directory, catalogue, screen,
 * clock, host, event sink) into a known condition before each test and undoes it afterwards. A
 * test first calls Open, which loads the scene and fills the manager pointers; until then they are
 * null. It then acts through taps, host messages or a set date, each tap or language message
 * running some frames afterwards. The results are read back from object visibility, label text,
 * recorded events and the host's call counts.
 */
#pragma once
// The arena scene headless, on fresh stored settings, with a scripted host that reports every
// rewarded video as watched in the next frame (unless told otherwise), and the design events and
// interstitial requests recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/DateTime.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaScene.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/Player.h"
#include "games/arena_snake/Register.h"
#include "games/arena_snake/SkinGridItem.h"
#include "games/arena_snake/SkinManager.h"
#include "games/arena_snake/XpManager.h"
#include "hall/catalogue/GameCatalogue.h"
#include "sdk/ADManager.h"

namespace arena_scene_test {

using namespace Brevan::Kesmiro;
using engine::Prefs;

class ArenaSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The stored settings are deleted while the temporary directory is the data directory,
        // here and again in TearDown before the directory is reset.
        engine::files::SetDataDir(dir.path);
        Prefs::DeleteAll();
        engine::input::Init();
        engine::l10n::Init();
        engine::ui::Init();
        engine::render::Screen::ResetForTests();
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        Register(MiniGamesHall::GameCatalogue::Get());
        ArenaScene::ResetStatics();
        engine::Registry registry;
        ArenaScene::Register(registry);
        // Ownership moves to Install below, so the plain pointer has to be taken first; h is null
        // after the move.
        auto h = std::make_unique<engine::ScriptedHost>();
        host = h.get();
        engine::host::Install(std::move(h));
        // watchVideos is read at each call, so a test can change it after SetUp. When it is false
        // the request gets no answer from here.
        host->OnCall(engine::host::kShowRewardVideoAd, [this](const std::vector<std::string>&) {
            if (watchVideos) host->Send(engine::host::kAdFacadeObject, "callByAndroid", "1");
        });
        // The sink is static and captures this fixture, so TearDown must clear it, or a later
        // event would write into a destroyed vector.
        AnalyticLogManager::sink = [this](const std::string& name, float value) { events.emplace_back(name, value); };
    }
    void TearDown() override {
        AnalyticLogManager::sink = nullptr;
        engine::datetime::SetClockForTests({});
        // The base teardown runs while the scripted host is still installed. The host is dropped
        // right after it, so the host pointer must not be used from then on.
        EngineTest::TearDown();
        engine::host::Install(nullptr);
        MiniGamesHall::GameCatalogue::Get().Remove("arena");
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        engine::render::Screen::ResetForTests();
        Prefs::DeleteAll();
        engine::files::SetDataDir({});
    }
    // Opens the arena and lets its first frames run (the managers start, the host's language
    // answer arrives).
    void Open(int frames = 3) {
        // A failed ASSERT returns from Open only, not from the calling test, which would carry on
        // with pointers that may be null.
        ASSERT_TRUE(world().LoadScene("SnakeMain"));
        Frames(frames);
        gm = GameManager::instance;
        gui = GUiManager::instance();
        ads = MyAdsManager::instance();
        skins = SkinManager::instance();
        xp = XpManager::instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gui, nullptr);
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(skins, nullptr);
        ASSERT_NE(xp, nullptr);
    }
    // The host sends the phone's language, as it does when the scene loads.
    void Language(const std::string& number) {
        host->Send(MyAdsManager::kObjectName, "GetJudgeLanguageType", number);
        Frames(1);
    }
    // A missing object and an inactive one both give false, so a misspelt path also passes a check
    // that something is hidden.
    bool Shown(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
    // Takes handles to components and asks the object that owns them. For a GameObject handle the
    // plain overload above is preferred.
    template <class W>
    static bool Shown(const engine::Handle<W>& w) {
        return w && w->gameObject()->activeInHierarchy();
    }
    // The marker tells a missing label from one whose text is empty.
    static std::string TextOf(const engine::Handle<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    // A player's tap in the middle of an active object, and the frames after it.
    void Tap(const char* path, int frames = 10) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        // The cast is unchecked, so the path must name an object with a RectTransform. The tap
        // goes to a screen position, not to the object itself, so anything covering that point can
        // affect the outcome.
        engine::input::Tap(static_cast<engine::ui::RectTransform*>(go->transform())->WorldCenter());
        Frames(frames);
    }
    int Events(const std::string& name) const {
        int n = 0;
        // Each exact name match adds 1 and the value is ignored: events a, b, a give 2 for a.
        for (auto& e : events) n += e.first == name;
        return n;
    }
    int Calls(const char* method) const { return host->CountOf(method); }
    // A local date for the clocks the arena reads.
    static void SetDay(int year, int month, int day) {
        // The clock returns this one captured noon however many frames run, so a test reaches the
        // next day by calling SetDay again.
        const int64_t t = *engine::datetime::LocalToFileTime({year, month, day, 12, 0, 0, 0});
        engine::datetime::SetClockForTests([t] { return t; });
    }

    // Declared first, so it is destroyed last of these members, after TearDown has pointed the
    // data directory elsewhere.
    testing_support::TempDir dir;
    engine::ScriptedHost* host = nullptr;
    bool watchVideos = true;
    std::vector<std::pair<std::string, float>> events;
    // These are unowned copies taken once in Open; they do not follow a later change of the
    // instances.
    GameManager* gm = nullptr;
    GUiManager* gui = nullptr;
    MyAdsManager* ads = nullptr;
    SkinManager* skins = nullptr;
    XpManager* xp = nullptr;
};

}  // namespace arena_scene_test
