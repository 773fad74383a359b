/*
 * Loads the start scene and steps frames of 1/60 s to check the way from start to hall: the
 * managers on the root, the fader's timing, the scene type kept by the switch, and the ad requests
 * sent. The fixture registers near-empty scenes and notes the frame number of each request, so
 * timings can be compared as whole frames. Tests that need the managers load _Start first, since
 * its root carries them. Login flags, the ad handler and the fader's loader are static, so whoever
 * changes them puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "EngineFixture.h"
#include "framework/AdRequests.h"
#include "framework/AppMgr.h"
#include "core/messages/EventNode.h"
#include "framework/GameMgr.h"
#include "framework/GotoHall.h"
#include "framework/HttpPost.h"
#include "framework/Login.h"
#include "framework/StartGame.h"
#include "core/scenes/SceneHooks.h"
#include "core/windows/UIMgr.h"
#include "engine/render/Camera.h"
#include "sdk/SDKConroller.h"
#include "core/resources/ResMgr.h"
#include "core/scenes/SceneMgr.h"
#include "core/scenes/ScreenFader.h"
#include "core/sound/SoundMgr.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "framework/StartScene.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/l10n/Localization.h"
#include "engine/host/ScriptedHost.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "sdk/SDKManager.h"

namespace {

// Gives each test an empty data folder, cleared prefs and no host, and collects the ad requests
// instead of passing them on.
class StartupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tmp_.path;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::files::SetDataDir(dir_);
        engine::Prefs::DeleteAll();
        engine::Registry r;
        StartScene::Register(r);
        // A scene must be registered to be loadable. MineMap is left out of this list, and the
        // test of a scene that is not built relies on that.
        for (const char* name : {"Hall", "Star", "BallQuib", "Game2048", "Other"})
            r.Scene(name, [] { engine::GameObject::Create("SceneContent"); });
        // The handler holds a pointer to this fixture, which is why TearDown removes it before
        // anything else.
        AdRequests::SetHandler([this](AdRequest a) { requests.push_back({a, engine::Time::frameCount()}); });
        GameMgr::SeedFromClock = false;
        engine::host::Install(nullptr);
    }
    void TearDown() override {
        AdRequests::SetHandler(nullptr);
        engine::host::Install(nullptr);
        EngineTest::TearDown();
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir_);
    }
    // Each comparison adds 0 or 1, so n ends as the number of requests of kind a.
    int Count(AdRequest a) const {
        int n = 0;
        for (auto& r : requests) n += r.first == a;
        return n;
    }
    // Frames until the fader has finished a whole switch; the frame numbers of each stage.
    struct Stages {
        // -1 means that the stage was not seen within the allowed frames.
        int64_t requested = -1, loaded = -1, clear = -1;
    };
    // Steps frames and notes the first one at which each stage is seen, stopping once the screen
    // is clear again. Call it right after asking for the switch: a fader image already on before
    // the call is noted one frame late.
    Stages RunSwitch(const std::string& scene, int maxFrames = 400) {
        Stages s;
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            ScreenFader* f = ScreenFader::instance();
            int64_t frame = engine::Time::frameCount();
            if (s.requested < 0 && f && f->imageEnabled()) s.requested = frame;
            if (s.loaded < 0 && world().activeSceneName() == scene) s.loaded = frame;
            // A clear screen counts only after the load, because the image is also off before the
            // fade begins.
            if (s.loaded >= 0 && f && !f->imageEnabled()) {
                s.clear = frame;
                break;
            }
        }
        return s;
    }
    std::vector<std::pair<AdRequest, int64_t>> requests;
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
};

TEST_F(StartupTest, RootCreatesManagersInOrder) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    GameMgr* root = GameMgr::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->gameObject()->persistent());
    std::vector<std::string> order;
    // Walks the components in the order they are held, so the list shows the order in which they
    // were added; components of other types are passed over.
    for (auto& c : root->gameObject()->components()) {
        if (dynamic_cast<TolvaneFrameWork::AppMgr*>(c.get())) order.push_back("AppMgr");
        if (dynamic_cast<SceneMgr*>(c.get())) order.push_back("SceneMgr");
        if (dynamic_cast<TolvaneFrameWork::ResMgr*>(c.get())) order.push_back("ResMgr");
        if (dynamic_cast<UIMgr*>(c.get())) order.push_back("UIMgr");
        if (dynamic_cast<TolvaneFrameWork::SoundMgr*>(c.get())) order.push_back("SoundMgr");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"AppMgr", "SceneMgr", "ResMgr", "UIMgr", "SoundMgr"}));
    EXPECT_TRUE(TolvaneFrameWork::SoundMgr::Instance);
    EXPECT_EQ(SceneMgr::Instance(), root->GetComponent<SceneMgr>());
    ASSERT_TRUE(TolvaneFrameWork::EventMgr::Instance);
    // The event manager must sit on an object of its own, not on the root.
    EXPECT_NE(TolvaneFrameWork::EventMgr::Instance->gameObject(), root->gameObject());
    ASSERT_NE(ScreenFader::instance(), nullptr);
    EXPECT_EQ(ScreenFader::instance()->transform()->parent(), root->transform());
    EXPECT_FLOAT_EQ(root->HallShowPopUpTimer, engine::Time::time() + 100);
}

// 0.37 s is 22.2 frames, so a fade half ends on its 23rd frame. With the request at frame 61 the
// hall is loaded at 84 and the screen is clear at 107.
TEST_F(StartupTest, HandsOverToHallOneSecondAfterStartThroughTheFader) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    Stages s = RunSwitch("Hall");
    // GotoHall starts in frame 1 and waits 1 s (60 frames); each fade half lasts 0.37 s, which
    // is the 23rd frame at 1/60 s.
    EXPECT_EQ(s.requested, 61);
    EXPECT_EQ(s.loaded, 61 + 23);
    EXPECT_EQ(s.clear, 61 + 23 + 23);
    EXPECT_EQ(ScreenFader::instance()->CurrentStateName(), "ScreenFader_In");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "显示主页类型： Addit"));
    // No host is installed here, and without one the start-up type falls to Addit.
    EXPECT_EQ(SDKManager::Instance()->StartUp, E_StartUpType::Addit);
    EXPECT_NE(GameMgr::Instance(), nullptr);  // the root survived the load
}

TEST_F(StartupTest, GotoHallKeepsTheQueryComponentOfItsObject) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    GotoHall* gotoHall = world().FindObjectOfType<GotoHall>();
    ASSERT_NE(gotoHall, nullptr);
    ASSERT_TRUE(gotoHall->httpPost);
    EXPECT_EQ(gotoHall->httpPost.get(), gotoHall->GetComponent<HttpPost>());
    // One component in total: GotoHall took the one already on its object and did not add a
    // second.
    EXPECT_EQ(gotoHall->gameObject()->GetComponents<HttpPost>().size(), 1u);
}

TEST_F(StartupTest, StartGameBuildsTheRootFromItsTemplateOrLogs) {
    for (const char* prefab : {"", "NoSuchTemplate", "GameMgr"}) {
        SCOPED_TRACE(prefab);
        // Without a new world and an empty log, a root or message from the round before could pass
        // for this round's result.
        engine::World::Reset();
        logs.clear();
        auto* go = engine::GameObject::Create("StartGame");
        go->SetActive(false);  // the field is set before the component wakes, as scene data is
        go->AddComponent<StartGame>()->GameManagerPrefab = prefab;
        go->SetActive(true);
        bool built = std::string(prefab) == "GameMgr";
        EXPECT_EQ(GameMgr::Instance() != nullptr, built);
        EXPECT_EQ(Logged(engine::LogLevel::Info, "游戏管理器对象为空"), !built);
        if (built) {
            EXPECT_EQ(GameMgr::Instance()->name(), "GameMgr");
        }
    }
}

// With neither login switched on there is nothing to press: both buttons hide, the login counts as
// done and the camera turns grey. With one switched on, just its button shows and the login stays
// open.
TEST_F(StartupTest, LoginScreenShowsTheConfiguredButtons) {
    struct Case {
        bool wifi, facebook;
        bool loginShown, facebookShown, success, grey;
    };
    const Case cases[] = {
        {false, false, false, false, true, true},
        {true, false, true, false, false, false},
        {false, true, false, true, false, false},
    };
    const engine::Color grey(54 / 255.0f, 54 / 255.0f, 54 / 255.0f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wifi " << c.wifi << " facebook " << c.facebook);
        engine::World::Reset();
        ASSERT_TRUE(world().LoadScene("_Start"));
        // The flags are set before the Login object exists, so it finds this case's values
        // whenever it reads them.
        SDKConroller::UseWifiLogin = c.wifi;
        SDKConroller::UseFBLogin = c.facebook;
        GameMgr::IsLoginSuccess = false;
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::render::Camera>();
        // Kept from before Login runs, for the cases where the background must stay as it was.
        const engine::Color before = camera->backgroundColor;
        auto* canvas = engine::GameObject::Create("Canvas");
        // Login looks its button up by path, Canvas/ButtonLogin, so both the name and the parent
        // matter.
        auto* login = engine::GameObject::Create("ButtonLogin", canvas->transform());
        login->AddComponent<engine::ui::Button>();
        auto* facebook = engine::GameObject::Create("ButtonFaceBookLogin", canvas->transform());
        facebook->AddComponent<engine::ui::Button>();
        engine::GameObject::Create("Login")->AddComponent<Login>();
        Frames(1);
        EXPECT_EQ(login->activeSelf(), c.loginShown);
        EXPECT_EQ(facebook->activeSelf(), c.facebookShown);
        EXPECT_EQ(GameMgr::IsLoginSuccess, c.success);
        const engine::Color expected = c.grey ? grey : before;
        EXPECT_FLOAT_EQ(camera->backgroundColor.r, expected.r);
        EXPECT_FLOAT_EQ(camera->backgroundColor.b, expected.b);
        if (c.loginShown) {
            // The login button logs in and goes on to the hall through the fader.
            ASSERT_FALSE(ScreenFader::instance()->imageEnabled());
            // Invoked between frames: the screen must be covered as soon as the click returns,
            // with no frame stepped.
            login->GetComponent<engine::ui::Button>()->onClick.Invoke();
            EXPECT_TRUE(ScreenFader::instance()->imageEnabled());
            EXPECT_EQ(SceneMgr::Instance()->CurrentSceneType(), E_SceneType::Hall);
        }
    }
    // These statics outlive the world, so they are put back for the tests that follow.
    SDKConroller::UseWifiLogin = SDKConroller::UseFBLogin = false;
    GameMgr::IsLoginSuccess = false;
}

// There is no canvas or camera here. Each missing object gives an error line, and the login is
// still marked as done, as it is when neither login is switched on.
TEST_F(StartupTest, LoginScreenWithoutItsObjectsLogsAndGoesOn) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    engine::GameObject::Create("Login")->AddComponent<Login>();
    Frames(1);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Login: no button at Canvas/ButtonLogin"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Login: no camera named Camera"));
    EXPECT_TRUE(GameMgr::IsLoginSuccess);
    GameMgr::IsLoginSuccess = false;
}

TEST_F(StartupTest, StartUpTypeFollowsTheHostsAnswer) {
    struct Case {
        const char* what;
        std::optional<engine::HostValue> answer;  // none: a build without a host
        E_StartUpType expected;
    };
    const Case cases[] = {
        {"yes", engine::HostValue::Bool(true), E_StartUpType::SecondUI},
        {"no", engine::HostValue::Bool(false), E_StartUpType::Addit},
        {"not a bool", engine::HostValue::Text("1"), E_StartUpType::Addit},
        {"no host", std::nullopt, E_StartUpType::Addit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        int asked = 0;
        if (c.answer) {
            auto host = std::make_unique<engine::ScriptedHost>();
            host->SetResult(engine::host::kIsOpenGameBox, *c.answer);
            // Counts how often the host is asked: once per start, not once per frame or per
            // reader.
            host->OnCall(engine::host::kIsOpenGameBox, [&](const std::vector<std::string>&) { ++asked; });
            engine::host::Install(std::move(host));
        } else {
            engine::host::Install(nullptr);
        }
        ASSERT_TRUE(world().LoadScene("_Start"));
        // Waiting for the hall makes sure the answer has been fetched before the type is checked.
        EXPECT_NE(RunSwitch("Hall").loaded, -1);
        EXPECT_EQ(SDKManager::Instance()->StartUp, c.expected);
        EXPECT_EQ(asked, c.answer ? 1 : 0);
    }
}

TEST_F(StartupTest, PauseAndResumeSaveAndOnePopupFollowsResume) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    Frames(2);
    auto prefsFile = engine::Prefs::FilePath();
    engine::Prefs::SetInt("Coin", 5);
    world().SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(prefsFile));
    // Changed while paused, so the pause's own save holds 5. Finding 6 in the file shows that
    // resuming saves again.
    engine::Prefs::SetInt("Coin", 6);
    world().SetPaused(false);
    std::ifstream in(prefsFile);
    EXPECT_EQ(nlohmann::json::parse(in).value("Coin", 0), 6);
    int64_t resumed = engine::Time::frameCount();
    // Twice the 30 frames the popup needs, so a second popup soon after the first would be counted
    // too.
    Frames(60);
    ASSERT_EQ(Count(AdRequest::ShowPopupAd), 1);
    for (auto& [a, frame] : requests) {
        if (a == AdRequest::ShowPopupAd) {
            EXPECT_EQ(frame, resumed + 30);  // 0.5 s later
        }
    }
}

TEST_F(StartupTest, BannerIsRequestedEveryThirtySeconds) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    world().LoadScene("Other");  // stay away from the hall, whose load asks for a banner too
    Frames(1);
    int first = Count(AdRequest::ShowBanner);
    EXPECT_EQ(first, 1);
    // 30 s at 60 frames a second, which brings the count from 1 to 2.
    Frames(30 * 60);
    EXPECT_EQ(Count(AdRequest::ShowBanner), 2);
    engine::Time::setTimeScale(0);
    // A full minute of frames, enough for two more banners if the timer ran on real time instead
    // of scaled time.
    Frames(60 * 60);
    EXPECT_EQ(Count(AdRequest::ShowBanner), 2);  // game time stands still
    engine::Time::setTimeScale(1);
}

// Without the fader a switch loads the scene within the call. A hook runs before that load, so it
// sees the scene being left: going to BallQuib it still finds _Start active.
TEST_F(StartupTest, SwitchWithoutFaderRunsTheGamesHooksAndTheHallBanner) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    Frames(1);
    SceneMgr* mgr = SceneMgr::Instance();
    // A game's banner rule, as a game's catalogue entry installs it; it sees the switch before the load.
    std::vector<std::string> seenIn;
    int hook = SceneHooks::AddSwitch([&](E_SceneType t) {
        seenIn.push_back(world().activeSceneName());
        if (t == E_SceneType::BallQuib) AdRequests::Send(AdRequest::HideBanner);
    });
    struct Case {
        E_SceneType scene;
        AdRequest request;
    };
    for (Case c : {Case{E_SceneType::BallQuib, AdRequest::HideBanner}, Case{E_SceneType::Hall, AdRequest::ShowBanner}}) {
        requests.clear();
        mgr->LoadSceneAsync(c.scene, false);
        EXPECT_EQ(world().activeSceneName(), ToString(c.scene));  // between frames: at once
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].first, c.request);
        EXPECT_EQ(mgr->CurrentSceneType(), c.scene);
    }
    requests.clear();
    // Neither rule applies to this scene: the hook acts on BallQuib alone, and the hall's banner
    // belongs to the hall. The hook still runs, which makes the third name in seenIn.
    mgr->LoadSceneAsync(E_SceneType::Game2048, false);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(seenIn, (std::vector<std::string>{"_Start", "BallQuib", "Hall"}));
    // The hook holds references to locals of this test, so it has to go before they do. The same
    // switch to BallQuib then sends nothing, which shows that the hook sent the request above.
    SceneHooks::Remove(hook);
    mgr->LoadSceneAsync(E_SceneType::BallQuib, false);
    EXPECT_TRUE(requests.empty());
}

TEST_F(StartupTest, TheFaderLoadsThroughTheLoaderTheSwitchInstalled) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    world().LoadScene("Other");
    Frames(1);
    std::vector<E_SceneType> loads;
    // SetLoader hands back the loader it replaces; keep it, as it is needed to restore the normal
    // switch below.
    auto previous = ScreenFader::SetLoader([&](E_SceneType t) { loads.push_back(t); });
    ScreenFader::instance()->GotoScene(E_SceneType::Star);
    // Two frames short of the 23 that the fade-out takes, so the loader must not have been called
    // yet.
    Frames(21);
    EXPECT_TRUE(loads.empty());
    Frames(2);
    EXPECT_EQ(loads, std::vector<E_SceneType>{E_SceneType::Star});
    EXPECT_EQ(world().activeSceneName(), "Other");  // the loader decides; this one loads nothing
    ScreenFader::SetLoader(previous);
    ScreenFader::instance()->GotoScene(E_SceneType::Game2048);
    Frames(24);
    EXPECT_EQ(world().activeSceneName(), "Game2048");  // the switch's own loader again
    EXPECT_EQ(SceneMgr::Instance()->CurrentSceneType(), E_SceneType::Game2048);
}

TEST_F(StartupTest, SwitchWithFaderAndByName) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    world().LoadScene("Other");
    Frames(1);
    SceneMgr* mgr = SceneMgr::Instance();
    mgr->LoadSceneAsync("Game2048", true);
    // Asked for through SceneMgr, the type is written at the request, before the fade and the
    // load.
    EXPECT_EQ(mgr->CurrentSceneType(), E_SceneType::Game2048);
    Stages s = RunSwitch("Game2048");
    EXPECT_EQ(s.loaded - s.requested, 22);  // the request frame itself counts as the first
    EXPECT_EQ(s.clear - s.loaded, 23);
    // Names are case-sensitive. An unknown one throws before the fader starts, so the screen stays
    // clear.
    EXPECT_THROW(mgr->LoadSceneAsync("game2048", true), std::invalid_argument);
    EXPECT_FALSE(ScreenFader::instance()->imageEnabled());
    // A load by another route while the screen is clear does not fade in.
    world().LoadScene("Other");
    Frames(1);
    EXPECT_FALSE(ScreenFader::instance()->imageEnabled());
}

// A faded switch to a scene that is not built used to leave the screen black for good.
TEST_F(StartupTest, ASwitchToASceneThatIsNotBuiltKeepsTheSceneAndClearsTheScreen) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    Frames(1);
    SceneMgr* mgr = SceneMgr::Instance();
    // Star is neither the start scene nor Hall, the type held until now, so keeping it shows that
    // both the scene and the type survive the refused switch.
    mgr->LoadSceneAsync(E_SceneType::Star, false);
    Frames(1);
    for (bool faded : {true, false}) {
        SCOPED_TRACE(faded ? "faded" : "at once");
        logs.clear();
        requests.clear();
        // The refusal must hold both ways: with the fader, where the load would come 23 frames
        // later, and without it, where it would come at once.
        mgr->LoadSceneAsync(E_SceneType::MineMap, faded);
        Frames(60);  // past the fade-out, the refused load and the fade-in
        EXPECT_EQ(world().activeSceneName(), "Star");
        EXPECT_EQ(mgr->CurrentSceneType(), E_SceneType::Star);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "MineMap is not built"));
        EXPECT_FALSE(ScreenFader::instance()->imageEnabled());
        EXPECT_FLOAT_EQ(ScreenFader::instance()->coverage(), 0);
        EXPECT_TRUE(requests.empty()) << "no switch rule runs for a switch that does not happen";
    }
    // The switch works on afterwards.
    mgr->LoadSceneAsync(E_SceneType::Hall, true);
    RunSwitch("Hall");
    EXPECT_EQ(mgr->CurrentSceneType(), E_SceneType::Hall);
}

// Going to the fader directly differs from LoadSceneAsync: the type changes at the load, on the
// 23rd frame, not at the request.
TEST_F(StartupTest, FaderGotoSceneWritesTheSceneTypeOnlyWhenItLoads) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    world().LoadScene("Other");
    Frames(1);
    ScreenFader::instance()->GotoScene(E_SceneType::Star);
    // Still Hall although Other is active, because loading through the world does not write the
    // type.
    EXPECT_EQ(SceneMgr::Instance()->CurrentSceneType(), E_SceneType::Hall);
    EXPECT_EQ(FramesUntil([] { return SceneMgr::Instance()->CurrentSceneType() == E_SceneType::Star; }), 23);
    Frames(1);
    EXPECT_EQ(world().activeSceneName(), "Star");
}

TEST_F(StartupTest, SdkManagerIsFoundOrCreatedOnce) {
    SDKManager* a = SDKManager::Instance();
    SDKManager* b = SDKManager::Instance();
    EXPECT_EQ(a, b);
    int named = 0;
    // Looks among the world's roots by name, which would also show a second manager that
    // Instance() does not return.
    for (auto* go : world().roots()) named += go->name == "SDKManager";
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(a->gameObject()->persistent());
    ASSERT_NE(QuitGamePanel::instance(), nullptr);
    EXPECT_FALSE(QuitGamePanel::instance()->gameObject()->activeSelf());
    QuitGamePanel::OpenPanel();
    EXPECT_TRUE(QuitGamePanel::instance()->gameObject()->activeSelf());
    QuitGamePanel::instance()->Open();  // toggles
    EXPECT_FALSE(QuitGamePanel::instance()->gameObject()->activeSelf());
    // Back and the dim area close it; Quit asks the ad facade to leave the app.
    engine::Transform* panel = QuitGamePanel::instance()->transform();
    for (const char* path : {"BG/Back", ""}) {
        QuitGamePanel::OpenPanel();
        // The empty path stands for the panel itself, whose own button is the dim area around the
        // box.
        engine::Transform* t = *path ? panel->Find(path) : panel;
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
        EXPECT_FALSE(QuitGamePanel::instance()->gameObject()->activeSelf()) << path;
    }
    panel->Find("BG/Quit")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    // The start scene is not loaded in this test, so the exit request is let through.
    EXPECT_EQ(Count(AdRequest::ExitGame), 1);
    // The flag keeps the argument of the last ShowFullBanner call: it starts true here, turns
    // false with false, then true again. No callback is needed.
    a->preFullIsViedo = true;
    a->ShowFullBanner(false, nullptr);
    EXPECT_FALSE(a->preFullIsViedo);
    a->ShowFullBanner(true, nullptr);
    EXPECT_TRUE(a->preFullIsViedo);
}

// The active scene decides: in _Start the call sends no request, and the same call in Other sends
// one.
TEST_F(StartupTest, ExitFromTheStartSceneDoesNotReachTheHost) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    SDKManager::Instance()->ExitGame();
    EXPECT_EQ(Count(AdRequest::ExitGame), 0);
    world().LoadScene("Other");
    SDKManager::Instance()->ExitGame();
    EXPECT_EQ(Count(AdRequest::ExitGame), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "退出入口 开始"));
}

TEST_F(StartupTest, LanguageSwitchSetsTheFontAndScreenSwitchIgnoresOtherTexts) {
    ASSERT_TRUE(world().LoadScene("_Start"));
    GameMgr* g = GameMgr::Instance();
    struct Case {
        const char* language;
        const char* font;
        bool chinese;
        const char* title;  // the tip window's title in the string source now
    };
    // The order is part of the test, as each case starts from the state the one before it left.
    // Klingon after English must keep the English values, and the last case must bring English
    // back after Chinese.
    const Case cases[] = {
        {"English", "Arial", false, "Tip"},
        {"Klingon", "Arial", false, "Tip"},  // unknown: nothing changes
        {"Vietnamese", "Arial", false, "Thông báo"},
        {"Chinese", "minijz", true, "提示"},
        {"English", "Arial", false, "Tip"},  // from the cache
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        g->ChangeLanguage(c.language);
        EXPECT_EQ(g->DefaultFont(), c.font);
        EXPECT_EQ(g->IsChinese, c.chinese);
        ASSERT_NE(g->StringSource(), nullptr);
        EXPECT_EQ(g->StringSource()->Get("UI_Tip.TextTitle"), c.title);
        // The window toolkit keeps its own strings and font, so they are checked along with those
        // of the manager.
        EXPECT_EQ(engine::toolkit::Package::GetString("UI_Tip.TextTitle"), c.title);
        EXPECT_EQ(engine::toolkit::ToolkitConfig::defaultFont, c.font);
    }
    EXPECT_EQ(engine::l10n::CurrentLanguageCode(), "en-US");
    using engine::render::Orientation;
    using engine::render::Screen;
    // "1" is landscape and "2" portrait. "3" is tried while landscape is set, so it would show if
    // an unknown text fell back to portrait.
    g->ChangeScreenCh("1");
    EXPECT_EQ(Screen::orientation(), Orientation::Landscape);
    g->ChangeScreenCh("3");
    EXPECT_EQ(Screen::orientation(), Orientation::Landscape);
    g->ChangeScreenCh("2");
    EXPECT_EQ(Screen::orientation(), Orientation::Portrait);
}

}  // namespace
