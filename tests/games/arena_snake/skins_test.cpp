// Skins and the skin shop: the cells' states, buying, selecting and cancelling, skins won by
// videos, veteran skins won by levels, a damaged stored choice, and the bots' random skins.
#include <functional>

#include "ArenaFixture.h"
#include "ArenaSceneFixture.h"

namespace arena_scene_test {
namespace {

TEST_F(ArenaSceneTest, ANewPlayerSeesSkinsForSaleVeteranSkinsLockedAndTheDefaultSkin) {
    Open();
    ASSERT_EQ(skins->premiumSkinItems.size(), skins::kPremiumCount);
    ASSERT_EQ(skins->veteranSkinItems.size(), skins::kVeteranCount);
    for (auto& cell : skins->premiumSkinItems) EXPECT_EQ(cell->State(), "buy") << cell->skinId;
    for (size_t i = 0; i < skins->veteranSkinItems.size(); ++i) {
        EXPECT_EQ(skins->veteranSkinItems[i]->State(), "locked");
        // Tier i asks for level 5 x (i + 1): the first cell reads "5Lev", the second "10Lev". The
        // level test further down relies on the same steps.
        EXPECT_EQ(TextOf(skins->veteranSkinItems[i]->levelTxt), std::to_string(5 * (i + 1)) + "Lev");
    }
    EXPECT_EQ(skins->selectedSkin.id, skins::Default().id);
    EXPECT_EQ(gui->kafaUI->color(), engine::Color::Rgb(skins::Default().Kafa));
    // The three video-reward skins offer their videos and stand first in the row.
    SkinGridItem* fifteen = skins->Cell(15, 0);
    EXPECT_TRUE(fifteen->youtube->activeSelf());
    EXPECT_FALSE(fifteen->coinBtn->activeSelf());
    EXPECT_EQ(fifteen->transform()->GetSiblingIndex(), 0);
}

TEST_F(ArenaSceneTest, BuyingSelectsTheSkinAndCancellingGoesBackToTheDefault) {
    Prefs::SetInt("SnakeCoinCountPlayerHas", 80);  // the price of skin 2
    Open();
    SkinGridItem* one = skins->Cell(1, 0);
    SkinGridItem* two = skins->Cell(2, 0);
    ASSERT_EQ(two->cost, 80);
    one->Buy();
    // 80 coins less the price of skin 1 leave 30, so that skin costs 50.
    EXPECT_EQ(Items::coinCountPlayerHas(), 30);
    EXPECT_EQ(one->State(), "selected");
    // The wallet is set to exactly the price of skin 2: having just enough must pass and leave 0,
    // not a refusal.
    Items::setCoinCountPlayerHas(80);
    two->Buy();
    EXPECT_EQ(Items::coinCountPlayerHas(), 0);
    EXPECT_EQ(two->State(), "selected");
    EXPECT_EQ(one->State(), "use") << "the previous choice shows use again";
    // Each purchase appends its id and a closing underscore, so "_0_" becomes "_0_1_" and then
    // "_0_1_2_". Buying skin 2 keeps skin 1 owned.
    EXPECT_EQ(Items::unlockedPrimativeSkins(), "_0_1_2_");
    EXPECT_EQ(Items::lastSelectedSkinID(), 2);
    EXPECT_EQ(Events("Purchase:InGameItem:UnlockedPremiumSkinsIDs:2"), 1);
    skins->Cell(3, 0)->Buy();  // no coins left
    // A refused purchase offers videos for more coins and leaves the cell as it was, still for
    // sale.
    EXPECT_TRUE(Shown(gui->moreVideoPopUp));
    EXPECT_EQ(skins->Cell(3, 0)->State(), "buy");
    // The next snake wears it; cancelling brings the default back and stores -1.
    gm->StartGame(false);
    // The table counts from 0 and the cell ids from 1, so skin 2 is Premium()[1].
    EXPECT_EQ(gm->myPlayer->skin.id, skins::Premium()[1].id);
    // Cancelling gives up the choice but not the ownership: the cell goes to "use", not back to
    // "buy", and the stored id becomes -1, which stands for no choice.
    two->Cancel();
    EXPECT_EQ(Items::lastSelectedSkinID(), -1);
    EXPECT_EQ(two->State(), "use");
    EXPECT_EQ(skins->selectedSkin.id, skins::Default().id);
}

TEST_F(ArenaSceneTest, VideoSkinsUnlockFromTheVideoTotalWhileTheShopShows) {
    Prefs::SetInt("LookAudioTimesSave", 3);
    Open();
    skins->OnOpenSkinSelectPanel();
    Frames(1);
    EXPECT_EQ(TextOf(skins->Cell(15, 0)->youtube_Times), "<color=White>3</color>/5");
    skins->OnCloseSkinSelectPanel();
    // 12 videos are enough for skin 15, which asks for 5, and too few for skin 13, which asks for
    // 15. Skin 14 unlocks too, so its own threshold is 12 or less. The write comes while the panel
    // is closed, so the reopened shop has to catch up with it.
    Prefs::SetInt("LookAudioTimesSave", 12);
    skins->OnOpenSkinSelectPanel();
    Frames(1);
    EXPECT_TRUE(Items::ListContains(Items::unlockedPrimativeSkins(), 15));
    EXPECT_TRUE(Items::ListContains(Items::unlockedPrimativeSkins(), 14));
    EXPECT_FALSE(Items::ListContains(Items::unlockedPrimativeSkins(), 13));
    EXPECT_EQ(TextOf(skins->Cell(13, 0)->twitter_Times), "<color=White>12</color>/15");
    // Only "buy" is ruled out for the two won skins, which leaves open whether winning one also
    // selects it.
    EXPECT_NE(skins->Cell(15, 0)->State(), "buy");
    EXPECT_NE(skins->Cell(14, 0)->State(), "buy");
    EXPECT_EQ(skins->Cell(13, 0)->State(), "buy");
}

// The cells count the stored total as it is each frame the shop shows, however it changed.
TEST_F(ArenaSceneTest, TheVideoCountFollowsEachChangeOfTheStoredTotal) {
    Prefs::SetInt("LookAudioTimesSave", 1);
    Open();
    skins->OnOpenSkinSelectPanel();
    Frames(1);
    // Each row carries its own write as a function, because the total may change by a set, by
    // deleting its key or by clearing the whole store.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* shown;
    };
    // The totals stay below the 5 that skin 15 asks for, so the cell keeps showing its counter. A
    // missing key has to count as 0. Clearing everything comes last because it wipes the other
    // stored values too.
    const Case cases[] = {
        {"set", [] { Prefs::SetInt("LookAudioTimesSave", 2); }, "<color=White>2</color>/5"},
        {"set again", [] { Prefs::SetInt("LookAudioTimesSave", 4); }, "<color=White>4</color>/5"},
        {"deleted", [] { Prefs::DeleteKey("LookAudioTimesSave"); }, "<color=White>0</color>/5"},
        {"set after", [] { Prefs::SetInt("LookAudioTimesSave", 3); }, "<color=White>3</color>/5"},
        {"all deleted", [] { Prefs::DeleteAll(); }, "<color=White>0</color>/5"},
    };
    for (const Case& c : cases) {
        c.change();
        // The text is brought up to date by the running frame, not by the write, so a frame has to
        // pass before the check.
        Frames(1);
        EXPECT_EQ(TextOf(skins->Cell(15, 0)->youtube_Times), c.shown) << c.what;
    }
}

TEST_F(ArenaSceneTest, WithAdvertsOffNoVideoButtonShowsAndVideoSkinsAreSoldForCoins) {
    // The answer is given before the scene opens, so the buttons and cells are set up with adverts
    // already off.
    ADManager::Create()->SetGGType(0);  // the channel's answer: adverts off
    Open();
    EXPECT_TRUE(ads->isAds_GG0);
    // The list holds pointers to the three fields, hence the double dereference, and spares
    // copying the handles.
    for (auto* g : {&ads->freeCoin_But, &ads->certainStart_But, &ads->doubleXP_But}) EXPECT_FALSE((*g)->activeSelf());
    EXPECT_FALSE(gui->lookAudio_GhostBut->gameObject()->activeSelf());
    EXPECT_FALSE(gui->lookAudio_GrowBut->gameObject()->activeSelf());
    for (SkinGridItem* cell : {skins->Cell(13, 0), skins->Cell(14, 0), skins->Cell(15, 0)}) {
        EXPECT_TRUE(cell->coinBtn->activeSelf()) << cell->skinId;
        // One check for the three video buttons together: it fails if even one of them is showing.
        EXPECT_FALSE(cell->youtube->activeSelf() || cell->facebook->activeSelf() || cell->twitter->activeSelf());
    }
    // A death goes straight to the game over: no revive offer without videos.
    gm->StartGame(false);
    gm->myPlayer->Loose(0, false);
    Frames(1);
    EXPECT_EQ(gm->gameState, GameState::GameOver);
}

TEST_F(ArenaSceneTest, LevelsUnlockVeteranSkinsAndSelectTheNewOne) {
    Open();
    Items::setCurrentXpLevel(9);
    Items::setCurrentInterXp(0);
    // 200 is over the 140 that ends level 9, and what is left does not reach past level 10, so the
    // call makes exactly one step.
    xp->earnedXP = 200;  // level 9 ends at 140
    xp->CalculateXPlevel(false);
    EXPECT_EQ(Items::currentXpLevel(), 10);
    // The level was set to 9 directly, so the skin of level 5 had not been granted yet. Reaching
    // 10 grants both tiers at once, ids 1 and 2, and selects the higher one.
    EXPECT_EQ(Items::unlockedExperienceSkins(), "0_1_2_");
    EXPECT_EQ(Items::lastSelectedSkinID(), 2);
    // Type 1 is the veteran list and type 0 the premium one. The stored id means nothing without
    // it, since both lists have a skin 2.
    EXPECT_EQ(Items::lastSelectedSkinTypeIndex(), 1);
    EXPECT_EQ(skins->Cell(2, 1)->State(), "selected");
    EXPECT_EQ(skins->Cell(1, 1)->State(), "use");
    EXPECT_TRUE(Shown(gui->earnedSkinGo));
    EXPECT_EQ(Events("ReachedLevels:10"), 1);
    EXPECT_EQ(Events("Purchase:InGameItem:UnlockedVeteranSkinsIDs:1"), 1);
    EXPECT_EQ(Items::coinCountPlayerHas(), 100);
    // Level 11: the pop-up without a skin.
    xp->earnedXP = 200;
    xp->CalculateXPlevel(false);
    // 11 is no multiple of 5, so no tier is reached: the level star shows, and the skin picture
    // from the step before must be gone.
    EXPECT_EQ(Items::currentXpLevel(), 11);
    EXPECT_TRUE(Shown(gui->xpLevelStarImage));
    EXPECT_FALSE(Shown(gui->earnedSkinGo));
    // Past the last tier the last veteran skin is the one.
    Items::setCurrentXpLevel(110);
    xp->CheckNewExperienceSkins();
    EXPECT_EQ(Items::lastSelectedSkinID(), 20);
}

TEST_F(ArenaSceneTest, AStoredSkinThatIsNoUnlockedSkinReadsAsTheDefault) {
    struct Case { int id, type; std::string premium; };
    // Each row fails for its own reason: 99 is listed but no such skin exists, 3 exists but is not
    // listed, 21 is past the last veteran skin, 4 is listed as premium while the type says
    // veteran, and -7 is no id at all.
    for (const Case& c : {Case{99, 0, "_0_99_"}, Case{3, 0, "_0_"}, Case{21, 1, "_0_"}, Case{4, 1, "_0_4_"},
                          Case{-7, 0, "_0_"}}) {
        Prefs::SetInt("SnakelastSelectedSkin", c.id);
        Prefs::SetInt("lastSelectedSkinTypeIndex", c.type);
        Prefs::SetString("unlockedPrimativeSkins", c.premium);
        // The scene is opened again for each row, after the writes, because the stored choice is
        // taken up when it opens.
        Open();
        EXPECT_EQ(skins->selectedSkin.id, skins::Default().id) << c.id << " " << c.type;
    }
    // The counterpart: the same id 3 that was refused above is accepted once the list holds it.
    Prefs::SetInt("SnakelastSelectedSkin", 3);
    Prefs::SetInt("lastSelectedSkinTypeIndex", 0);
    Prefs::SetString("unlockedPrimativeSkins", "_0_3_");
    Open();
    EXPECT_EQ(skins->selectedSkin.id, skins::Premium()[2].id);
    EXPECT_EQ(skins->Cell(3, 0)->State(), "selected");
}

TEST_F(ArenaSceneTest, BotsWearTheDefaultSkinOneTimeInFiveAndEachListTwoInFive) {
    Open();
    struct Case { int draw; int look; };
    // The draws sit on the edges of the ranges: 0 to 19 gives the default, 20 to 59 a premium skin
    // and 60 to 99 a veteran one, which is 20, 40 and 40 in a hundred.
    for (Case c : {Case{0, 0}, Case{19, 0}, Case{20, skins::Premium()[4].id}, Case{59, skins::Premium()[4].id},
                   Case{60, skins::Veteran()[4].id}, Case{99, skins::Veteran()[4].id}}) {
        arena_test::ScriptedRandom r;
        // The first scripted number picks the list and the second the place in it, so 4 means
        // entry [4] of either list. For the default skin it makes no difference.
        r.ints = {c.draw, 4};
        EXPECT_EQ(skins->GetRandomSkin(r).id, c.look) << c.draw;
    }
}

}  // namespace
}  // namespace arena_scene_test
