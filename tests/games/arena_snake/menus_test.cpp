// The arena's menus in the scene: the opening screen, boosters bought, watched for and used with
// their daily video limit, the XP pop-ups, and the captions in the phone's language.
#include "ArenaSceneFixture.h"

namespace arena_scene_test {
namespace {

// At 60 frames a second the splash lasts 120 frames and the whole opening screen 300. The checks
// fall just past each limit: 1 + 121 = 122 frames, then 122 + 180 = 302. A change to either
// duration has to move these counts with it.
TEST_F(ArenaSceneTest, TheOpeningScreenStaysFiveSecondsItsSplashTwo) {
    Prefs::SetInt("SnakeCoinCountPlayerHas", -5);  // damaged: stored again as the first-start count
    Open(1);
    EXPECT_EQ(Prefs::GetInt("SnakeCoinCountPlayerHas"), 50);
    EXPECT_TRUE(Shown(gui->loadingPanel));
    EXPECT_TRUE(Shown(gui->healthHit));
    Frames(121);
    EXPECT_FALSE(Shown(gui->healthHit));
    EXPECT_TRUE(Shown(gui->loadingPanel));
    Frames(180);
    EXPECT_FALSE(Shown(gui->loadingPanel));
    EXPECT_TRUE(Shown(gui->mainMenuPanel));
    EXPECT_FALSE(Shown(gui->InGameMenuPanel));
    EXPECT_EQ(TextOf(gui->coinCountTxt), "50");
    EXPECT_EQ(TextOf(gui->ghostBoosterCountTxtInMain), "1");
    EXPECT_EQ(TextOf(gui->currentXpLevelText), "1");
    EXPECT_EQ(TextOf(gui->nextXpLevelText), "20");
}

TEST_F(ArenaSceneTest, ABoosterCostsFiftyCoinsAndTooFewCoinsOnlyOfferFreeOnes) {
    // One coin below the price, and stored before the scene opens so that the arena starts with
    // it. Once the scene runs, the test changes the count through Items instead.
    Prefs::SetInt("SnakeCoinCountPlayerHas", 49);
    Open();
    gui->BuyGhostBooster();
    EXPECT_TRUE(Shown(gui->moreVideoPopUp));
    // A refused purchase must leave coins, boosters and the purchase event untouched, not just
    // open the pop-up.
    EXPECT_EQ(Items::coinCountPlayerHas(), 49);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 1);
    EXPECT_EQ(Events("Purchase:InGameItem:GhostBoosterBuy"), 0);
    // Closed by hand, so that the last check can tell that the paid purchase did not open it
    // again.
    gui->ShowPanel(gui->moreVideoPopUp, false);
    // Exactly the price is enough: 50 - 50 leaves 0, and the booster count goes from 1 to 2.
    Items::setCoinCountPlayerHas(50);
    gui->BuyGhostBooster();
    EXPECT_EQ(Items::coinCountPlayerHas(), 0);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 2);
    EXPECT_EQ(TextOf(gui->ghostBoosterCountTxtInMain), "2");
    EXPECT_EQ(TextOf(gui->ghostBoosterCountTxtInPopUp), "2");
    EXPECT_EQ(TextOf(gui->coinCountTxt), "0");
    EXPECT_EQ(Events("Purchase:InGameItem:GhostBoosterBuy"), 1);
    EXPECT_FALSE(Shown(gui->moreVideoPopUp));
}

TEST_F(ArenaSceneTest, ThreeBoostersHideTheirOffersAndTheThirdVideoOfADayClosesTheVideoButton) {
    // The date is fixed before the scene opens, because the video counts below belong to a day and
    // the second half moves on to the next one.
    SetDay(2024, 5, 5);
    Open();
    gui->OpenBoosterPopUp(true);
    Frames(1);
    EXPECT_TRUE(Shown(gui->ghostBuyBtn));
    EXPECT_EQ(TextOf(gui->lookAudioTimes_Ghost), "剩余（0/3)");
    EXPECT_EQ(TextOf(gui->lookAudio_BoosterDec), "观看视频");
    // The player starts with one grow booster, so two videos make 1 + 2 = 3, the number at which
    // the offers disappear.
    for (int i = 0; i < 2; ++i) {
        gui->OnLookAudioGetGrow();
        Frames(2);
    }
    EXPECT_EQ(Items::doubleGrowBoosterYouHave(), 3);
    EXPECT_FALSE(Shown(gui->growBuyBtn)) << "three held: no buy, no video";
    EXPECT_FALSE(Shown(gui->lookAudio_GrowBut));
    EXPECT_FALSE(Shown(gui->lookAudioTimes_Grow));
    // Each video lifts the ghost count from 1 to 2, and the first two rounds put it back to 1.
    // Without that the second video would reach three held, and the offer would vanish for being
    // full before the daily limit could be seen.
    for (int i = 0; i < 3; ++i) {
        gui->OnLookAudioGetGhost();
        Frames(2);
        if (i < 2) Items::setGhostBoosterYouHave(1);  // used meanwhile: fewer than three held
    }
    EXPECT_EQ(Prefs::GetInt("GetTimes_GhostSave"), 3);
    // This total runs across both boosters: 2 grow videos and 3 ghost videos. The count above it
    // is the ghost booster's own.
    EXPECT_EQ(Prefs::GetInt("LookAudioTimesSave"), 5);
    // With two held the offer is still due, so only the daily limit can be what closes the button.
    Items::setGhostBoosterYouHave(2);
    gui->SetBoostersBtn();
    EXPECT_TRUE(Shown(gui->lookAudio_GhostBut)) << "shown, but closed for today";
    EXPECT_FALSE(gui->lookAudio_GhostBut->interactable());
    // The line break and the tabs belong to the caption; the comparison is exact.
    EXPECT_EQ(TextOf(gui->lookAudio_BoosterDec), "明天再来\n\t\t看吧！");
    EXPECT_FALSE(Shown(gui->lookAudioTimes_Ghost));

    // The next day both boosters start again at 0 of 3.
    SetDay(2024, 5, 6);
    Open();
    // Three grow boosters are still held from the day before and would keep that offer hidden.
    Items::setDoubleGrowBoosterYouHave(0);
    gui->SetBoostersBtn();
    EXPECT_TRUE(gui->lookAudio_GhostBut->interactable());
    EXPECT_EQ(TextOf(gui->lookAudioTimes_Ghost), "剩余（0/3)");
    EXPECT_EQ(TextOf(gui->lookAudioTimes_Grow), "剩余（0/3)");
    EXPECT_EQ(Prefs::GetInt("GetTimes_GhostSave"), 0);
}

TEST_F(ArenaSceneTest, BoostersAreUsedOnlyByALiveSnakeInAMatchAndNotTwiceAtOnce) {
    Open();
    gui->UseGhostBooster();  // main menu: nothing
    EXPECT_EQ(Items::ghostBoosterYouHave(), 1);
    gm->StartGame(false);
    Frames(1);
    gui->UseGhostBooster();
    EXPECT_TRUE(gm->myPlayer->isUsingGhostBooster);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 0);
    EXPECT_EQ(TextOf(gui->ghostBoosterCountTxtInGame), "0");
    EXPECT_EQ(Events("Purchase:InGameItem:GhostBoosterUse"), 1);
    // After the first use none are left, and a count of 0 could not show whether a second use was
    // refused or just had nothing to spend. With three held, a wrongly accepted use would read 2.
    Items::setGhostBoosterYouHave(3);
    gui->UseGhostBooster();  // already under it
    EXPECT_EQ(Items::ghostBoosterYouHave(), 3);
    gm->myPlayer->Loose(0, false);  // dead, the revive offer up: the match goes on
    // The main menu refuses boosters too, so the match must still be running for the next check to
    // be about the dead snake.
    ASSERT_EQ(gm->gameState, GameState::InGame);
    gui->UseDoubleGrowBooster();
    EXPECT_EQ(Items::doubleGrowBoosterYouHave(), 1) << "no booster spent on a dead snake";
}

TEST_F(ArenaSceneTest, TheDoubleXpOfferHoldsTheMenuUntilItIsAnsweredAndItsXpIsKept) {
    Open(320);  // the opening screen gone
    gm->StartGame(false);
    Frames(10);
    xp->earnedXP = 2;  // eaten in the match
    gm->myPlayer->Loose(0, false);
    Frames(100);
    // Declining the revive ends the match, which brings up the figures, the offer and the menu
    // together.
    Tap("Canvas/resurgencePopUp/Card/no_But", 90);
    ASSERT_TRUE(Shown(gui->statisticsPopUp));
    ASSERT_TRUE(Shown(gui->doubleXpPopup));
    ASSERT_TRUE(Shown(gui->mainMenuPanel));
    // The figures closed, the menu beside the offer still takes no press.
    Tap("Canvas/statisticsPopUp/Card/ButtonClose");
    Tap("Canvas/mainMenuPanel/ButtonStart");
    EXPECT_EQ(gm->GetPlayerWithID(1), nullptr) << "a match under the open offer";
    EXPECT_TRUE(Shown(gui->doubleXpPopup));
    const int offered = xp->lastEarnedXpOfGameover;
    // With an offer of 0 the comparison after the answer would pass without any XP having been
    // kept.
    ASSERT_GT(offered, 0);
    Tap("Canvas/doubleXpPopup/Card/ButtonSure", 300);
    EXPECT_EQ(Items::currentInterXp(), offered);
    // Answered, the menu is free again.
    Tap("Canvas/mainMenuPanel/ButtonStart");
    EXPECT_NE(gm->GetPlayerWithID(1), nullptr);
}

TEST_F(ArenaSceneTest, TheDoubleXpOfferAndTheLevelPopUpShowTheirFigures) {
    Open();
    gui->SetDoubleXpPopUp(true, 37);
    EXPECT_TRUE(Shown(gui->doubleXpPopup));
    EXPECT_EQ(TextOf(gui->earnedXPTxtOnDoublePopup), "+37 经验");
    // The plain figure is 37, the doubled one 2 x 37 = 74.
    EXPECT_EQ(TextOf(gui->yesDoubleXpTxt), "+74");
    EXPECT_EQ(TextOf(gui->noDoubleXpTxt), "+37");
    gui->SetDoubleXpPopUp(false, 0);

    Items::setCurrentXpLevel(12);
    // No skin comes with this level, so the star stands in its place.
    gui->ShowXpLevelReachedPopUp(12, false);
    EXPECT_TRUE(Shown(gui->popUpxpLevelReached));
    EXPECT_TRUE(Shown(gui->xpLevelStarImage));
    EXPECT_FALSE(Shown(gui->earnedSkinGo));
    // Skins come every five levels here: after 12 the next is at 15, 12 - 10 = 2 progress marks
    // are lit, and the skin shown is number 15 / 5 - 1 = 2 of the list. Level 100 gives 100 / 5 -
    // 1 = 19 in the same way.
    EXPECT_EQ(TextOf(gui->nextXPSkinText), "15");
    EXPECT_EQ(TextOf(gui->reachedXpLevelText), "12");
    // The 50 coins of a first start and 50 more for the level.
    EXPECT_EQ(Items::coinCountPlayerHas(), 100);
    int active = 0;
    for (auto& p : gui->newSkinProgresImages) active += p->color() == gui->newSkinProgresActiveColor;
    EXPECT_EQ(active, 2);
    EXPECT_EQ(gui->newxtXpSkinImage->color(), engine::Color::Rgb(skins->skinsVeteran[2].Kafa));
    EXPECT_TRUE(Shown(gui->nextSkinGos));
    EXPECT_FALSE(Shown(gui->closeBtnLevelReached));
    // The close button is held back for about a second, 60 frames.
    Frames(61);
    EXPECT_TRUE(Shown(gui->closeBtnLevelReached));
    Items::setCurrentXpLevel(100);
    gui->ShowXpLevelReachedPopUp(100, true);
    // At level 100 no further skin is announced.
    EXPECT_FALSE(Shown(gui->nextSkinGos));
    EXPECT_EQ(gui->earnedSkinImage->color(), engine::Color::Rgb(skins->skinsVeteran[19].Kafa));
}

// The banner advert covers the foot of the screen once it shows: no button of any arena screen
// may sit there, or the player could not reach it.
TEST_F(ArenaSceneTest, EveryButtonOfEveryScreenStaysAboveTheBannersStrip) {
    Open();
    engine::Transform* canvas = engine::GameObject::Find("Canvas")->transform();
    for (int i = 0; i < canvas->childCount(); ++i) {
        engine::GameObject* layer = canvas->GetChild(i)->gameObject();
        // Screens that start hidden are switched on together, so that their buttons are measured
        // as well.
        if (layer->name != "loadingPanel") layer->SetActive(true);
    }
    Frames(40);  // the pop-ups have grown to their size
    int checked = 0;
    for (auto* b : canvas->gameObject()->GetComponentsInChildren<engine::ui::Button>(false)) {
        const auto corners = dynamic_cast<engine::ui::RectTransform*>(b->transform())->GetWorldCorners();
        // Corner 0 gives the lower edge and corner 1 the upper. The half unit forgives rounding:
        // 109.5 passes, 109.4 does not.
        EXPECT_GE(corners[0].y, 110 - 0.5f) << b->gameObject()->name;
        EXPECT_LE(corners[1].y, 720 + 0.5f) << b->gameObject()->name;
        ++checked;
    }
    // Guards against a search that finds few or no buttons, which would let the loop pass without
    // checking anything.
    EXPECT_GT(checked, 40);
}

TEST_F(ArenaSceneTest, TheLanguageNumberPicksTheRowsAndEnglishOnlyCaptionsStayEnglish) {
    // Only the exact digit counts: 7 is still accepted, while 8, an empty answer, a negative
    // number and a 7 with a leading zero all fall back to language 1.
    for (auto [text, language] : {std::pair{"0", 0}, std::pair{"5", 5}, std::pair{"7", 7}, std::pair{"8", 1},
                                  std::pair{"", 1}, std::pair{"-1", 1}, std::pair{"07", 1}})
        EXPECT_EQ(LanguageOfHostAnswer(text), language) << text;
    Open();
    EXPECT_EQ(TextOf(gui->labels.playTxt), "开始") << "Chinese: the scene's own captions";
    Language("2");
    EXPECT_EQ(ads->languageType, 2);
    // Row 2 is Russian, yet this caption stays English beside the translated ones below.
    EXPECT_EQ(TextOf(gui->labels.playTxt), "start");
    EXPECT_EQ(TextOf(gui->labels.bestScoreTxt), "Лучший результат");
    EXPECT_EQ(TextOf(gui->labels.resurgrnceTxt), "Resurrection");
    EXPECT_EQ(TextOf(gui->labels.resultTitle), "\t\tПоздравляю!");
    EXPECT_EQ(TextOf(gui->logo_2), "Serpent Arena");
    // Opened after the switch, so that its text is put together in the new language; this row has
    // no space between the number and the word.
    gui->SetDoubleXpPopUp(true, 37);
    EXPECT_EQ(TextOf(gui->earnedXPTxtOnDoublePopup), "+37Опыт");
    // Back to Chinese: the Chinese logo again, the captions as last written.
    Language("0");
    EXPECT_EQ(TextOf(gui->logo_2), "蛇群竞技场");
    EXPECT_EQ(TextOf(gui->labels.playTxt), "start");
}

}  // namespace
}  // namespace arena_scene_test
