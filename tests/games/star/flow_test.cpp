// The life of a run: the first visit, new game and continue, the board file, the level end with
// its bonus, the gift, fail and reward windows, the revive and the game over.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "StarFixture.h"
#include "games/star/StarWindowParts.h"
#include "engine/host/ScriptedHost.h"
#include "sdk/AdsManager.h"

namespace star_test {
namespace {

const std::string kEmpty = "..........";
Picture Bottom(std::vector<std::string> fromTop) {
    Picture rows(10 - fromTop.size(), kEmpty);
    for (auto& r : fromTop) rows.push_back(r);
    return rows;
}

std::string MenuPage(UIMain* menu) { return menu->PageController()->selectedPage(); }

TEST_F(StarTest, TheFirstVisitOffersANewGameOnlyAndItStartsWithTheLevelIntro) {
    Open();
    ASSERT_TRUE(Showing(E_UIType::Star_Main));
    EXPECT_EQ(MenuPage(Menu()), "NewGame");
    EXPECT_EQ(Menu()->Content()->GetTextField("LabelHighScore")->text, "Best: 0");
    EXPECT_EQ(Menu()->Content()->GetTextField("ComStarNum.LabelStarNum")->text, "0");
    EXPECT_TRUE(MatchMgr::IsPauseMatch);
    EXPECT_FALSE(match->cacnedStarRootTrans()->gameObject()->activeSelf());

    Menu()->OnBtnStartNewGameClick();
    EXPECT_FALSE(Showing(E_UIType::Star_Main));
    ASSERT_TRUE(Showing(E_UIType::Star_Game));
    EXPECT_TRUE(Hud()->Content()->GetTextField("LabeLevelShow")->visible);
    EXPECT_EQ(Hud()->Content()->GetTextField("LabeLevelShow")->text, "Level: 1");
    EXPECT_EQ(Hud()->Content()->GetTextField("LabeTargerScoreShow")->text, "Target score 1000");
    EXPECT_TRUE(match->ListStars.empty());
    Settle();
    EXPECT_EQ(match->ListStars.size(), 100u);
    EXPECT_FALSE(Hud()->Content()->GetTextField("LabeLevelShow")->visible);
    EXPECT_EQ(Hud()->Content()->GetButton("BtnShuffle")->title(), "3");
    // The new board went to the file as soon as it was made.
    EXPECT_EQ(SavedPicture(), Shown());
}

TEST_F(StarTest, ContinueBringsBackTheBoardAndScoreFromTheMenuAndAfterARestart) {
    const Picture board = Bottom({"GG......RR", "BYRGPBYRGP"});
    WriteBoard(board);
    engine::Prefs::SetInt("Score", 300);
    engine::Prefs::SetInt("Level", 1);
    Open();
    EXPECT_EQ(MenuPage(Menu()), "HasGame");
    Menu()->OnBtnContinueGameClick();
    Settle();
    EXPECT_EQ(Shown(), board);
    EXPECT_EQ(Hud()->ScoreText(), "300");
    Pop(0, 1);
    EXPECT_EQ(ms->Score, 320u);
    const Picture after = Shown();

    // The settings' main-menu button: the menu offers Continue with the same board.
    Hud()->OnBtnSettingClick();
    ASSERT_TRUE(Showing(E_UIType::Star_Setting));
    EXPECT_TRUE(MatchMgr::IsPauseMatch);
    Window<UISetting>(E_UIType::Star_Setting)->OnBtnBackMainMenuClick();
    Frames(20);
    ASSERT_TRUE(Showing(E_UIType::Star_Main));
    EXPECT_FALSE(Showing(E_UIType::Star_Game));
    EXPECT_EQ(MenuPage(Menu()), "HasGame");
    Menu()->OnBtnContinueGameClick();
    Settle();
    EXPECT_EQ(Shown(), after);

    // Leaving and opening the scene again: the same stars, score and level.
    world().LoadScene("Star");
    Frames(2);
    match = MatchMgr::Instance();
    ms = ModuleStar::Instance();
    EXPECT_EQ(MenuPage(Menu()), "HasGame");
    Menu()->OnBtnContinueGameClick();
    Settle();
    EXPECT_EQ(Shown(), after);
    EXPECT_EQ(ms->Score, 320u);
    EXPECT_EQ(ms->Level(), 1u);

    // New Game discards it all.
    Hud()->OnBtnSettingClick();
    Window<UISetting>(E_UIType::Star_Setting)->OnBtnBackMainMenuClick();
    Frames(20);
    Menu()->OnBtnStartNewGameClick();
    EXPECT_EQ(ms->Score, 0u);
    EXPECT_EQ(ms->Level(), 1u);
    EXPECT_TRUE(match->ListStars.empty());  // the intro runs before the new board
}

// The settings button did nothing while the colour picker (or the hammer's marker) was up, though
// the board still took presses: it now puts the booster away, uncharged, and opens the settings.
TEST_F(StarTest, TheSettingsButtonPutsAnOpenBoosterAwayAndOpens) {
    OpenAndContinue(Bottom({"GG......RR", "BYRGPBYRGP"}));
    Frames(1);
    ms->SetItemCntChangeColor(2);
    ms->SetItemCntHammer(2);
    struct Case { const char* booster; void (UIGame::*press)(); const char* tip; };
    for (Case c : {Case{"brush", &UIGame::OnBtnChangeColorClick, "LabelChangeColorTip"},
                   Case{"hammer", &UIGame::OnBtnHammerClick, "LabeHammerTip"}}) {
        SCOPED_TRACE(c.booster);
        (Hud()->*c.press)();
        ASSERT_TRUE(match->IsUseCnt());
        ASSERT_TRUE(Hud()->Content()->GetTextField(c.tip)->visible);
        Hud()->OnBtnSettingClick();
        EXPECT_TRUE(Showing(E_UIType::Star_Setting));
        EXPECT_FALSE(match->IsChangingColor());
        EXPECT_FALSE(match->IsHammering());
        EXPECT_FALSE(match->ChangeColorMenu()->gameObject()->activeSelf());
        EXPECT_FALSE(Hud()->Content()->GetTextField(c.tip)->visible);
        EXPECT_EQ(ms->ItemCntChangeColor(), 2u);
        EXPECT_EQ(ms->ItemCntHammer(), 2u);
        Window<UISetting>(E_UIType::Star_Setting)->OnBtnCloseClick();
        Frames(30);
        ASSERT_FALSE(MatchMgr::IsPauseMatch);
    }
    // A shuffle under way still keeps the settings shut until its stars have moved.
    ms->SetItemCntShuffle(1);
    Hud()->OnBtnShuffleClick();
    ASSERT_TRUE(match->IsUseCnt());
    Hud()->OnBtnSettingClick();
    EXPECT_FALSE(Showing(E_UIType::Star_Setting));
}

TEST_F(StarTest, ABoardFileThatCannotBeReadInFullIsNoSavedBoard) {
    std::vector<int32_t> bad = Codes(Bottom({"GG........"}));
    bad[55] = 5;
    const std::string cases[] = {
        R"({"ArrStarsType":[0,1,2]})",                     // short
        SaveStarSceneJson(bad),                             // a code outside -1 to 4
        R"({"ArrStarsType":[)" + std::string(200, ' ') + "", // cut short
        R"({"ArrStarsType":"nope"})",
        SaveStarSceneJson(std::vector<int32_t>(100, -1)),   // only empty cells
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        TearDown();
        SetUp();
        WriteFile(text);
        Open();
        EXPECT_FALSE(ms->HasGame);
        EXPECT_EQ(MenuPage(Menu()), "NewGame");
        EXPECT_TRUE(match->ListStars.empty());
        EXPECT_EQ(ms->PooledStars(), 0u);  // nothing was placed before the check
        NewGame();
        EXPECT_EQ(match->ListStars.size(), 100u);
        EXPECT_EQ(match->Board().size(), 100u);
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "LoadFile has error, saveType = StarScece"));
}

// A damaged board file used to be only logged and then overwritten by the next new game.
TEST_F(StarTest, ADamagedBoardFileIsKeptAsideBeforeANewBoardReplacesIt) {
    const std::string damaged = R"({"ArrStarsType":[0,1,2]})";
    WriteFile(damaged);
    Open();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "kept as StarScece.msg.damaged-"));
    NewGame();
    std::string kept;
    for (auto& n : dir.Names())
        if (n.rfind("StarScece.msg.damaged-", 0) == 0) kept = n;
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(engine::files::ReadFile(dir.path / kept), damaged);
    EXPECT_EQ(SavedPicture(), Shown()) << "the new board is saved in its place";
}

// One that cannot be read at all may be a good board out of reach: it is left alone.
TEST_F(StarTest, ABoardFileThatCannotBeReadIsLeftAloneAndNotWritten) {
    const auto file = SaveMgr::PathOf(E_SaveType::StarScece);
    std::filesystem::create_directory(file);
    Open();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "LoadFile has error, saveType = StarScece   cannot read " + file.string()));
    EXPECT_FALSE(ms->HasGame);
    logs.clear();
    NewGame();
    Pop(0, 0);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "Save has error")) << "no write was tried";
    for (auto& n : dir.Names()) EXPECT_EQ(n.find("StarScece.msg."), std::string::npos) << n;
}

TEST_F(StarTest, APassedLevelWhoseFileWasClearedContinuesAtTheNextLevel) {
    engine::Prefs::SetInt("Level", 3);
    engine::Prefs::SetInt("Score", 5000);
    WriteBoard(Picture(10, kEmpty));
    Open();
    EXPECT_EQ(ms->Level(), 4u);
    EXPECT_EQ(ms->LevelBeginScore(), 5000u);
    EXPECT_EQ(MenuPage(Menu()), "HasGame");
    Menu()->OnBtnContinueGameClick();
    Settle();
    EXPECT_EQ(match->ListStars.size(), 100u);
    EXPECT_EQ(ms->Score, 5000u);
    EXPECT_EQ(Hud()->Content()->GetTextField("LabelLevel")->text, "Level: 4");
}

// Clears the board to `left` stars with one last press and runs the level end.
struct EndCase {
    uint32_t level, scoreBefore;
    Picture board;
    uint32_t bonus;
    bool passed;
    bool gift;
};

TEST_F(StarTest, TheLevelEndPaysTheLeftoverBonusAndChoosesTheNextStep) {
    const EndCase cases[] = {
        {1, 900, Bottom({"GG........"}), 2000, true, false},                      // cleared to the last star
        {1, 0, Bottom({"Y.........", "GGRYRYRYRY"}), 380, false, false},         // 9 left: 380, short
        {1, 0, Bottom({"RYRYRYRYYR", "YRYRYRYRGG"}), 0, false, false},            // 18 left: none
        {4, 6000, Bottom({"GGR......."}), 1980, true, true},                      // after level 4: the gift
        {5, 8000, Bottom({"GGR......."}), 1980, true, false},                     // after level 5: straight on
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " bonus " << c.bonus);
        TearDown();
        SetUp();
        engine::Prefs::SetInt("Level", static_cast<int>(c.level));
        engine::Prefs::SetInt("Score", static_cast<int>(c.scoreBefore));
        Picture board = c.board;
        board.resize(10);
        OpenAndContinue(board);
        StarItem* g = nullptr;
        for (StarItem* s : match->ListStars)
            if (s->ItemType == E_StarType::Green) g = s;
        ASSERT_NE(g, nullptr);
        Press(g->PointX(), g->PointY());
        FramesUntil([] { return MatchMgr::IsGameOver; }, 600);
        ASSERT_TRUE(MatchMgr::IsGameOver);
        EXPECT_EQ(SavedPicture(), Picture(10, kEmpty));
        const uint32_t expected = c.scoreBefore + 20 + c.bonus;
        FramesUntil([&] { return ms->Score == expected; }, 900);
        EXPECT_EQ(ms->Score, expected);
        FramesUntil([&] {
            return Showing(E_UIType::Star_Fail) || Showing(E_UIType::Star_JiaYou) || ms->Level() != c.level;
        }, 1200);
        EXPECT_EQ(Showing(E_UIType::Star_Fail), !c.passed);
        EXPECT_EQ(Showing(E_UIType::Star_JiaYou), c.gift);
        if (c.passed && !c.gift) {
            EXPECT_EQ(ms->Level(), c.level + 1);
            EXPECT_EQ(ms->LevelBeginScore(), expected);
        }
    }
}

// Nine stars or fewer left: the bonus moves up to the score label and counts down into it while
// the score counts up. It stops short of the score label, so both numbers can be read.
TEST_F(StarTest, TheLeftoverBonusCountsIntoTheScoreWithoutCoveringIt) {
    OpenAndContinue(Bottom({"GGR......."}));
    Press(0, 0);
    engine::toolkit::Pane* hud = Hud()->Content();
    engine::toolkit::TextField* bonus = hud->GetTextField("LabeBonusTip1");
    engine::toolkit::TextField* score = hud->GetTextField("LabelScore");
    ASSERT_TRUE(bonus && score);
    auto overlap = [](const engine::toolkit::Node* a, const engine::toolkit::Node* b) {
        return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height;
    };
    int counting = 0, overlapping = 0;
    const uint32_t before = 20;
    for (int f = 0; f < 900 && ms->Level() == 1; ++f) {
        Frames(1);
        if (!bonus->visible) continue;
        const bool bothCount = ms->Score > before && MiniGamesStar::window_parts::NumberIn(score) > before && MiniGamesStar::window_parts::NumberIn(score) < ms->Score;
        if (!bothCount) continue;
        ++counting;
        overlapping += overlap(bonus, score);
    }
    EXPECT_GT(counting, 30) << "the two labels counted together for a while";
    EXPECT_EQ(overlapping, 0);
}

TEST_F(StarTest, TheGiftWindowShowsTheLevelsGiftAndEitherButtonStartsTheNextLevel) {
    for (int take = 0; take < 2; ++take) {
        TearDown();
        SetUp();
        engine::Prefs::SetInt("Level", 4);
        engine::Prefs::SetInt("Score", 6000);
        OpenAndContinue(Bottom({"GGR......."}));
        Press(0, 0);
        FramesUntil([this] { return Showing(E_UIType::Star_JiaYou); }, 1500);
        auto* gift = Window<UIJiaYou>(E_UIType::Star_JiaYou);
        ASSERT_TRUE(gift && gift->isShowing());
        EXPECT_TRUE(MatchMgr::IsPauseMatch);
        EXPECT_EQ(gift->Content()->GetTextField("LabelCntCoin")->text, "2");
        EXPECT_EQ(gift->Content()->GetTextField("LabelCntHamer")->text, "1");
        EXPECT_EQ(gift->Content()->GetTextField("LabelCntColor")->text, "1");
        EXPECT_EQ(gift->Content()->GetTextField("LabelCntShuffle")->text, "1");
        if (take) gift->OnBtnGetCoinClick();
        else gift->OnBtnCloseClick();
        FramesUntil([this] { return ms->Level() == 5; }, 120);
        EXPECT_EQ(ms->Level(), 5u);
        EXPECT_EQ(ms->Coin, take ? 2u : 0u);
        EXPECT_EQ(engine::Prefs::GetInt("StarCoin"), take ? 2 : 0);
        EXPECT_FALSE(gift->isShowing());
    }
}

class StarFailTest : public StarTest {
protected:
    // A lost first level: 18 stars left, no bonus; the fail window is up.
    void Lose(uint32_t coins, uint32_t levelBegin = 0) {
        engine::Prefs::SetInt("StarCoin", static_cast<int>(coins));
        engine::Prefs::SetInt("Score", static_cast<int>(levelBegin + 100));
        engine::Prefs::SetInt("LevelBeginScore", static_cast<int>(levelBegin));
        engine::Prefs::SetInt("HighScore", static_cast<int>(levelBegin + 100));
        OpenAndContinue(Bottom({"RYRYRYRYYR", "YRYRYRYRGG"}));
        Press(8, 0);
        FramesUntil([this] { return Showing(E_UIType::Star_Fail); }, 1500);
        fail = Window<UIFail>(E_UIType::Star_Fail);
        ASSERT_TRUE(fail && fail->isShowing());
        Frames(30);
    }
    UIFail* fail = nullptr;
};

TEST_F(StarFailTest, FiveCoinsAreShortAndSixReviveTheSameLevelFromItsFirstScore) {
    Lose(5);
    EXPECT_EQ(fail->Content()->GetTextField("ComStarNum.LabelStarNum")->text, "5");
    EXPECT_EQ(fail->Content()->GetTextField("BtnStarRecovery.LabelNeedStar")->text, "6");
    EXPECT_TRUE(MatchMgr::IsPauseMatch);
    fail->OnBtnUseStarClick();
    EXPECT_TRUE(fail->isShowing());
    EXPECT_EQ(ms->Coin, 5u);
    EXPECT_EQ(UITip::Instance()->Label()->text, "Not enough coins");
    // The tip covered the window's title and close button: it shows clear of them.
    Frames(20);
    auto rootRect = [](const engine::toolkit::Node* n) {
        const engine::Vec2 a = n->LocalToRoot({0, 0}), b = n->LocalToRoot({n->width, n->height});
        return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const auto pill = rootRect(UITip::Instance()->contentPane()->GetChild("BgTip"));
    for (const char* name : {"TitleBg", "LabelTitle", "BtnClose"}) {
        const auto r = rootRect(fail->Content()->GetChild(name));
        EXPECT_FALSE(pill[0] < r[2] && r[0] < pill[2] && pill[1] < r[3] && r[1] < pill[3]) << name;
    }

    TearDown();
    SetUp();
    Lose(6, 400);
    EXPECT_EQ(ms->Score, 520u);
    fail->OnBtnUseStarClick();
    EXPECT_FALSE(fail->isShowing());
    EXPECT_EQ(ms->Coin, 0u);
    EXPECT_EQ(engine::Prefs::GetInt("StarCoin"), 0);
    EXPECT_EQ(ms->Score, 400u);
    EXPECT_EQ(ms->HighScore, 520u);  // the best score is not lowered
    EXPECT_EQ(ms->Level(), 1u);
    EXPECT_EQ(Hud()->ScoreText(), "400");
    EXPECT_EQ(Hud()->Content()->GetTextField("ComStarNum.LabelStarNum")->text, "0");
    EXPECT_FALSE(Hud()->Content()->GetChild("BgMask")->visible);
    EXPECT_TRUE(Hud()->Content()->GetTextField("LabeLevelShow")->visible);  // the same level's intro
    Settle();
    EXPECT_EQ(match->ListStars.size(), 100u);
    EXPECT_EQ(engine::Prefs::GetInt("Score"), 400);
}

TEST_F(StarFailTest, AVideoRevivesOnlyWhileTheWindowIsOpen) {
    auto host = std::make_unique<engine::ScriptedHost>();
    engine::ScriptedHost* h = host.get();
    engine::host::Install(std::move(host));
    Pellix::Ads::AdsManager::Instance();
    Lose(0);
    fail->OnBtnWatchTVClick();
    EXPECT_GE(h->CountOf("showRewardVideoAd"), 1);
    EXPECT_TRUE(fail->isShowing());
    Pellix::Ads::AdsManager::Instance()->callByAndroid("1");
    EXPECT_FALSE(fail->isShowing());
    EXPECT_EQ(ms->Score, 0u);
    Settle();
    EXPECT_EQ(match->ListStars.size(), 100u);

    // A second loss; the player asks for a video, then gives up before it is watched.
    TearDown();
    SetUp();
    host = std::make_unique<engine::ScriptedHost>();
    engine::host::Install(std::move(host));
    Pellix::Ads::AdsManager::Instance();
    Lose(0);
    fail->OnBtnWatchTVClick();
    fail->OnBtnCloseClick();
    ASSERT_TRUE(Showing(E_UIType::Star_Reward));
    Pellix::Ads::AdsManager::Instance()->callByAndroid("1");
    EXPECT_TRUE(Showing(E_UIType::Star_Reward));
    EXPECT_TRUE(match->ListStars.size() < 100u);  // no revive
    engine::host::Install(nullptr);
}

TEST_F(StarFailTest, TheRewardWindowPaysThenTheGameOverReturnsToANewGame) {
    const uint32_t paid[] = {0, 2, 4};  // close, plain, doubled by video (paid at once without a host)
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        TearDown();
        SetUp();
        Lose(0);
        fail->OnBtnCloseClick();
        auto* reward = Window<UIReward>(E_UIType::Star_Reward);
        ASSERT_TRUE(reward && reward->isShowing());
        EXPECT_EQ(reward->Content()->GetTextField("LabelScore")->text, "120");
        EXPECT_EQ(reward->Content()->GetTextField("LabelRewardStarNum")->text, "2");
        if (how == 0) reward->OnBtnCloseClick();
        if (how == 1) reward->OnBtnGetRewardClick();
        if (how == 2) reward->OnBtnWatchTVClick();
        EXPECT_EQ(ms->Coin, paid[how]);
        FramesUntil([this] { return Showing(E_UIType::Star_Main); }, 600);
        ASSERT_TRUE(Showing(E_UIType::Star_Main));
        EXPECT_FALSE(Showing(E_UIType::Star_Game));
        EXPECT_EQ(MenuPage(Menu()), "NewGame");
        EXPECT_EQ(ms->Level(), 1u);
        EXPECT_EQ(ms->Score, 0u);
        EXPECT_EQ(engine::Prefs::GetInt("Score"), 0);
        EXPECT_EQ(engine::Prefs::GetInt("StarCoin"), static_cast<int>(paid[how]));
    }
    // Opening again after the game over: New Game only.
    world().LoadScene("Star");
    Frames(2);
    EXPECT_EQ(MenuPage(Menu()), "NewGame");
}

}  // namespace
}  // namespace star_test

namespace star_test {
namespace {

// The framework's root (as a scene named on the command line gets it) makes its tip window at
// its start, which empties the window registry: the star windows come after it.
struct RootThatPreloads : engine::Component {
    void Start() override {
        if (UIMgr* ui = UIMgr::Instance()) ui->PreLoadUI();
    }
};

TEST_F(StarTest, OpenedWithThePersistentRootTheMenuShows) {
    engine::GameObject* root = engine::GameObject::Create("GameMgr");
    root->AddComponent<UIMgr>();
    root->AddComponent<RootThatPreloads>();
    engine::DontDestroyOnLoad(root);
    Open();
    EXPECT_TRUE(Showing(E_UIType::Star_Main));
    EXPECT_NE(UIMgr::Instance()->Get(E_UIType::Tip), nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "UI没有预加载"));
}

}  // namespace
}  // namespace star_test
