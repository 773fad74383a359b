// The arena's sound switch, its design events around the panels, the house advert and the
// language-file tools.
#include <nlohmann/json.hpp>

#include "ArenaSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "games/arena_snake/AdvertisementManager.h"
#include "games/arena_snake/LanguageFiles.h"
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

TEST_F(ArenaSceneTest, TheLanguageToolsCopyTheDocumentFromTheDataFolderOrLeaveAnEmptyOne) {
    namespace lf = languagefiles;
    // The byte-order mark alone is skipped; a document without one keeps its first bytes.
    struct Case { std::string text; nlohmann::json doc; };
    for (const Case& c : {Case{"\xEF\xBB\xBF{\"a\":1}", {{"a", 1}}}, Case{"{\"a\":1}", {{"a", 1}}},
                          Case{"[1,2]", {1, 2}}, Case{"", nlohmann::json::object()},
                          Case{"\xEF\xBB", nlohmann::json::object()}, Case{"{\"a\":", nlohmann::json::object()}})
        EXPECT_EQ(lf::ReadDocument(c.text), c.doc) << c.text;

    Open();
    // No document in the data folder: an empty one is left there, the packed copy (none here) read.
    gui->AndroidLoadJSON();
    EXPECT_EQ(engine::files::ReadFile(dir.path / lf::kDocument), std::optional<std::string>(""));
    EXPECT_EQ(engine::files::ReadFile(dir.path / lf::kWrittenOut), std::optional<std::string>("{}"));
    // The player's document is read, written out again, and left as it was.
    const std::string mine = "\xEF\xBB\xBF{\"lan_2\":[\"开始\",\"start\"]}";
    ASSERT_TRUE(engine::files::WriteAtomic(dir.path / lf::kDocument, mine));
    gui->AndroidLoadJSON();
    EXPECT_EQ(*gui->json, nlohmann::json({{"lan_2", {"开始", "start"}}}));
    EXPECT_EQ(nlohmann::json::parse(*engine::files::ReadFile(dir.path / lf::kWrittenOut)), *gui->json);
    EXPECT_EQ(engine::files::ReadFile(dir.path / lf::kDocument), std::optional<std::string>(mine));
    gui->ReadJson();  // only says where the packed assets are
}

}  // namespace
}  // namespace arena_scene_test
