// Moves on the board: groups and their scores, gravity and the closing of columns, the board
// file after a move, the idle hint, the two-tap selection and the boosters.
#include <gtest/gtest.h>

#include "StarFixture.h"

namespace star_test {
namespace {

const std::string kEmpty = "..........";

// A full board of reds and yellows without a group, with `cells` drawn over it.
Picture Checker(std::initializer_list<std::tuple<int, int, char>> cells) {
    Picture rows(10);
    for (int r = 0; r < 10; ++r)
        for (int x = 0; x < 10; ++x) rows[static_cast<size_t>(r)] += ((x + r) % 2) ? 'Y' : 'R';
    for (auto [x, y, c] : cells) rows[static_cast<size_t>(9 - y)][static_cast<size_t>(x)] = c;
    return rows;
}

// The bottom rows of a board (the first string is the lowest row shown), empty above.
Picture Bottom(std::vector<std::string> fromTop) {
    Picture rows(10 - fromTop.size(), kEmpty);
    for (auto& r : fromTop) rows.push_back(r);
    return rows;
}

TEST_F(StarTest, GroupsScoreFiveTimesTheSquareWithPraiseFromSix) {
    Picture board = Checker({{0, 9, 'G'}, {1, 9, 'G'},
                             {0, 5, 'B'}, {1, 5, 'B'}, {2, 5, 'B'}, {3, 5, 'B'}, {4, 5, 'B'},
                             {5, 5, 'B'}, {6, 5, 'B'}, {7, 5, 'B'}, {8, 5, 'B'}, {9, 5, 'B'},
                             {0, 2, 'P'}, {1, 2, 'P'}, {2, 2, 'P'}, {3, 2, 'P'}, {4, 2, 'P'}});
    OpenAndContinue(board);
    ASSERT_FALSE(MatchMgr::IsPauseMatch);
    auto* word = Hud()->Content()->GetChild("Word")->asLoader();

    Press(5, 0);  // a lone star: no group, nothing removed
    EXPECT_EQ(ms->Score, 0u);
    EXPECT_TRUE(TouchMgr::IsCanTouch);
    EXPECT_EQ(match->ListStars.size(), 100u);

    Press(0, 9);
    EXPECT_EQ(ms->Score, 20u);
    EXPECT_TRUE(MatchMgr::IsPauseMatch);
    EXPECT_FALSE(TouchMgr::IsCanTouch);
    EXPECT_FALSE(word->visible);
    Settle();

    Pop(3, 5);
    EXPECT_EQ(ms->Score, 520u);
    EXPECT_TRUE(word->visible);
    EXPECT_EQ(word->url(), "ui://Res_Common/word_2");

    word->visible = false;
    Pop(2, 2);
    EXPECT_EQ(ms->Score, 645u);
    EXPECT_FALSE(word->visible);  // five stars: no praise
    EXPECT_EQ(engine::Prefs::GetInt("Score"), 645);
    FramesUntil([this] { return Hud()->ScoreText() == "645"; }, 300);
    EXPECT_EQ(Hud()->ScoreText(), "645");
}

struct MoveCase {
    const char* name;
    Picture before;
    int x, y;
    Picture after;
    int frames;  // from the press until the board takes presses again
};

TEST_F(StarTest, StarsFallAndColumnsCloseToTheLeft) {
    const MoveCase cases[] = {
        {"two removed below a column: the stars above fall two rows in 0.4 s",
         {"YB........", "RB........", "YR........", "RB........", "YR........", "RB........", "GR........", "GY........",
          "YR........", "RB........"},
         0, 3,
         {".B........", ".B........", "YR........", "RB........", "YR........", "RB........", "YR........", "RY........",
          "YR........", "RB........"},
         24},
        {"the whole first column: every other column slides one to the left",
         Bottom({"G.Y.......", "GBY......."}), 0, 0, Bottom({".Y........", "BY........"}), 18 + 3},
        {"the whole last column: nothing slides", Bottom({"Y........G", "BYY......G"}), 9, 0,
         Bottom({"Y.........", "BYY......."}), 18},
        {"two empty columns side by side: the columns right of them slide two places",
         Bottom({"B..Y......", "BGGY......"}), 1, 0, Bottom({"BY........", "BY........"}), 18 + 6},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenAndContinue(c.before);
        ASSERT_FALSE(MatchMgr::IsPauseMatch);
        Press(c.x, c.y);
        // The file holds the board as it will stand from the moment the score is stored: were it
        // written only once the stars land, a stop in between kept the group with its points paid.
        Frames(1);
        EXPECT_EQ(SavedPicture(), c.after);
        int frames = 1 + FramesUntil([] { return !MatchMgr::IsPauseMatch; }, 600);
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(Shown(), c.after);
        EXPECT_EQ(SavedPicture(), c.after);  // the file: -1 exactly in the empty cells
        for (StarItem* s : match->ListStars) {
            engine::Vec3 p = s->transform()->localPosition();
            EXPECT_EQ(p, StarItem::GetPosition(s->PointX(), s->PointY()));
            EXPECT_EQ(At(s->PointX(), s->PointY()), s);
        }
    }
}

TEST_F(StarTest, TheHintShowsTheFirstGroupAfterFiveIdleSecondsUntilThePress) {
    OpenAndContinue(Checker({{4, 4, 'G'}, {4, 5, 'G'}, {8, 1, 'B'}, {9, 1, 'B'}}));
    Frames(298);
    EXPECT_FALSE(match->IsSuggestedMatch());
    Frames(2);
    ASSERT_TRUE(match->IsSuggestedMatch());
    std::vector<StarItem*> hinted = match->SuggestedStars();
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_EQ(hinted[0]->ItemType, E_StarType::Green);  // column 4 is placed before column 8
    EXPECT_TRUE(hinted[0]->HintPlaying());
    Frames(600);
    EXPECT_TRUE(match->IsSuggestedMatch());
    Press(0, 0);  // a lone star: the press clears the hint
    EXPECT_FALSE(match->IsSuggestedMatch());
    EXPECT_FALSE(hinted[0]->HintPlaying());
    EXPECT_EQ(hinted[0]->transform()->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(StarTest, TwoTapsSelectThenRemoveAndAPressElsewhereSelectsAgain) {
    OpenAndContinue(Checker({{2, 2, 'G'}, {3, 2, 'G'}, {2, 3, 'G'}}));
    ms->SetTouchMode(true);
    TouchMgr* touch = TouchMgr::Instance();

    Press(2, 2);
    ASSERT_EQ(match->Friends.size(), 3u);
    EXPECT_TRUE(touch->isSelected);
    for (StarItem* s : match->Friends) {
        EXPECT_FALSE(s->isDefault);
        ASSERT_NE(s->Border(), nullptr);
        EXPECT_TRUE(s->Border()->activeSelf());
        EXPECT_EQ(s->SortOrder(), 4);  // raised while it hops
    }
    Frames(20);
    for (StarItem* s : match->Friends) EXPECT_EQ(s->SortOrder(), 1);
    StarItem* g = At(2, 2);

    Press(7, 7);  // a lone star: the old group goes back, nothing is selected
    EXPECT_TRUE(match->Friends.empty());
    EXPECT_TRUE(g->isDefault);
    EXPECT_EQ(g->Border(), nullptr);
    EXPECT_EQ(ms->Score, 0u);

    Press(3, 2);
    ASSERT_EQ(match->Friends.size(), 3u);
    // Switching the tap mode clears the selection; selecting again shows the hop and borders.
    Window<UISetting>(E_UIType::Star_Setting)->OnModeTwoClick();
    EXPECT_TRUE(match->Friends.empty());
    EXPECT_EQ(g->Border(), nullptr);
    Press(2, 3);
    ASSERT_EQ(match->Friends.size(), 3u);
    EXPECT_NE(g->Border(), nullptr);
    EXPECT_FALSE(g->isDefault);

    Press(2, 2);  // the same group again: removed
    EXPECT_EQ(ms->Score, 45u);
    Settle();
    EXPECT_EQ(g->Border(), nullptr);
    EXPECT_FALSE(touch->isSelected);
}

TEST_F(StarTest, TheBrushOffersTheOtherFourColoursWithinTheBoard) {
    OpenAndContinue(Checker({{0, 4, 'R'}, {9, 4, 'P'}, {5, 5, 'B'}, {5, 6, 'B'}, {3, 9, 'G'}, {6, 8, 'Y'}}));
    Frames(1);
    ChangeColor* menu = match->ChangeColorMenu();
    ASSERT_NE(menu, nullptr);

    struct Case { int x, y; std::vector<E_StarType> offered; float menuX, arrowX; };
    const Case cases[] = {
        {0, 4, {E_StarType::Yellow, E_StarType::Blue, E_StarType::Green, E_StarType::Purple}, 215, 36 - 215},
        {9, 4, {E_StarType::Red, E_StarType::Yellow, E_StarType::Blue, E_StarType::Green}, 505, 684 - 505},
        {5, 5, {E_StarType::Red, E_StarType::Yellow, E_StarType::Green, E_StarType::Purple}, 396, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(match->ShowChangeColor(true, At(c.x, c.y)));
        EXPECT_TRUE(menu->gameObject()->activeSelf());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->Item(i)->StarType, c.offered[static_cast<size_t>(i)]) << c.x;
        EXPECT_FLOAT_EQ(menu->transform()->localPosition().x, c.menuX);
        EXPECT_FLOAT_EQ(menu->Arrow()->localPosition().x, c.arrowX);
        EXPECT_FALSE(menu->below());
    }
    // A star of the top two rows: above it the menu would reach under the HUD's booster buttons.
    // It opens below the star, the arrow pointing up at it, every entry on the board.
    for (int row : {9, 8, 7}) {
        SCOPED_TRACE(row);
        StarItem* star = At(row == 9 ? 3 : row == 8 ? 6 : 5, row == 7 ? 6 : row);
        ASSERT_TRUE(match->ShowChangeColor(true, star));
        const float starY = star->transform()->position().y;
        EXPECT_EQ(menu->below(), row >= 8);
        for (int i = 0; i < 5; ++i) {
            const float y = menu->Item(i)->transform()->position().y;
            EXPECT_EQ(y < starY, row >= 8) << "entry " << i;
            EXPECT_LE(menu->Item(i)->transform()->localPosition().y + menu->transform()->localPosition().y + 46,
                      ChangeColor::kBoardTop);
        }
        EXPECT_EQ(menu->Arrow()->position().y < starY, row >= 8) << "the arrow on the menu's side of its star";
    }
    ASSERT_TRUE(match->ShowChangeColor(true, At(3, 9)));
    TouchMgr::Instance()->Press([&] {
        engine::Vec3 p = menu->Item(0)->transform()->position();
        return engine::Vec2{p.x, p.y};
    }());
    EXPECT_EQ(At(3, 9)->ItemType, E_StarType::Red) << "an entry below the star takes its press";
    EXPECT_EQ(ms->ItemCntChangeColor(), 1u);
    ms->SetItemCntChangeColor(2);

    // The cancel entry leaves the count; a colour takes one and saves the board.
    auto entry = [menu](int i) {
        engine::Vec3 p = menu->Item(i)->transform()->position();
        return engine::Vec2{p.x, p.y};
    };
    TouchMgr::Instance()->Press(entry(4));
    EXPECT_FALSE(match->IsChangingColor());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(ms->ItemCntChangeColor(), 2u);
    EXPECT_EQ(At(5, 5)->ItemType, E_StarType::Blue);

    ASSERT_TRUE(match->ShowChangeColor(true, At(5, 5)));
    TouchMgr::Instance()->Press(entry(2));  // green
    EXPECT_EQ(ms->ItemCntChangeColor(), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("ItemCntChangeColor"), 2 - 1);
    EXPECT_EQ(At(5, 5)->ItemType, E_StarType::Green);
    EXPECT_EQ(SavedPicture()[4][5], 'G');
    EXPECT_FALSE(MatchMgr::IsGameOver);
}

TEST_F(StarTest, ARecolourThatLeavesNoGroupEndsTheLevel) {
    OpenAndContinue(Bottom({"RRY......."}));
    ASSERT_TRUE(match->ShowChangeColor(true, At(1, 0)));
    match->ChangeStarColor(E_StarType::Blue);
    EXPECT_TRUE(MatchMgr::IsGameOver);
    EXPECT_TRUE(MatchMgr::IsPauseMatch);
    EXPECT_EQ(SavedPicture(), Picture(10, kEmpty));  // the file is cleared for the level end
    // Three stars left: a bonus of 1820 passes the first level.
    FramesUntil([this] { return ms->Level() == 2; }, 900);
    EXPECT_EQ(ms->Level(), 2u);
    EXPECT_EQ(ms->Score, 1820u);
}

TEST_F(StarTest, TheHammerMarksThenStrikesAndIsMirroredOnTheRight) {
    OpenAndContinue(Checker({{0, 0, 'G'}, {1, 0, 'G'}}));
    Frames(1);
    Hammer* marker = match->HammerMarker();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(match->ShowHammer(true, At(7, 3)));
    EXPECT_FLOAT_EQ(marker->transform()->localScale().x, -1);
    EXPECT_EQ(At(7, 3)->SortOrder(), 4);
    ASSERT_TRUE(match->ShowHammer(true, At(4, 3)));
    EXPECT_FLOAT_EQ(marker->transform()->localScale().x, 1);
    EXPECT_EQ(At(7, 3)->SortOrder(), 1);  // the old target is back to rest
    EXPECT_EQ(marker->transform()->localPosition(), At(4, 3)->transform()->localPosition());

    Press(4, 3);  // the target again: struck
    EXPECT_EQ(ms->ItemCntHammer(), 1u);
    EXPECT_EQ(ms->Score, 5u);
    EXPECT_FALSE(match->IsHammering());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    Settle();
    EXPECT_EQ(SavedPicture()[0][4], '.');

    // With none left the strike is refused (the count would wrap round to the cap).
    ASSERT_TRUE(match->ShowHammer(true, At(6, 6)));
    ms->SetItemCntHammer(0);
    Press(6, 6);
    EXPECT_EQ(ms->ItemCntHammer(), 0u);
    EXPECT_EQ(ms->Score, 5u);
    EXPECT_NE(At(6, 6), nullptr);
    EXPECT_TRUE(TouchMgr::IsCanTouch);
}

TEST_F(StarTest, AShuffleOfThreeSwapsTheFirstTwoAndMayEndTheLevel) {
    OpenAndContinue(Bottom({"RYRY......"}));
    ms->SetItemCntShuffle(0);
    match->ShuffleStar();  // none left: refused
    EXPECT_FALSE(match->IsShuffling());
    EXPECT_EQ(ms->ItemCntShuffle(), 0u);
    ms->SetItemCntShuffle(3);
    TearDown();
    SetUp();

    OpenAndContinue(Bottom({"RYR......."}));
    match->ShuffleStar();
    EXPECT_TRUE(match->IsShuffling());
    EXPECT_EQ(ms->ItemCntShuffle(), 2u);
    EXPECT_EQ(SavedPicture(), Bottom({"YRR......."})) << "written with the count it took";
    EXPECT_FALSE(match->CanTouch());
    Frames(19);
    EXPECT_EQ(Shown(), Bottom({"YRR......."}));
    EXPECT_EQ(SavedPicture(), Bottom({"YRR......."}));
    EXPECT_FALSE(MatchMgr::IsPauseMatch);
    EXPECT_FALSE(MatchMgr::IsGameOver);

    TearDown();
    SetUp();
    OpenAndContinue(Bottom({"RYY......."}));
    match->ShuffleStar();
    EXPECT_EQ(SavedPicture(), Picture(10, kEmpty));
    Frames(19);
    EXPECT_EQ(Shown(), Bottom({"YRY......."}));
    EXPECT_TRUE(MatchMgr::IsGameOver);  // no group left: the level ends at once
    EXPECT_EQ(SavedPicture(), Picture(10, kEmpty));
}

}  // namespace
}  // namespace star_test

namespace star_test {
namespace {

TEST_F(StarTest, TheCameraFitsTheBoardAndTheNumbersLandOneEveryTenthOfASecond) {
    Open();
    auto* fit = engine::GameObject::Find("GameCamera")->GetComponent<GameCamera>();
    engine::Transform* root = match->cacnedStarRootTrans();
    fit->Fit(720, 1280);  // 9:16: the board 150 units above the foot of the view
    EXPECT_EQ(root->localPosition(), engine::Vec3(-360, -640 + 150, 0));
    EXPECT_FLOAT_EQ(MatchMgr::FlyScoreEndPoint.y, 640 - 145);
    fit->Fit(960, 1280);  // 3:4: on the foot of the view
    EXPECT_EQ(root->localPosition(), engine::Vec3(-360, -480, 0));
    EXPECT_FLOAT_EQ(MatchMgr::FlyScoreEndPoint.y, 480 - 480 * 145.0f / 640);

    ScoreMgr* scores = ScoreMgr::Instance();
    scores->Reset();
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(scores->AddScoreLb(5 * (2 * i + 1), {0, 0, 0}), 1.1f + 0.1f * i, 1e-4) << i;
    EXPECT_EQ(scores->SortLayerIndex(), 22);  // each number over the one before, from 12
}

}  // namespace
}  // namespace star_test
