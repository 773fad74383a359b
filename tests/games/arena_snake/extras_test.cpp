// The arena's sound switch, its design events around the panels, and the house advert.
#include "ArenaSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "games/arena_snake/AdvertisementManager.h"
#include "games/arena_snake/SoundManager.h"

namespace arena_scene_test {
namespace {

TEST_F(ArenaSceneTest, TheSoundSwitchSilencesMusicButtonsAndMealsUntilTurnedOnAgain) {
    Open();
    SoundManager* s = SoundManager::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->soundImage(), 0);
    EXPECT_TRUE(s->isCanPlayButSound && s->isCanPlayEatSound);
    s->OnSound();
    EXPECT_EQ(s->soundImage(), 1);
    EXPECT_FALSE(s->isCanPlayButSound || s->isCanPlayEatSound);
    EXPECT_FALSE(s->bgSound->isPlaying());
    EXPECT_TRUE(s->soungBut->isOn()) << "the switch shows the muted picture";
    s->OnSound();
    EXPECT_EQ(s->soundImage(), 0);
    EXPECT_TRUE(s->isCanPlayEatSound);
    // A meal's request is taken once.
    Player::isCanPlayEatSou = true;
    Frames(1);
    EXPECT_FALSE(Player::isCanPlayEatSou);
    // A new arena scene starts with sound on.
    s->OnSound();
    Open();
    EXPECT_EQ(SoundManager::instance()->soundImage(), 0);
}

TEST_F(ArenaSceneTest, TheShopsFirstOpeningEverIsCountedOnce) {
    Open();
    EXPECT_EQ(Events("SessionCount"), 1);
    EXPECT_EQ(Prefs::GetInt("gameOpenCount"), 1);
    auto* analytics = engine::GameObject::Find("Managers")->GetComponent<AnalyticLogManager>();
    analytics->ShowSkinsPanel();
    analytics->ShowSkinsPanel();
    EXPECT_EQ(Events("PanelShowCount:ShowSkinPanelFromIcon"), 2);
    EXPECT_EQ(Events("PanelShowCount:FirstShowSkinPanelCount"), 1);
    Open();
    engine::GameObject::Find("Managers")->GetComponent<AnalyticLogManager>()->ShowSkinsPanel();
    EXPECT_EQ(Events("PanelShowCount:FirstShowSkinPanelCount"), 1);
    EXPECT_EQ(Prefs::GetInt("gameOpenCount"), 2);
}

TEST_F(ArenaSceneTest, TheHouseAdvertFitsItsBoxAndATapClosesIt) {
    struct Case { double w, h; float bw, bh; engine::Vec2 size; };
    for (Case c : {Case{1000, 500, 900, 520, {900, 450}}, Case{400, 800, 900, 520, {260, 520}},
                   Case{900, 520, 900, 520, {900, 520}}, Case{0, 10, 900, 520, {0, 0}}}) {
        const engine::Vec2 got = AdvertisementManager::FitInto(c.w, c.h, c.bw, c.bh);
        EXPECT_NEAR(got.x, c.size.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.size.y, 1e-3) << c.w << "x" << c.h;
    }
    Open();
    AdvertisementManager* ad = AdvertisementManager::instance();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(Shown(ad->parent)) << "nothing feeds it an advert";
    ad->ShowAd();
    EXPECT_FALSE(ad->isShown);
    auto picture = std::make_shared<AdPicture>();
    picture->width = 1000;
    picture->height = 500;
    ad->ShowAd(picture, "https://www.example.com/more");
    EXPECT_TRUE(ad->inView);
    EXPECT_TRUE(Shown(ad->parent));
    EXPECT_EQ(ad->image->rectTransform()->sizeDelta(), engine::Vec2(900, 450));
    ad->OnAdTapped();
    EXPECT_FALSE(ad->inView);
    EXPECT_FALSE(Shown(ad->parent));
    EXPECT_EQ(host->links(), std::vector<std::string>{"https://www.example.com/more"});
    // Only web pages open: an advert's address of another kind goes nowhere.
    ad->ShowAd(picture, "file:///etc/passwd");
    ad->OnAdTapped();
    ad->ShowAd(picture, "javascript:alert(1)");
    ad->OnAdTapped();
    EXPECT_EQ(host->links().size(), 1u);
}

}  // namespace
}  // namespace arena_scene_test
