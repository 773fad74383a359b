// The one-slot hand-off and the small ad widgets.
#include "SdkFixture.h"

#include "framework/GameMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "sdk/AdsManager.h"
#include "sdk/LoadAdsFinished.h"

// Covers LoadAdsFinished, a component that holds one posted callback until its next pass, and
// LoadingAdUI, which resets its progress. A later post replaces a waiting one, and a null post
// changes nothing. The slot is reached through a static instance, which the ad facade's object
// provides and carries across scene loads.
TEST_F(SdkTest, TheHandOffRunsTheLastPostOnceInItsNextPass) {
    auto* slot = engine::GameObject::Create("Hand")->AddComponent<LoadAdsFinished>();
    EXPECT_EQ(LoadAdsFinished::instance(), slot);
    std::string ran;
    slot->InitAd([&] { ran += "a"; });
    slot->InitAd(nullptr);  // ignored
    slot->InitAd([&] { ran += "b"; });
    Frames(3);
    EXPECT_EQ(ran, "b");

    // A callback that posts again keeps that post for the following pass.
    int reposts = 0;
    // The lambda captures itself by reference so that it can post itself again; it must therefore
    // stay alive while the frames run.
    std::function<void()> again = [&] {
        ran += "r";
        if (++reposts < 2) slot->InitAd(again);
    };
    slot->InitAd(again);
    // The slot is emptied before the callback runs, so the post made inside it survives. This pass
    // adds one "r" and leaves the repost waiting; the next adds the second and posts nothing.
    Frames(1);
    EXPECT_EQ(ran, "br");
    EXPECT_TRUE(slot->isLoadAdSuccess());
    Frames(2);
    EXPECT_EQ(ran, "brr");
    EXPECT_FALSE(slot->isLoadAdSuccess());
}

TEST_F(SdkTest, TheAdFacadeCarriesTheHandOffAcrossSceneLoads) {
    // Nothing in the app carried the hand-off, so every post found no slot.
    auto* facade = Pellix::Ads::AdsManager::Instance();
    // No slot is created here: creating the facade is enough to have one.
    LoadAdsFinished* slot = LoadAdsFinished::instance();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->gameObject(), facade->gameObject());
    engine::World::Get().RegisterScene("Other", [] {});
    ASSERT_TRUE(engine::World::Get().LoadScene("Other"));
    Frames(1);
    ASSERT_EQ(LoadAdsFinished::instance(), slot);
    int ran = 0;
    slot->InitAd([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(SdkTest, LoadingPanelEmptiesItsProgressWhenHidden) {
    engine::GameObject* panel = engine::GameObject::Create("Loading");
    engine::GameObject* bar = engine::GameObject::Create("ImageProgress");
    bar->transform()->SetParent(panel->transform());
    auto* image = bar->AddComponent<engine::ui::Image>();
    // The bar must already be a child when this component is added, as the check below expects its
    // image to be found by then.
    auto* ui = panel->AddComponent<LoadingAdUI>();
    ASSERT_EQ(ui->imageProgress.get(), image);
    // Values other than zero, so the zeros below prove a reset.
    ui->time = 3;
    image->setFillAmount(0.7f);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(ui->time, 0);
    EXPECT_EQ(image->fillAmount(), 0);
}
