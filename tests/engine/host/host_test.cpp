// Host calls and answers: the receiver list, next-frame delivery, the desktop host's adverts.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "EngineFixture.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/EventSystem.h"
#include "Binary.h"
#include "engine/log/Trace.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

using engine::DesktopHost;
using engine::HostValue;
using engine::ScriptedHost;
namespace host = engine::host;

namespace {

// Stands for a scene object the host answers to: records every message it takes.
struct Receiver : engine::Component {
    // Awake reads this list, so names added after Awake has run are not registered.
    std::vector<std::string> methods;
    // Entries stay in order of arrival, so comparing the whole vector checks order, count and
    // arguments together.
    std::vector<std::pair<std::string, std::string>> got;  // method, arg
    std::vector<int> pauses;                               // OnApplicationPause values
    void Awake() override {
        // The lambda copies the name, since `m` is a reference that ends with the loop. It also
        // keeps `this`, so the component must still be there when a message comes in.
        for (auto& m : methods) RegisterMessage(m, [this, m](const std::string& a) { got.push_back({m, a}); });
    }
    // The flag is stored as an int: {1, 0} reads as one pause followed by one resume.
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

// Runs host calls inside a test world. The installed host is shared by the whole process through
// `host::Install`, so the fixture takes it out again after the test, and its two helpers build a
// listening object and install a desktop host.
class HostTest : public testing_support::EngineTest {
protected:
    // A host left installed would carry over into the next test. Passing null is a normal argument
    // here, so tests that already removed their host need no special case.
    void TearDown() override {
        host::Install(nullptr);
        EngineTest::TearDown();
    }
    // Creates a scene object that listens for the given messages. The list is filled after
    // AddComponent returns, so Awake is called by hand afterwards; otherwise nothing in `methods`
    // would be registered.
    Receiver* MakeReceiver(const std::string& object, std::vector<std::string> methods) {
        auto* go = engine::GameObject::Create(object);
        auto* r = go->AddComponent<Receiver>();
        r->methods = std::move(methods);
        r->Awake();
        return r;
    }
    // Installs a desktop host and returns a reference to it for inspection. Ownership goes to
    // `host::Install`, so use the reference only while that host stays installed. The options come
    // by value, so a test can change its own copy and install again.
    DesktopHost& InstallDesktop(DesktopHost::Options o) {
        auto h = std::make_unique<DesktopHost>(std::move(o));
        // The address is taken before the move, because `h` is empty afterwards.
        auto* raw = h.get();
        host::Install(std::move(h));
        return *raw;
    }
};

// Four answers are queued within one frame, two that are listed and two that are not, and the
// receivers show which came through.
TEST_F(HostTest, AnswersReachOnlyListedReceiversAtTheStartOfTheNextFrame) {
    host::Install(std::make_unique<ScriptedHost>());
    // The facade registers "stealCoins" itself, so when that answer fails to arrive the cause is
    // the receiver list and not a missing handler. The "Player" object below does the same for an
    // unlisted object.
    auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid", "stealCoins"});
    auto* other = MakeReceiver("Player", {"callByAndroid"});
    auto* arena = MakeReceiver(host::kArenaRewardObject, {"GetJudgeLanguageType"});
    struct Case {
        std::string object, method, arg;
        bool delivered;
    } cases[] = {
        {host::kAdFacadeObject, "callByAndroid", "1", true},
        {host::kArenaRewardObject, "GetJudgeLanguageType", "3", true},
        {host::kAdFacadeObject, "stealCoins", "9", false},  // a method not on the list
        {"Player", "callByAndroid", "1", false},             // an object not on the list
    };
    Frames(1);
    for (auto& c : cases) host::Answer(c.object, c.method, c.arg);
    EXPECT_TRUE(facade->got.empty());  // nothing arrives until a frame starts
    Frames(1);
    EXPECT_EQ(facade->got, (std::vector<std::pair<std::string, std::string>>{{"callByAndroid", "1"}}));
    EXPECT_EQ(arena->got.size(), 1u);
    EXPECT_TRUE(other->got.empty());
    // A refused answer is not silent: it leaves a warning that names the method, and for an
    // unlisted object the object as well.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "stealCoins"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Player.callByAndroid"));
    // Refused answers leave the queue along with the delivered ones.
    EXPECT_EQ(host::PendingAnswers(), 0u);
}

// Floods the queue with answers nobody may receive, then checks that memory and log output both
// stay bounded and that the queue recovers.
TEST_F(HostTest, AFloodOfAnswersIsCappedAndCountedInOneLine) {
    // 200,000 junk answers were all queued, delivered and logged one by one.
    host::Install(std::make_unique<ScriptedHost>());
    auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
    Frames(1);
    for (int i = 0; i < 200000; ++i) host::Answer("Junk", "spam", std::to_string(i));
    // With a cap of 256, the first 256 answers are held and the other 199,744 are only counted.
    EXPECT_EQ(host::PendingAnswers(), host::kMaxPendingAnswers);
    // Clearing here makes the count below cover the delivery frame alone.
    logs.clear();
    Frames(1);
    EXPECT_EQ(host::PendingAnswers(), 0u);
    // One warning for each of the 256 queued junk answers, plus one line that sums up the dropped
    // ones: 257.
    EXPECT_EQ(logs.size(), host::kMaxPendingAnswers + 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, std::to_string(200000 - host::kMaxPendingAnswers) +
                                                      " host answers over the queue's cap of 256 dropped"));
    // The queue takes answers again once it has been delivered.
    host::Answer(host::kAdFacadeObject, "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(facade->got.size(), 1u);
}

// Makes four calls on a scripted host and reads the trace file back to check that each call and
// the one answer were written with their details.
TEST_F(HostTest, CallsAndAnswersAreTracedAndUnknownMethodsReturnNothing) {
    testing_support::TempDir tmp;
    const std::string path = (tmp.path / "host_trace.jsonl").string();
    ASSERT_TRUE(engine::trace::Open(path));
    auto scripted = std::make_unique<ScriptedHost>();
    // The reference is taken before the pointer moves into `host::Install`; the test goes on
    // configuring and reading the host through it.
    ScriptedHost& h = *scripted;
    host::Install(std::move(scripted));
    h.SetResult(host::kIsOpenGameBox, HostValue::Bool(true));
    // The answer is sent from inside the call, yet it still goes through the queue and arrives
    // with the next frame.
    h.OnCall(host::kShowRewardVideoAd, [&](auto&) { h.Send(host::kAdFacadeObject, "callByAndroid", "1"); });
    MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});

    EXPECT_TRUE(host::Call(host::kIsOpenGameBox).AsBool(false));
    // The default of 7 is a value the host was never given, so getting it back proves the result
    // was empty and not a real zero.
    EXPECT_EQ(host::Call(host::kGetLogoIndex).AsInt(7), 7);  // nothing set: the caller's default
    host::Call(host::kShowRewardVideoAd, {"1"});
    EXPECT_EQ(host::Call("sendSms", {"123"}).kind, HostValue::Kind::None);
    // The queued answer is delivered in this frame, and the trace has to be open still for its
    // line to be written.
    Frames(1);
    engine::trace::Close();

    EXPECT_EQ(h.CountOf(host::kShowRewardVideoAd), 1);
    // Index 2 because the calls before it were the game-box query and the logo query.
    EXPECT_EQ(h.calls().at(2).args, std::vector<std::string>{"1"});
    // An unknown method is stopped before it reaches the host, so the host has no record of it,
    // while the trace below still shows it as the fourth call with "known" false.
    EXPECT_EQ(h.CountOf("sendSms"), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "sendSms"));
    std::vector<nlohmann::json> calls, answers;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "host_call") calls.push_back(j);
        if (j["event"] == "host_answer") answers.push_back(j);
    }
    std::remove(path.c_str());
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0]["method"], "isOpenGameBox");
    EXPECT_EQ(calls[0]["result"], true);
    EXPECT_EQ(calls[2]["args"], nlohmann::json::array({"1"}));
    EXPECT_EQ(calls[3]["known"], false);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["object"], "AdsManager");
    EXPECT_EQ(answers[0]["arg"], "1");
    EXPECT_EQ(answers[0]["delivered"], true);
}

TEST_F(HostTest, WithoutAHostCallsAreOnlyLogged) {
    host::Install(nullptr);
    // `Current()` gives a usable object even after a null install, so callers ask `available()`
    // and need no null check.
    EXPECT_FALSE(host::Current().available());
    EXPECT_EQ(host::Call(host::kGetLogoIndex).kind, HostValue::Kind::None);
    host::Call(host::kQuit);
    Frames(1);
    // Without a host the quit request goes no further than the log.
    EXPECT_FALSE(world().quitRequested());
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "host call quit"));
}

// Checks the desktop host's replies for two sets of options, then the two locale tables on their
// own.
TEST_F(HostTest, DesktopAnswersComeFromItsOptionsAndTheLocale) {
    DesktopHost::Options o;
    o.locale = "zh_CN.UTF-8";
    DesktopHost& d = InstallDesktop(o);
    EXPECT_TRUE(host::Call(host::kIsOpenGameBox).AsBool(false));  // the game-box edition by default
    // The defaults passed to AsInt and AsBool in this test differ from the expected replies, so a
    // missing answer cannot pass as a right one.
    EXPECT_EQ(host::Call(host::kGetLanguageType).AsInt(-1), 1);
    EXPECT_EQ(host::Call(host::kGetLogoIndex).AsInt(-1), 0);
    EXPECT_EQ(host::Call(host::kGetApkChannel).AsText(), d.options().channel);
    EXPECT_EQ(host::Call(host::kGetApkPackageName).AsText(), d.options().packageName);

    o.gameBox = false;
    o.locale = "C";
    InstallDesktop(o);
    EXPECT_FALSE(host::Call(host::kIsOpenGameBox).AsBool(true));
    EXPECT_EQ(host::Call(host::kGetLanguageType).AsInt(-1), 0);

    // The phone and the arena number languages differently: "zh_TW.UTF-8" is 1 for the phone and 0
    // for the arena, "en_GB.UTF-8" is 0 and 1.
    struct Case {
        const char* locale;
        int32_t phone;
        int arena;
    } cases[] = {{"zh_TW.UTF-8", 1, 0}, {"en_GB.UTF-8", 0, 1}, {"ru_RU", 0, 2}, {"fr_FR.UTF-8", 0, 3},
                 {"de_DE@euro", 0, 4}, {"ar_EG", 0, 5},        {"id_ID", 0, 6},  {"es_ES", 0, 7},
                 {"vi_VN", 0, 1},       {"", 0, 1},            {"POSIX", 0, 1}};
    // What follows the language part does not matter: "de_DE@euro" still gives arena language 4. A
    // locale without its own entry, such as "vi_VN" or "POSIX", gets the same pair as English, 0
    // and 1.
    for (auto& c : cases) {
        EXPECT_EQ(DesktopHost::PhoneLanguage(c.locale), c.phone) << c.locale;
        EXPECT_EQ(DesktopHost::ArenaLanguage(c.locale), c.arena) << c.locale;
    }
}

// Loads a scene that has the arena's receiver and then one that does not, to show that the
// language is sent once to the first and not at all to the second.
TEST_F(HostTest, DesktopSendsThePhoneLanguageToTheArenaWhenItsSceneLoads) {
    DesktopHost::Options o;
    o.locale = "ru_RU.UTF-8";
    InstallDesktop(o);
    Receiver* arena = nullptr;
    // The receiver is made by the scene's builder, so `arena` stays null until the scene has
    // really loaded.
    world().RegisterScene("Arena", [&] { arena = MakeReceiver(host::kArenaRewardObject, {"GetJudgeLanguageType"}); });
    world().RegisterScene("Empty", [] {});
    ASSERT_TRUE(world().LoadScene("Arena"));
    Frames(3);
    ASSERT_NE(arena, nullptr);
    // Russian is 2 in the arena's numbering. One entry after three frames shows that the language
    // is sent once for the load and not repeated each frame.
    EXPECT_EQ(arena->got, (std::vector<std::pair<std::string, std::string>>{{"GetJudgeLanguageType", "2"}}));
    ASSERT_TRUE(world().LoadScene("Empty"));
    Frames(2);
    // Sending to a scene without the receiver would have left a warning about an undelivered
    // answer.
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "GetJudgeLanguageType"));  // not sent where nobody listens
}

// Plays a video to its end, once with no length and once with one second, and follows pause,
// resume and reward.
TEST_F(HostTest, WatchedVideoAnswersOneToTheFacadeOnTheNextFrameAndPausesMeanwhile) {
    for (float seconds : {0.0f, 1.0f}) {
        SCOPED_TRACE(seconds);
        // Each length starts in a fresh world, so receivers and pauses from the pass before do not
        // count in this one.
        engine::World::Reset();
        DesktopHost::Options o;
        o.videoSeconds = seconds;
        DesktopHost& d = InstallDesktop(o);
        auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
        auto* channel = MakeReceiver(host::kChannelAdObject, {"onVideoComplete", "onVideoClose"});
        Frames(1);

        host::Call(host::kShowRewardVideoAd, {"1"});
        EXPECT_EQ(d.overlay(), DesktopHost::Overlay::Video);
        EXPECT_TRUE(world().paused());
        int closedAfter = FramesUntil([&] { return d.overlay() == DesktopHost::Overlay::None; }, 200);
        // The test runs 60 frames to the second, so one second closes after 60. A video of length
        // 0 still needs one frame: it opens inside the call and closes in the first update after
        // it.
        EXPECT_EQ(closedAfter, seconds == 0 ? 1 : 60);
        EXPECT_FALSE(world().paused());
        EXPECT_EQ(facade->pauses, (std::vector<int>{1, 0}));
        EXPECT_TRUE(facade->got.empty());  // watched in this frame, answered at the start of the next
        Frames(1);
        EXPECT_EQ(facade->got, (std::vector<std::pair<std::string, std::string>>{{"callByAndroid", "1"}}));
        Frames(5);
        // Further frames bring nothing more, so one video pays once.
        EXPECT_EQ(facade->got.size(), 1u);
        EXPECT_TRUE(channel->got.empty());  // the reward reaches the arena through the facade alone
    }
}

// The video's countdown in the corner is drawn from a new picture each time its number changes,
// and from the same one while it stays: the labels the overlay keeps between frames follow their
// text.
TEST_F(HostTest, TheVideoCountdownShowsANewPictureForEachSecond) {
    DesktopHost::Options o;
    o.videoSeconds = 3;
    DesktopHost& d = InstallDesktop(o);
    Frames(1);
    host::Call(host::kShowRewardVideoAd, {"1"});
    auto& list = engine::render::Draw2D::Get();
    // The pointers are compared as identities and never followed.
    std::vector<const void*> pictures;  // the corner label's, once per change
    int frames = 0;
    // Three seconds are 180 frames, so the limit of 400 is reached only if the video fails to
    // close, and it keeps the loop from running on forever.
    while (d.overlay() == DesktopHost::Overlay::Video && frames < 400) {
        list.Clear();
        const void* corner = nullptr;
        for (const auto& it : list.Collect()) {
            const auto& q = it.quad;
            // The quad's centre decides where it counts. The y axis grows upwards here, so the
            // top-right corner is where both coordinates exceed 80 percent of the screen.
            const float cx = q.rect.x + q.rect.w / 2, cy = q.rect.y + q.rect.h / 2;
            // The countdown sits in the top-right button; the card's texts lie lower down.
            if (q.texture && cx > engine::render::Screen::width() * 0.8f && cy > engine::render::Screen::height() * 0.8f)
                corner = q.texture->image().get();
        }
        ASSERT_NE(corner, nullptr);
        // A picture is added only when it differs from the last one, so 60 frames showing the same
        // number add one entry.
        if (pictures.empty() || pictures.back() != corner) pictures.push_back(corner);
        Frames(1);
        ++frames;
    }
    list.Clear();
    EXPECT_EQ(pictures.size(), 3u);  // 3, 2, 1
}

// Dismisses a video and an interstitial before they end, in the same world, and checks that game
// time, pauses and rewards behave as if nothing was watched.
TEST_F(HostTest, SkippedVideoAndClosedInterstitialAnswerNothingAndResume) {
    DesktopHost::Options o;
    o.videoSeconds = 2;
    DesktopHost& d = InstallDesktop(o);
    auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
    for (const char* method : {host::kShowRewardVideoAd, host::kShowInterstitialAd}) {
        SCOPED_TRACE(method);
        host::Call(method, {"1"});
        float gameTime = engine::Time::time();
        // Half a second, well inside the two seconds the video lasts.
        Frames(30);
        EXPECT_NE(d.overlay(), DesktopHost::Overlay::None);
        EXPECT_TRUE(world().paused());
        EXPECT_EQ(engine::Time::time(), gameTime) << "game time stands still under the advert";
        host::Call(host::kShowRewardVideoAd, {"1"});  // a second advert waits for none: ignored
        d.Dismiss();
        // Dismiss resumes the world at once, without waiting for a frame.
        EXPECT_FALSE(world().paused());
        // Longer than the 120 frames the video would have taken, so a countdown still running or a
        // second advert left waiting would show up here.
        Frames(200);
        EXPECT_EQ(d.overlay(), DesktopHost::Overlay::None);
    }
    EXPECT_TRUE(facade->got.empty());
    // One pause and one resume for each of the two adverts; the ignored calls in between add none.
    EXPECT_EQ(facade->pauses, (std::vector<int>{1, 0, 1, 0}));
    // An advert shown while the window is minimised gives back only its own pause.
    world().SetPaused(true, engine::PauseReason::Minimised);
    host::Call(host::kShowInterstitialAd, {"1"});
    d.Dismiss();
    // Each pause reason is held separately, so the world runs again only when both the advert and
    // the minimised window have let go.
    EXPECT_TRUE(world().paused());
    world().SetPaused(false, engine::PauseReason::Minimised);
    EXPECT_FALSE(world().paused());
}

// Taps a spot that should do nothing and then the real button, for both kinds of advert.
TEST_F(HostTest, OverlayButtonsTakeClicksAndTheGameScreenTakesNone) {
    engine::input::Init();
    DesktopHost::Options o;
    o.videoSeconds = 3;
    DesktopHost& d = InstallDesktop(o);
    auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
    // Points on a 720 by 1280 screen with y growing upwards, so `skip` lies near the bottom and
    // `corner` at the top right.
    const engine::Vec2 skip{600, 100}, corner{664, 1224}, middle{360, 640};
    struct Case {
        const char* method;
        engine::Vec2 missed, button;  // a tap that closes nothing, then the overlay's button
    } cases[] = {
        {host::kShowRewardVideoAd, corner, skip},
        {host::kShowInterstitialAd, middle, corner},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        host::Call(c.method, {"1"});
        // The game's own UI stops taking events while an overlay is up, so a tap on the advert
        // cannot also press a button beneath it.
        EXPECT_FALSE(engine::ui::EventSystem::current().enabled);
        engine::input::Tap(c.missed);
        Frames(3);
        EXPECT_NE(d.overlay(), DesktopHost::Overlay::None);
        engine::input::Tap(c.button);
        Frames(1);
        EXPECT_EQ(d.overlay(), DesktopHost::Overlay::None);
        EXPECT_TRUE(engine::ui::EventSystem::current().enabled);
        EXPECT_FALSE(world().paused());
    }
    // Past the 180 frames of a three-second video, so a late reward would have arrived by now.
    Frames(240);
    EXPECT_TRUE(facade->got.empty());  // skipped: no reward
}

// Starts the real program with different options, feeds it host calls from a script and reads its
// trace events.
TEST(HostBinary, CommandLineChoosesTheHostAndItsAnswers) {
    const std::string script =
        "{\"frame\":2,\"host\":\"isOpenGameBox\"}\n"
        "{\"frame\":3,\"host\":{\"method\":\"showRewardVideoAd\",\"args\":[\"1\"]}}\n";
    struct Case {
        const char* args;
        // Null stands for no result, which is what the call is traced with when there is no host.
        nlohmann::json gameBox;
        bool video;
    } cases[] = {
        {"--frames 8 --video-seconds 0", true, true},
        {"--frames 8 --video-seconds 0 --game-box no", false, true},
        {"--frames 8 --host none", nullptr, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = testing_support::RunBinary("host", script, c.args);
        ASSERT_EQ(r.exitCode, 0);
        // The app asks for itself too; every answer to the edition query is the command line's.
        std::vector<nlohmann::json> gameBox, video;
        for (auto& e : r.Events("host_call")) {
            if (e["method"] == "isOpenGameBox") gameBox.push_back(e);
            if (e["method"] == "showRewardVideoAd") video.push_back(e);
        }
        ASSERT_FALSE(gameBox.empty());
        for (auto& e : gameBox) EXPECT_EQ(e["result"], c.gameBox);
        ASSERT_EQ(video.size(), 1u);
        // The call itself is still traced without a host, but nothing pauses and nothing answers.
        if (!c.video) {
            EXPECT_TRUE(r.Events("pause").empty());
            EXPECT_TRUE(r.Events("host_answer").empty());
            continue;
        }
        // Paused while it plays, resumed when it ends, and "1" sent at the start of the next frame.
        ASSERT_EQ(r.Events("pause").size(), 1u);
        // A video of zero length pauses and resumes within frame 3, where the script asked for it,
        // and the reward follows in frame 4.
        EXPECT_EQ(r.Events("pause")[0]["frame"], 3);
        ASSERT_EQ(r.Events("resume").size(), 1u);
        EXPECT_EQ(r.Events("resume")[0]["frame"], 3);
        std::vector<nlohmann::json> answers;
        for (auto& e : r.Events("host_answer"))
            if (e["method"] == "callByAndroid") answers.push_back(e);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]["frame"], 4);
        EXPECT_EQ(answers[0]["object"], "AdsManager");
        EXPECT_EQ(answers[0]["method"], "callByAndroid");
        EXPECT_EQ(answers[0]["arg"], "1");
    }
    // Each of these must end the program with a non-zero exit code. A negative advert length is
    // refused on the command line, although `Options::advertSeconds` takes one in process to mean
    // that the advert stays open.
    const char* bad[] = {"--host phone", "--game-box maybe", "--video-seconds -1", "--advert-seconds -1",
                         "--advert-seconds 3601", "--advert-seconds ''"};
    for (const char* args : bad) EXPECT_NE(testing_support::RunBinary("host-bad", "", args).exitCode, 0) << args;
}

// A script plays on past interstitials that close themselves, and plays the answers the desktop
// never gives: a failed video (no reward, the channel manager told) and the game centre's.
TEST(HostBinary, ScriptedAnswersAndAdvertsThatCloseThemselves) {
    const std::string script =
        "{\"frame\":2,\"host\":{\"method\":\"showInterstitialAd\",\"args\":[\"1\"]}}\n"
        "{\"frame\":70,\"host\":{\"method\":\"showRewardVideoAd\",\"args\":[\"1\"]}}\n"
        "{\"frame\":80,\"video\":\"failed\"}\n"
        "{\"frame\":90,\"game_centre\":true}\n";
    // At 60 frames to the second the interstitial runs from frame 2 to 62. The five-second video
    // from frame 70 would outlast the run of 100 frames, so its end at frame 80 can only come from
    // the scripted failure.
    auto r = testing_support::RunBinary("host-answers", script, "--frames 100 --advert-seconds 1 --video-seconds 5");
    ASSERT_EQ(r.exitCode, 0);
    auto pauses = r.Events("pause"), resumes = r.Events("resume");
    ASSERT_EQ(pauses.size(), 2u);
    ASSERT_EQ(resumes.size(), 2u);
    EXPECT_EQ(pauses[0]["frame"], 2);
    EXPECT_EQ(resumes[0]["frame"], 62);  // the interstitial closed itself after a second
    EXPECT_EQ(pauses[1]["frame"], 70);
    EXPECT_EQ(resumes[1]["frame"], 80);  // the failed video left the screen
    std::vector<std::pair<int, std::string>> answers;
    for (auto& e : r.Events("host_answer")) answers.push_back({e["frame"], e["object"].get<std::string>() + "." + e["method"].get<std::string>()});
    // Each answer arrives one frame after its script line, 80 to 81 and 90 to 91. The interstitial
    // sends none.
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{81, "ADManager.onVideoFailed"},
                                                                  {91, "ADManager.enterVivoGameCenterSucccess"}}));
    // A script action the program did not know would show up in the log.
    for (auto& e : r.Events("log")) EXPECT_EQ(e["text"].get<std::string>().find("unknown action"), std::string::npos);
}

// The stand-in's banner and advert texts were English in a Chinese app, and in a Vietnamese one.
TEST_F(HostTest, DesktopTextsFollowTheAppLanguage) {
    struct Case { const char* language; const char* skip; const char* banner; };
    for (Case c : {Case{"Chinese", "跳过", "广告横幅"}, Case{"English", "Skip", "Advert banner"},
                   Case{"Vietnamese", "Bỏ qua", "Biểu ngữ quảng cáo"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(engine::l10n::SetCurrentLanguage(c.language));
        EXPECT_EQ(DesktopHost::Caption(DesktopHost::Text::Skip), c.skip);
        EXPECT_EQ(DesktopHost::Caption(DesktopHost::Text::Banner), c.banner);
    }
    // The language is shared by the whole process, so it is set back for the tests that follow.
    engine::l10n::SetCurrentLanguage("Chinese");
}

TEST_F(HostTest, DesktopBannerStripAndQuit) {
    DesktopHost& d = InstallDesktop({});
    host::Call(host::kShowBannerAd);
    EXPECT_TRUE(d.bannerShown());
    EXPECT_FALSE(world().paused());  // a banner does not send the app to the background
    host::Call(host::kCloseBannerAd);
    EXPECT_FALSE(d.bannerShown());
}

// Opens the quit dialog three times and leaves it by a different way each time, then uses Escape
// on both kinds of advert.
TEST_F(HostTest, QuitAsksOnTheHostsOwnDialogAndEscapeBelongsToTheOverlay) {
    // "quit" ended the app at once, and Escape under a rewarded video reached the game's quit.
    engine::input::Init();
    DesktopHost::Options o;
    o.videoSeconds = 3;
    DesktopHost& d = InstallDesktop(o);
    auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
    auto centre = [](engine::render::Rect r) { return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
    // Press and release each get a frame of their own, so the next use counts as a new key press.
    auto escape = [&] {
        engine::input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    };
    Frames(1);
    // The quitting case has to come last: the world is not reset between cases, and a quit request
    // made earlier would break the checks that expect none.
    struct Case {
        const char* how;
        std::function<void()> act;
        bool quits;
    } cases[] = {
        {"cancel", [&] { engine::input::Tap(centre(DesktopHost::CancelButtonRect())); Frames(2); }, false},
        {"escape", escape, false},
        {"quit", [&] { engine::input::Tap(centre(DesktopHost::QuitButtonRect())); Frames(2); }, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        host::Call(host::kQuit);
        EXPECT_EQ(d.overlay(), DesktopHost::Overlay::Quit);
        EXPECT_TRUE(world().paused());
        EXPECT_FALSE(engine::ui::EventSystem::current().enabled);
        Frames(3);
        // The request alone does not end the app; the dialog waits, with the world paused, until
        // something is chosen.
        EXPECT_FALSE(world().quitRequested());
        c.act();
        EXPECT_EQ(d.overlay(), DesktopHost::Overlay::None);
        EXPECT_EQ(world().quitRequested(), c.quits);
        // The pause is lifted in each case, including the one that quits.
        EXPECT_FALSE(world().paused());
    }
    for (const char* method : {host::kShowRewardVideoAd, host::kShowInterstitialAd}) {
        SCOPED_TRACE(method);
        host::Call(method, {"1"});
        Frames(2);
        escape();
        EXPECT_EQ(d.overlay(), DesktopHost::Overlay::None);
    }
    Frames(240);
    EXPECT_TRUE(facade->got.empty()) << "a video left by Escape is skipped";
}

// The phone's answers that the desktop never gives by itself: a video that failed or was closed
// before its end, and the game centre's. A script or a test plays them; none pays a reward.
TEST_F(HostTest, FailedAndClosedVideosAndTheGameCentreAnswerTheChannelManager) {
    for (const char* line : {R"({"frame":0,"video":"failed"})", R"({"frame":0,"video":"closed"})",
                             R"({"frame":0,"game_centre":true})"}) {
        // Both hosts must give the channel manager the same answer, though only the desktop host
        // has an overlay to close.
        for (bool desktop : {true, false}) {
            SCOPED_TRACE(std::string(line) + (desktop ? " desktop" : " scripted"));
            engine::World::Reset();
            // Stays null for the scripted host, and the checks on the overlay are skipped then.
            DesktopHost* d = nullptr;
            if (desktop) {
                DesktopHost::Options o;
                o.videoSeconds = 3;
                d = &InstallDesktop(o);
            } else {
                host::Install(std::make_unique<ScriptedHost>());
            }
            auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
            auto* channel = MakeReceiver(host::kChannelAdObject,
                                         {"onVideoFailed", "onVideoClose", "enterVivoGameCenterSucccess"});
            Frames(1);
            host::Call(host::kShowRewardVideoAd, {"1"});
            // Ten frames into a video of 180, so it is still playing when the script line acts.
            Frames(10);
            engine::script::Player p;
            std::string err;
            ASSERT_TRUE(p.Parse(line, &err)) << err;
            // The player is given its frame number directly, so the line for frame 0 runs now,
            // although the world has already moved on.
            p.RunFrame(0);
            bool video = std::string(line).find("video") != std::string::npos;
            if (d) {
                // The video leaves the screen with the answer; the game centre leaves it playing.
                EXPECT_EQ(d->overlay(), video ? DesktopHost::Overlay::None : DesktopHost::Overlay::Video);
                EXPECT_EQ(world().paused(), !video);
            }
            Frames(1);
            const char* expected = std::string(line).find("failed") != std::string::npos   ? "onVideoFailed"
                                   : std::string(line).find("closed") != std::string::npos ? "onVideoClose"
                                                                                           : "enterVivoGameCenterSucccess";
            EXPECT_EQ(channel->got, (std::vector<std::pair<std::string, std::string>>{{expected, ""}}));
            // In the game-centre case the video is still up. Left alone it would finish within the
            // 300 frames below and pay the reward.
            if (d) d->Dismiss();
            Frames(300);
            EXPECT_TRUE(facade->got.empty()) << "no reward";
        }
    }
    // Without a host nothing answers.
    engine::World::Reset();
    host::Install(nullptr);
    auto* channel = MakeReceiver(host::kChannelAdObject, {"onVideoFailed", "enterVivoGameCenterSucccess"});
    // With no host installed both calls are accepted and queue nothing.
    host::Current().EndVideo(engine::Host::VideoEnd::Failed);
    host::Current().EnterGameCentre();
    Frames(2);
    EXPECT_TRUE(channel->got.empty());
    EXPECT_EQ(host::PendingAnswers(), 0u);
}

// Tries several interstitial lengths and, in each pass, plays a video afterwards to show that its
// length and reward do not depend on them.
TEST_F(HostTest, AnAdvertLengthClosesInterstitialsByThemselvesAndLeavesVideosAlone) {
    struct Case {
        float seconds;
        // Seconds times 60: 2.5 gives 150. Zero means the interstitial never opens, and a negative
        // length leaves it open until it is dismissed.
        int closedAfter;  // frames; -1: still showing after 20 s
    } cases[] = {{0, 0}, {1, 60}, {2.5f, 150}, {-1, -1}};
    for (Case c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::World::Reset();
        DesktopHost::Options o;
        o.advertSeconds = c.seconds;
        o.videoSeconds = 4;
        DesktopHost& d = InstallDesktop(o);
        auto* facade = MakeReceiver(host::kAdFacadeObject, {"callByAndroid"});
        Frames(1);
        host::Call(host::kShowInterstitialAd, {"1"});
        if (c.closedAfter == 0) {
            EXPECT_EQ(d.overlay(), DesktopHost::Overlay::None);
            EXPECT_TRUE(facade->pauses.empty()) << "never sent to the background";
        } else {
            // 1200 frames are 20 seconds. FramesUntil returns a negative number when the condition
            // is not met by then.
            int after = FramesUntil([&] { return d.overlay() == DesktopHost::Overlay::None; }, 1200);
            EXPECT_EQ(after, c.closedAfter);
            if (after < 0) d.Dismiss();
            // Closing by itself and being dismissed leave the same single pause and resume.
            EXPECT_EQ(facade->pauses, (std::vector<int>{1, 0}));
        }
        EXPECT_FALSE(world().paused());
        // A rewarded video keeps its own length and still pays.
        host::Call(host::kShowRewardVideoAd, {"1"});
        // Four seconds at 60 frames, whatever the advert length is.
        EXPECT_EQ(FramesUntil([&] { return d.overlay() == DesktopHost::Overlay::None; }, 1200), 240);
        Frames(1);
        EXPECT_EQ(facade->got.size(), 1u);
    }
}

}  // namespace
