// The arena's reward videos: what each reward id pays, paid once and only while its video is
// waiting, the ad strategies, the free-coin wait, the daily game-centre reward, and leaving.
#include "ArenaSceneFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "games/arena_snake/AdvertisementManager.h"

namespace arena_scene_test {
namespace {

TEST_F(ArenaSceneTest, EveryRewardIdPaysItsRewardOnceItsVideoIsWatched) {
    Open();
    // 1: free coins, the wait, the coins-earned pop-up.
    ads->SetRewardAdsVideo(1);
    Frames(2);
    EXPECT_EQ(Items::coinCountPlayerHas(), 75);
    EXPECT_TRUE(Shown(gui->earndCoinPopUp));
    EXPECT_GT(ads->totalTime, 0) << "the free coins wait again after a claim";
    EXPECT_FALSE(ads->freeCoin_But->GetComponent<engine::ui::Button>()->interactable());
    // 5 and 6: one booster each, counted for today.
    ads->SetRewardAdsVideo(5);
    Frames(2);
    ads->SetRewardAdsVideo(6);
    Frames(2);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 2);
    EXPECT_EQ(Items::doubleGrowBoosterYouHave(), 2);
    EXPECT_EQ(Prefs::GetInt("GetTimes_GhostSave"), 1);
    EXPECT_EQ(Prefs::GetInt("GetTimes_GrowSave"), 1);
    // 4: the video total only.
    ads->SetRewardAdsVideo(4);
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("LookAudioTimesSave"), 4);
    // 2: a match with the bigger start and its revive.
    ads->SetRewardAdsVideo(2);
    Frames(2);
    ASSERT_NE(gm->GetPlayerWithID(1), nullptr);
    EXPECT_EQ(gm->myPlayer->length, 160);
    EXPECT_TRUE(gm->isCanResurgence);
    EXPECT_EQ(Events("ClassicMode:RewardedStartTime"), 1);
    // 7: a revive after a death, and no second offer.
    gm->myPlayer->Earn(3);
    gm->myPlayer->Loose(0, false);
    Frames(1);
    EXPECT_TRUE(gm->resurgencePopUp);
    gm->OnResurgenceDeal();
    Frames(2);
    ASSERT_NE(gm->GetPlayerWithID(1), nullptr);
    EXPECT_EQ(gm->myPlayer->length, 163);
    EXPECT_FALSE(gm->isCanResurgence);
    EXPECT_FALSE(gm->resurgencePopUp);
    EXPECT_FALSE(Shown("Canvas/resurgencePopUp"));
    // 3: double XP after the game over.
    gm->myPlayer->Loose(0, false);
    Frames(61);
    ASSERT_EQ(gm->gameState, GameState::MainMenu);
    ASSERT_TRUE(Shown(gui->doubleXpPopup));
    const int earned = xp->earnedXP;
    ads->SetRewardAdsVideo(3);
    Frames(2);
    EXPECT_EQ(xp->earnedXP, 2 * earned);
    EXPECT_FALSE(Shown(gui->doubleXpPopup));
    EXPECT_EQ(Prefs::GetInt("LookAudioTimesSave"), 7);
}

TEST_F(ArenaSceneTest, ARewardIsPaidOnlyWhileItsVideoWaitsAndOnlyOnce) {
    Open();
    watchVideos = false;
    ads->onVideoComplete(1);  // nothing asked for
    EXPECT_EQ(Items::coinCountPlayerHas(), 50);
    ads->SetRewardAdsVideo(5);
    Frames(2);
    EXPECT_EQ(ads->pendingReward(), 5);
    ads->onVideoComplete(1);  // not the video asked for
    EXPECT_EQ(Items::coinCountPlayerHas(), 50);
    host->Send(engine::host::kAdFacadeObject, "callByAndroid", "1");
    Frames(1);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 2);
    host->Send(engine::host::kChannelAdObject, "onVideoComplete");  // the host repeating itself
    Frames(1);
    ads->onVideoComplete(5);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 2);
    EXPECT_EQ(Prefs::GetInt("LookAudioTimesSave"), 1);
    // Neither a start nor a revive is paid while the player's snake lives.
    gm->StartGame(false);
    ads->SetRewardAdsVideo(7);
    ads->onVideoComplete(7);
    ads->SetRewardAdsVideo(2);
    ads->onVideoComplete(2);
    EXPECT_EQ(gm->myPlayer->length, 80);
    EXPECT_EQ(gm->matches, 1);
}

TEST_F(ArenaSceneTest, AdStrategiesDecideTheVideoButtonsAndTheInterstitials) {
    ADManager::Create()->SetGGType(2);
    Open();
    EXPECT_TRUE(ads->isAds_GG2);
    EXPECT_FALSE(ads->isAds_GG0);
    EXPECT_TRUE(ads->freeCoin_But->activeSelf());

    // Strategy 2: one interstitial for declines within 10 s, another after.
    Frames(60 * 3);  // past the facade's own 2 s gate
    const int before = Calls(engine::host::kShowInterstitialAd);
    ads->GameOverInterstitial();
    Frames(60 * 5);
    ads->GameOverInterstitial();
    EXPECT_EQ(Calls(engine::host::kShowInterstitialAd), before + 1);
    Frames(60 * 6);
    ads->GameOverInterstitial();
    EXPECT_EQ(Calls(engine::host::kShowInterstitialAd), before + 2);

    // Strategy 4: one at once and one every 30 s.
    Frames(60 * 3);  // past the facade's own 2 s gate
    const int at4 = Calls(engine::host::kShowInterstitialAd);
    ads->GetJudgmentNumberAds("4");
    EXPECT_TRUE(ads->isCanshowInsert);
    Frames(60 * 61);
    EXPECT_EQ(Calls(engine::host::kShowInterstitialAd), at4 + 3);
}

TEST_F(ArenaSceneTest, TheFreeCoinButtonWaitsItsCountdownAgainAfterEveryClaim) {
    Open();
    auto* button = ads->freeCoin_But->GetComponent<engine::ui::Button>();
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(Shown(ads->freeCashTime_Text));
    ads->SetRewardAdsVideo(1);
    Frames(2);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(Shown(ads->freeCashTime_Text));
    EXPECT_EQ(TextOf(ads->freeCashTime_Text), "领取时间剩余：\n" + std::to_string(ads->totalTime) + "秒");
    Language("1");
    Frames(1);
    EXPECT_EQ(TextOf(ads->freeCashTime_Text), "Remaining：\n" + std::to_string(ads->totalTime) + "seconds");
    // The coin panel's free button waits with it, and looks it.
    gui->OpenCoinPanel(true);
    Frames(1);
    engine::GameObject* panelFreeGo = engine::GameObject::Find("Canvas/coinBuyPanel/Card/freeHit");
    ASSERT_NE(panelFreeGo, nullptr);
    auto* panelFree = panelFreeGo->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(panelFree->interactable());
    EXPECT_FLOAT_EQ(engine::ui::GroupStateOf(panelFreeGo).alpha, 0.3f);
    Frames(62 * ads->freeCoinWait);  // a second of the countdown takes the first frame at or past it
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(panelFree->interactable());
    EXPECT_FLOAT_EQ(engine::ui::GroupStateOf(panelFreeGo).alpha, 1);
    gui->OpenCoinPanel(false);
    EXPECT_FALSE(Shown(ads->freeCashTime_Text));
    ads->SetRewardAdsVideo(1);
    Frames(2);
    EXPECT_FALSE(button->interactable()) << "a second claim waits too";
    EXPECT_EQ(Items::coinCountPlayerHas(), 100);
}

TEST_F(ArenaSceneTest, TheGameCentreRewardComesOnceADayOfTheMonth) {
    SetDay(2024, 5, 5);
    Open();
    EXPECT_TRUE(Shown(ads->vivobtn));
    ads->vivoGameCenter();
    host->Send(engine::host::kChannelAdObject, "enterVivoGameCenterSucccess");
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("vivo_gamecenter_day"), 5);
    EXPECT_FALSE(Shown(ads->vivobtn));
    EXPECT_EQ(Items::ghostBoosterYouHave(), 2);
    EXPECT_EQ(Items::doubleGrowBoosterYouHave(), 2);
    EXPECT_EQ(Prefs::GetInt("LookAudioTimesSave"), 2);
    host->Send(engine::host::kChannelAdObject, "enterVivoGameCenterSucccess");  // again the same day: nothing more
    Frames(2);
    EXPECT_EQ(Items::ghostBoosterYouHave(), 2);
    SetDay(2024, 6, 5);
    Open();
    EXPECT_FALSE(Shown(ads->vivobtn)) << "only the day of the month is compared";
    SetDay(2024, 6, 6);
    Open();
    EXPECT_TRUE(Shown(ads->vivobtn));
}

TEST_F(ArenaSceneTest, TheExitQuestionQuitsOnlyOnYesTheHomeButtonLoadsTheHallTheLinkOpensThePage) {
    Open();
    auto click = [](const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::ui::Button>()->onClick.Invoke();
    };
    click("Canvas/mainMenuPanel/ButtonExit");
    EXPECT_TRUE(Shown(gui->exitPopUp));
    // It asks its question, in the player's language.
    auto question = [] {
        engine::GameObject* go = engine::GameObject::Find("Canvas/exitPopUp/Card/exitQuestionTxt");
        return go ? go->GetComponent<engine::ui::Text>()->text() : std::string("<none>");
    };
    EXPECT_EQ(question(), "确定要退出游戏吗？");
    Language("1");
    EXPECT_EQ(question(), "Quit the game?");
    Language("0");
    click("Canvas/exitPopUp/Card/ButtonCancelExit");
    EXPECT_FALSE(Shown(gui->exitPopUp));
    EXPECT_FALSE(world().quitRequested()) << "no is no";
    ads->SureExitGame(false);
    EXPECT_FALSE(world().quitRequested());
    click("Canvas/mainMenuPanel/ButtonExit");
    click("Canvas/exitPopUp/Card/ButtonSureExit");
    EXPECT_TRUE(world().quitRequested());

    click("Canvas/mainMenuPanel/ButtonFace");
    EXPECT_EQ(host->links(), std::vector<std::string>{AdvertisementManager::kFacePage});

    bool hall = false;
    world().RegisterScene("Hall", [&hall] { hall = true; });
    click("Canvas/mainMenuPanel/ButtonHome");
    Frames(1);
    EXPECT_TRUE(hall);
    EXPECT_EQ(MyAdsManager::instance(), nullptr) << "the arena ended with its scene";
}

}  // namespace
}  // namespace arena_scene_test
