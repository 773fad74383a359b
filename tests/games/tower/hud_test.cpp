// What the player reads: the HUD, the perfect popup, the play-again panel and its beat percent.
#include <gtest/gtest.h>

#include <cmath>

#include "TowerFixture.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/tower/Perfect.h"
#include "games/tower/UIManager.h"
#include "games/tower/UIPlayAgain.h"

namespace {

using namespace tower_test;

// Plays the loaded tower scene through placements, button events or injected taps, then reads the
// outcome off the objects under the Canvas root. The helpers look each path up afresh on every
// call, so they keep working after a test loads the scene again. A test that needs stored data
// writes it before Open, and anything that uses gm or the Canvas comes after Open. PlaceAt runs no
// frame itself, so several placements can fall within one frame, and tests step frames only where
// time or input has to pass.
class TowerHud : public TowerTest {
protected:
    // The path starts below Canvas, as in "Level/TextLevel". A path with no object gives null,
    // which Text and Shown do not check for, so they need one that exists.
    engine::GameObject* Find(const std::string& path) {
        engine::Transform* t = engine::GameObject::Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::ui::Text>()->text(); }
    // A hidden parent makes this false as well, so a false for a child of UIPlayAgain says
    // something only while the panel itself is shown.
    bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }
    // Press and release fall in separate frames, so a tap takes two frames and a sliding block
    // moves on meanwhile unless it is stopped first.
    void TapScreen(engine::Vec2 at) {
        engine::input::InjectPointerDown(0, at);
        Frames(1);
        engine::input::InjectPointerUp(0, at);
        Frames(1);
    }
};

TEST(TowerBeatPercent, FollowsTheCurveBetweenZeroAndTheCap) {
    // The curve leaves zero between 7 and 8. Scores below that, negative ones included, stay at
    // 0.0, and the largest int gives the same cap as 300.
    const std::pair<int32_t, const char*> table[] = {
        {-5, "0.0"}, {0, "0.0"}, {1, "0.0"}, {7, "0.0"}, {8, "1.1"}, {10, "7.2"}, {100, "70.3"}, {300, "99.9"}, {INT32_MAX, "99.9"}};
    for (auto [score, text] : table) EXPECT_EQ(UIPlayAgain::OverHeadPercent(score), text) << score;
}

TEST_F(TowerHud, ReadyScreenShowsLevelChallengeAndStartHint) {
    Open();
    EXPECT_EQ(Text("TextCounter"), "0");
    EXPECT_EQ(Text("Level/TextLevel"), "Level 1");
    EXPECT_EQ(Text("TextChallenge"), "BUILD 10 BLOCKS IN TOTAL (0/10)");
    EXPECT_EQ(Text("TextInfo"), "Tap to start");
    EXPECT_TRUE(Shown("TextInfo"));
    EXPECT_FALSE(Shown("TextNotification"));
    EXPECT_FALSE(Shown("UIPlayAgain"));
    // The first placement is also the first tap, which takes away both the hint and the challenge
    // line.
    PlaceAt(0);
    EXPECT_FALSE(Shown("TextInfo"));
    EXPECT_FALSE(Shown("TextChallenge"));
    EXPECT_EQ(Text("TextCounter"), "1");
}

// The challenge line is shown in capitals, every letter's accent kept.
TEST_F(TowerHud, TheChallengeLineIsInCapitalsInEveryLanguage) {
    const std::pair<const char*, const char*> table[] = {
        {"English", "BUILD 10 BLOCKS IN TOTAL (0/10)"},
        {"Vietnamese", "XÂY TỔNG CỘNG 10 KHỐI (0/10)"},
    };
    for (auto [language, line] : table) {
        // Set before the scene is loaded, so that the line is built in this language.
        ASSERT_TRUE(engine::l10n::SetCurrentLanguage(language));
        Open();
        EXPECT_EQ(Text("TextChallenge"), line) << language;
    }
    // The language is not part of the scene, so it is put back by hand.
    engine::l10n::SetCurrentLanguage("English");
}

TEST_F(TowerHud, GameOverShowsScoreBestAndBeatPercentOnlyAboveNine) {
    PlayerData saved;
    // The stored best equals the score of the first game: nine drops tie it, so the ordinary score
    // mark shows, and nine is still too low for the percent.
    saved.highestPosition = 9;
    ASSERT_TRUE(PlayerDataFile::Save(saved));
    Open();
    Perfect(9);
    Miss();
    EXPECT_TRUE(Shown("UIPlayAgain"));
    EXPECT_FALSE(Shown("TextCounter"));
    EXPECT_EQ(Text("UIPlayAgain/TextScore"), "9");
    EXPECT_EQ(Text("UIPlayAgain/TextHighScore"), "Best score: 9");
    EXPECT_FALSE(Shown("UIPlayAgain/TextOverHead"));
    EXPECT_FALSE(Shown("UIPlayAgain/TextTips"));
    EXPECT_TRUE(Shown("UIPlayAgain/GoScoreCurrent"));
    EXPECT_FALSE(Shown("UIPlayAgain/GoHighScore"));

    Find("UIPlayAgain/ButtonPlayAgain")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(Shown("UIPlayAgain"));
    EXPECT_TRUE(Shown("TextCounter"));
    EXPECT_EQ(gm->totalScore, 0);
    // Ten drops beat the stored 9, which swaps the two marks, and 10 is the score that the curve
    // turns into 7.2.
    Perfect(10);
    Miss();
    EXPECT_EQ(Text("UIPlayAgain/TextHighScore"), "Best score: 10");
    EXPECT_TRUE(Shown("UIPlayAgain/GoHighScore"));
    EXPECT_FALSE(Shown("UIPlayAgain/GoScoreCurrent"));
    EXPECT_TRUE(Shown("UIPlayAgain/TextOverHead"));
    EXPECT_EQ(Text("UIPlayAgain/TextOverHead"), "Better than 7.2% of players");
}

TEST_F(TowerHud, PerfectPopupShowsTheStreakAndGoesAfterASecond) {
    Open();
    // Half a unit off is cut, not snapped, so the streak starts only with the next drop and the
    // three popups read x1 to x3.
    PlaceAt(0.5f);
    Perfect(3);
    std::vector<MiniGames::Tower::Perfect*> popups = world().FindObjectsOfType<MiniGames::Tower::Perfect>();
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups.back()->_labelText->text, "Perfect x3");
    EXPECT_EQ(popups.front()->_labelText->text, "Perfect x1");
    // Over the middle of the snapped block.
    engine::GameObject* placed = Old();
    // A block's position is its left edge. This one is 1.5 wide after the cut, so its middle lies
    // 0.75 further right.
    EXPECT_NEAR(popups.back()->transform()->position().x, X(placed) + Width(placed) / 2, 1e-4f);
    // The three popups were made with no frame between them, so they age together: 58 frames are
    // about 0.97 s, and the 4 after them pass one second.
    Frames(58);
    EXPECT_EQ(world().FindObjectsOfType<MiniGames::Tower::Perfect>().size(), 3u);
    Frames(4);
    EXPECT_TRUE(world().FindObjectsOfType<MiniGames::Tower::Perfect>().empty());
}

// The best height's number stands beside the gold frame; a perfect popup drifting up over a
// tower that leans right passed over it. On the screen the two never meet, whatever the height,
// the lean and the length of the streak's text.
TEST_F(TowerHud, APerfectPopupNeverCoversTheBestHeightsNumber) {
    auto screenRect = [](engine::render::TextRenderer* label) {
        const engine::render::Camera* cam = engine::render::Camera::main();
        const engine::Bounds b = label->localBounds();
        const engine::Mat4 m = label->transform()->localToWorldMatrix();
        // The bounds start inside out, so the first corner sets both of them.
        engine::Vec2 lo(1e9f), hi(-1e9f);
        for (float x : {b.min().x, b.max().x})
            for (float y : {b.min().y, b.max().y}) {
                const engine::Vec3 s = cam->WorldToScreenPoint(engine::Vec3(m * engine::Vec4(x, y, 0, 1)));
                lo = glm::min(lo, engine::Vec2(s)), hi = glm::max(hi, engine::Vec2(s));
            }
        return std::pair{lo, hi};
    };
    for (auto [best, lean] : {std::pair{6, 0.0f}, std::pair{14, 0.0f}, std::pair{6, 1.5f}, std::pair{14, 1.2f}}) {
        for (int below = 0; below <= 4; ++below) {
            SCOPED_TRACE(testing::Message() << "best " << best << ", lean " << lean << ", perfect " << below << " below it");
            // Each case needs a fresh data folder and scene, so the fixture is taken down and set
            // up again by hand inside the one test.
            TearDown();
            SetUp();
            PlayerData saved;
            saved.highestPosition = best;
            ASSERT_TRUE(PlayerDataFile::Save(saved));
            Open();
            PlaceAt(lean);  // cut to the right half or less
            // The placement above already counts as one block. With best 6 and below 2 this adds
            // 3, and the tower stands at 4, two under the best.
            Perfect(best - below - 1);
            auto* number = gm->highestPoint->GetComponentInChildren<engine::render::TextRenderer>(true);
            ASSERT_NE(number, nullptr);
            ASSERT_EQ(number->text, std::to_string(best));
            std::vector<MiniGames::Tower::Perfect*> popups = world().FindObjectsOfType<MiniGames::Tower::Perfect>();
            ASSERT_FALSE(popups.empty());
            engine::render::TextRenderer* popup = popups.back()->_labelText.get();
            int met = 0;
            // Stops short of one second, while the popup still exists and its label pointer is
            // valid.
            for (int f = 0; f < 58; ++f) {
                Frames(1);
                auto [a0, a1] = screenRect(popup);
                auto [b0, b1] = screenRect(number);
                // Two rectangles meet only if they overlap on both axes. The strict comparisons
                // let them share an edge.
                met += a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
            }
            EXPECT_EQ(met, 0) << popup->text;
        }
    }
}

// The challenge text pulses on its white card: it faded out to nothing half the time. Through
// the whole loop it stays as readable as large text must be (a contrast of 3 at least).
TEST_F(TowerHud, TheChallengeTextStaysReadableThroughItsPulse) {
    Open();
    auto* text = Find("TextChallenge")->GetComponent<engine::ui::Text>();
    auto luminance = [](engine::Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    // Higher than any contrast can be, since black on white gives 21, so the first frame replaces
    // it.
    float worst = 100;
    for (int f = 0; f < 100; ++f) {
        Frames(1);
        const engine::Color c = text->color();
        const engine::Color shown(c.r * c.a + (1 - c.a), c.g * c.a + (1 - c.a), c.b * c.a + (1 - c.a), 1);  // over white
        // White has luminance 1, hence 1.05 on top. Text faded to nothing would equal the card and
        // give 1.
        worst = std::min(worst, (1.05f) / (luminance(shown) + 0.05f));
    }
    EXPECT_GE(worst, 3.0f);
}

TEST_F(TowerHud, ChallengeNoticeStaysUntilTheGameOver) {
    Open();
    Perfect(10);
    EXPECT_TRUE(Shown("TextNotification"));
    EXPECT_EQ(Text("TextNotification"), "Challenge complete");
    // Five perfect drops would meet the next challenge too, but only one can complete in a game,
    // so the notice does not change.
    Perfect(5);
    EXPECT_TRUE(Shown("TextNotification"));
    Miss();
    EXPECT_FALSE(Shown("TextNotification"));
    gm->onGameReadyAction();
    Frames(1);
    // The count starts at 0 although the last game had 15 perfect drops, because this challenge
    // was not yet in play then.
    EXPECT_EQ(Text("TextChallenge"), "MAKE 5 PERFECT DROPS (0/5)");
}

TEST_F(TowerHud, OnlyTheFirstTapOfAGameCountsOverAButton) {
    Open();
    auto* toggle = static_cast<engine::ui::RectTransform*>(Find("ToggleSound")->transform());
    const engine::Vec2 onToggle = toggle->WorldCenter();
    const engine::Vec2 onField{360, 640};
    // Holds the block exactly over the one below, so a tap that is accepted scores in whichever
    // frame it is handled.
    auto stopOverBlockBelow = [&] { Movement()->shouldMove = false; Active()->transform()->setPosition({X(Old()), Y(Active()), 0}); };
    stopOverBlockBelow();
    TapScreen(onToggle);
    EXPECT_FALSE(gm->isFirstTap);
    EXPECT_EQ(gm->totalScore, 1);
    stopOverBlockBelow();
    // The same spot as before, but no longer the first tap, so the button keeps it and the score
    // stays at 1.
    TapScreen(onToggle);
    EXPECT_EQ(gm->totalScore, 1);
    stopOverBlockBelow();
    TapScreen(onField);
    EXPECT_EQ(gm->totalScore, 2);
}

TEST_F(TowerHud, SoundToggleShowsAndSetsTheSharedSwitchInverted) {
    // Stored before the scene loads, so the toggle starts from the muted state.
    engine::Prefs::SetInt("GameSound", 0);
    Open();
    auto* toggle = gm->SoundToggle.get();
    EXPECT_TRUE(toggle->isOn());  // on means muted
    toggle->setIsOn(false);
    EXPECT_TRUE(TolvaneFrameWork::SoundMgr::Sound());
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("GameSound", -1), 1);
}

}  // namespace
