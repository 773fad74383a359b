#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/World.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
namespace input = engine::input;

class InputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input::Init();
    }
    // Runs the script lines of the next frame, then steps it.
    void ScriptFrame(const std::string& lines) {
        engine::script::Player p;
        std::string err;
        ASSERT_TRUE(p.Parse(lines, &err)) << err;
        p.RunFrame(0);
        Frames(1);
    }
};

struct Edges {
    bool down, held, up;
};

// A press and a release injected in one frame still give one frame of "went down" and then
// one of "went up", for the primary pointer and for keys alike.
TEST_F(InputTest, EdgesLastOneFrameEach) {
    struct Case {
        const char* what;
        std::function<void()> press, release;
        std::function<Edges()> read;
    };
    std::vector<Case> cases = {
        {"pointer", [] { input::InjectPointerDown(0, {10, 10}); }, [] { input::InjectPointerUp(0, {10, 10}); },
         [] { return Edges{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }},
        {"right button", [] { input::InjectMouseButton(1, true, {5, 5}); }, [] { input::InjectMouseButton(1, false, {5, 5}); },
         [] { return Edges{Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)}; }},
        {"key", [] { input::InjectKey(KeyCode::Space, true); }, [] { input::InjectKey(KeyCode::Space, false); },
         [] { return Edges{Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)}; }},
    };
    auto expect = [](const char* what, const char* when, Edges got, Edges want) {
        EXPECT_EQ(got.down, want.down) << what << " down, " << when;
        EXPECT_EQ(got.held, want.held) << what << " held, " << when;
        EXPECT_EQ(got.up, want.up) << what << " up, " << when;
    };
    for (auto& c : cases) {
        // Held across frames.
        c.press();
        Frames(1);
        expect(c.what, "press frame", c.read(), {true, true, false});
        Frames(1);
        expect(c.what, "held frame", c.read(), {false, true, false});
        c.release();
        Frames(1);
        expect(c.what, "release frame", c.read(), {false, false, true});
        Frames(1);
        expect(c.what, "after", c.read(), {false, false, false});
        // Press and release within one frame.
        c.press();
        c.release();
        Frames(1);
        expect(c.what, "tap frame", c.read(), {true, true, false});
        Frames(1);
        expect(c.what, "frame after tap", c.read(), {false, false, true});
        Frames(1);
        expect(c.what, "after tap", c.read(), {false, false, false});
    }
}

TEST_F(InputTest, KeyRepeatAndStrayReleaseAreIgnored) {
    input::InjectKey(KeyCode::A, false);  // never pressed
    input::InjectKey(KeyCode::A, true);
    input::InjectKey(KeyCode::A, true);  // auto-repeat
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    input::InjectKey(KeyCode::A, true);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, TouchPhasesDeltasAndPinch) {
    input::InjectPointerDown(0, {100, 100});
    input::InjectPointerDown(1, {200, 100});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::pinch().active);
    EXPECT_FLOAT_EQ(Input::pinch().distance, 100);
    EXPECT_FLOAT_EQ(Input::pinch().deltaDistance, 0);

    input::InjectPointerMove(1, {250, 100});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(50, 0));
    EXPECT_FLOAT_EQ(Input::pinch().deltaDistance, 50);
    EXPECT_EQ(Input::pinch().center, Vec2(175, 100));

    input::InjectPointerMove(0, {90, 100});
    Frames(1);
    EXPECT_EQ(Input::mouseDelta(), Vec2(-10, 0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(90, 100));

    input::InjectPointerUp(1, {250, 100});
    input::InjectPointerCancel(0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::pinch().active);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range reads as a default touch
}

TEST_F(InputTest, WheelTextAndReleaseAllLastOneFrame) {
    input::InjectWheel({0, 1});
    input::InjectWheel({0, 2});
    input::InjectText("ab");
    input::InjectText("中");
    input::InjectKey(KeyCode::LeftShift, true);
    input::InjectPointerDown(0, {1, 1});
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
    EXPECT_EQ(Input::inputString(), "ab中");
    input::InjectReleaseAll();  // focus lost
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKey());
}

// The app paused with a pointer down (the quit confirmation, an advert, a minimised window): its
// release would come while no game code runs, so the press is canceled and the first frame that
// runs the game again hears it.
TEST_F(InputTest, PausingWithAPointerDownCancelsItAndTheGameHearsItOnResume) {
    input::InjectPointerDown(0, {100, 100});
    input::InjectPointerDown(1, {300, 300});
    Frames(2);
    ASSERT_TRUE(Input::GetMouseButton(0));
    world().SetPaused(true, engine::PauseReason::Overlay);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    input::InjectPointerUp(0, {100, 100});  // the real release, behind the pause: nothing more
    Frames(3);
    EXPECT_FALSE(Input::GetPointerCanceled(0)) << "reported in its frame, then kept for the return";
    world().SetPaused(false, engine::PauseReason::Overlay);
    Frames(1);
    EXPECT_TRUE(Input::GetPointerCanceled(0));
    EXPECT_TRUE(Input::GetPointerCanceled(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    EXPECT_FALSE(Input::GetPointerCanceled(0)) << "one frame";

    // A pause with nothing held cancels nothing; a press afterwards is a press as ever.
    world().SetPaused(true);
    Frames(2);
    world().SetPaused(false);
    Frames(1);
    EXPECT_FALSE(Input::GetPointerCanceled(0));
    input::InjectPointerDown(0, {50, 50});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    input::InjectPointerUp(0, {50, 50});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetPointerCanceled(0)) << "a release is no cancel";

    // A cancel while the game runs (the focus lost) is heard in its own frame.
    input::InjectPointerDown(0, {50, 50});
    Frames(1);
    input::InjectReleaseAll();
    Frames(1);
    EXPECT_TRUE(Input::GetPointerCanceled(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ACoverOverTheScreenTakesEveryPressUntilItGoesAwayButNotWhileTheAppIsPaused) {
    input::InjectPointerDown(1, {50, 50});  // held when the cover comes
    Frames(1);
    input::SetCovered(true);
    input::Tap({100, 100});
    input::InjectMouseButton(1, true, {100, 100});
    Frames(1);
    EXPECT_TRUE(Input::GetPointerCanceled(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "nor its release";
    EXPECT_EQ(Input::touchCount(), 0);
    input::InjectPointerDown(0, {100, 100});  // held on while the cover goes
    Frames(1);
    input::SetCovered(false);
    input::InjectPointerUp(0, {100, 100});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    input::Tap({100, 100});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(2);
    // What shows over a paused app (the host's advert) is pressed under the cover too.
    input::SetCovered(true);
    engine::World::Get().SetPaused(true, engine::PauseReason::Overlay);
    input::Tap({100, 100});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    engine::World::Get().SetPaused(false, engine::PauseReason::Overlay);
    input::SetCovered(false);
}

// The pointer UI takes a quick repeat of a tap: nothing reads that press, unless it turns out to
// be held on or dragged, when it comes back as a press that begins where the pointer is.
TEST_F(InputTest, APressHeldBackAsARepeatedTapComesBackOnlyWhenHeldOnOrDragged) {
    struct Case {
        const char* what;
        std::function<void()> after;  // the frame after the press
        int framesBack;                // frames until it comes back, -1: never
        Vec2 at;
    };
    const Case cases[] = {
        {"a tap stays unseen", [] { input::InjectPointerUp(0, {100, 100}); }, -1, {}},
        {"held on", [] {}, 9, {100, 100}},
        {"dragged", [] { input::InjectPointerMove(0, {112, 100}); }, 1, {112, 100}},
        {"moved a little", [] { input::InjectPointerMove(0, {105, 100}); }, 9, {105, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        input::InjectPointerDown(0, {100, 100});
        Frames(1);
        ASSERT_TRUE(Input::GetMouseButtonDown(0));
        input::Swallow(0);
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::touchCount(), 0);
        c.after();
        int frames = -1;
        for (int i = 1; i <= 20 && frames < 0; ++i) {
            Frames(1);
            if (Input::GetMouseButtonUp(0)) break;
            if (Input::GetMouseButtonDown(0)) frames = i;
        }
        EXPECT_EQ(frames, c.framesBack);
        if (frames > 0) {
            EXPECT_TRUE(input::HandedOver(0));
            EXPECT_EQ(Vec2(Input::mousePosition()), c.at);
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        }
    }
}

TEST_F(InputTest, KeyNames) {
    struct Case { const char* name; KeyCode key; };
    for (auto c : std::vector<Case>{{"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"A", KeyCode::A},
                                   {"m", KeyCode::M}, {"1", KeyCode::Alpha1}, {"Alpha7", KeyCode::Alpha7},
                                   {"left", KeyCode::LeftArrow}, {"F5", KeyCode::F5}, {"Return", KeyCode::Return},
                                   {"F13", KeyCode::None}, {"Nope", KeyCode::None}, {"", KeyCode::None}})
        EXPECT_EQ(engine::KeyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    for (KeyCode k : {KeyCode::Escape, KeyCode::Q, KeyCode::Alpha0, KeyCode::F12, KeyCode::UpArrow})
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(k)), k);
}

TEST_F(InputTest, ScriptActionsDriveTheSamePath) {
    ScriptFrame(R"({"frame":0,"down":[30,40]})");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ScriptFrame(R"({"frame":0,"move":{"x":35,"y":40}})");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    ScriptFrame(R"({"frame":0,"up":[35,41]})");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(35, 41));

    ScriptFrame(R"({"frame":0,"down":[5,5],"id":2})");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    ScriptFrame(R"({"frame":0,"up":[5,5],"id":2})");

    ScriptFrame(R"({"frame":0,"tap":[7,8]})");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    ScriptFrame(R"({"frame":0,"key":"Escape"})");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// Lines run at their frames, those of one frame in file order whatever order the frames come in,
// each with its own values; a file with a bad line adds nothing.
TEST_F(InputTest, ScriptLinesRunAtTheirFramesInFileOrder) {
    auto ran = std::make_shared<std::vector<std::string>>();  // the action outlives the test
    engine::script::RegisterAction("note", [ran](const nlohmann::json& v, const nlohmann::json& line) {
        ran->push_back(v.get<std::string>() + "@" + std::to_string(line["frame"].get<int>()));
    });
    engine::script::Player p;
    std::string err;
    ASSERT_TRUE(p.Parse("{\"frame\":7,\"note\":\"c\"}\n{\"frame\":3,\"note\":\"a\"}\n\n"
                        "{\"frame\":7,\"note\":\"d\"}\n{\"frame\":3,\"note\":\"b\"}\n",
                        &err))
        << err;
    ASSERT_TRUE(p.Parse("{\"frame\":3,\"note\":\"e\"}\n", &err)) << err;
    EXPECT_FALSE(p.Parse("{\"frame\":3,\"note\":\"f\"}\n{\"frame\":-1,\"note\":\"g\"}\n", &err));
    EXPECT_EQ(p.lastFrame(), 7);
    for (int64_t f = 0; f <= 8; ++f) p.RunFrame(f);
    EXPECT_EQ(*ran, (std::vector<std::string>{"a@3", "b@3", "e@3", "c@7", "d@7"}));
}

TEST_F(InputTest, AScriptPointAFloatCannotHoldIsRefusedWithItsLine) {
    struct Case {
        const char* line;
        bool refused;
    } cases[] = {
        {R"({"frame":101,"move":[1e308,-1e308]})", true},
        {R"({"frame":101,"down":{"x":5,"y":-4e38}})", true},
        {R"({"frame":101,"tap":[3.4e38,-3.4e38]})", false},  // at the edge of the range, still a float
        {R"({"frame":101,"wheel":[1,2],"steps":2})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        engine::script::Player p;
        std::string err;
        const std::string text = std::string("{\"frame\":1,\"dump\":true}\n") + c.line + "\n";
        EXPECT_EQ(p.Parse(text, &err), !c.refused);
        if (c.refused) {
            EXPECT_NE(err.find("line 2"), std::string::npos) << err;
            EXPECT_NE(err.find("float"), std::string::npos) << err;
        }
    }
    // Steps a float cannot hold turn no wheel.
    ScriptFrame(R"({"frame":0,"wheel":[1,2],"steps":1e39})");
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
}

TEST_F(InputTest, ScriptWheelTurnsAtAPointAndCompanionKeysAreNotUnknownActions) {
    struct Case {
        const char* line;
        Vec2 wheel;
    } cases[] = {
        {R"({"frame":0,"wheel":[100,200]})", {0, 1}},
        {R"({"frame":0,"wheel":{"x":300,"y":40},"steps":-3})", {0, -3}},
        {R"({"frame":0,"wheel":[5,6],"steps":0.5})", {0, 0.5f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        logs.clear();
        engine::script::Player p;
        std::string err;
        ASSERT_TRUE(p.Parse(c.line, &err)) << err;
        p.RunFrame(0);
        Frames(1);
        EXPECT_EQ(Input::mouseScrollDelta(), c.wheel);
        auto point = nlohmann::json::parse(c.line)["wheel"];
        Vec2 at = point.is_array() ? Vec2(point[0], point[1]) : Vec2(point["x"], point["y"]);
        EXPECT_EQ(Vec2(Input::mousePosition()), at);
        EXPECT_FALSE(Input::GetMouseButton(0));  // the mouse hovers; nothing is pressed
        EXPECT_TRUE(logs.empty()) << logs.front().second;
    }
    // Every line with a pointer id warned "unknown action 'id'"; only keys no action of the line
    // reads are warned about.
    for (const char* line : {R"({"frame":0,"down":[5,5],"id":1})", R"({"frame":0,"up":[5,5],"id":1})"}) {
        logs.clear();
        ScriptFrame(line);
        EXPECT_FALSE(Logged(engine::LogLevel::Warning, "unknown action")) << line;
    }
    for (const char* line : {R"({"frame":0,"id":1})", R"({"frame":0,"tap":[5,5],"steps":2})", R"({"frame":0,"jump":true})"}) {
        logs.clear();
        ScriptFrame(line);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "unknown action")) << line;
    }
}

TEST_F(InputTest, BadScriptValuesAreRefusedWithAWarning) {
    for (const char* line : {R"({"frame":0,"tap":[1]})", R"({"frame":0,"tap":"x"})", R"({"frame":0,"down":[1,"2"]})",
                             R"({"frame":0,"key":"NoSuchKey"})", R"({"frame":0,"key":5})", R"({"frame":0,"click":""})",
                             R"({"frame":0,"click":"Nowhere/Button"})", R"({"frame":0,"wheel":[1,2],"steps":"up"})",
                             R"({"frame":0,"wheel":"here"})"}) {
        logs.clear();
        ScriptFrame(line);
        EXPECT_FALSE(Input::anyKey()) << line;
        EXPECT_EQ(Input::touchCount(), 0) << line;
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "script:")) << line;
    }
}
