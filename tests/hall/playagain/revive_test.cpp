// The hall's revive buttons, driven by a small fake game registered in the catalogue.
#include <gtest/gtest.h>

#include <climits>

#include "EngineFixture.h"
#include "core/data/ReliveData.h"
#include "core/language/LanguageDefine.h"
#include "core/messages/EventDispatcher.h"
#include "engine/data/Prefs.h"
#include "engine/host/ScriptedHost.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinSystem.h"
#include "hall/playagain/ReviveButtons.h"
#include "sdk/AdsManager.h"

using GameCore::EMessageType;
using namespace MiniGamesHall;

namespace {

// Plays the part of the game and of the player. Two listeners record what the buttons raise: an
// offer's text goes to offers and its OK callback to offerOk, and a notice's text goes to notices.
// A test accepts an offer by calling offerOk and refuses it by dropping it.
class ReviveTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::DeleteAll();
        // The price doubles over a run, while the tests expect a first price of 20, so the run is
        // reset here and again in TearDown.
        GameCatalogue::ResetRunForTests();
        auto h = std::make_unique<engine::ScriptedHost>();
        // Install takes ownership of the host. The raw pointer is kept to count its calls and is
        // valid until TearDown installs nullptr.
        host = h.get();
        engine::host::Install(std::move(h));
        Pellix::Ads::AdsManager::Instance();
        Frames(1);  // the ad facade builds its channel when it starts
        auto* canvas = engine::ui::CreateCanvas("Canvas");
        tip = engine::GameObject::Create("TipUI", canvas->transform());
        tip->SetActive(false);
        panel = engine::GameObject::Create("Panel", canvas->transform());
        Register({});
        EventDispatcher::AddListener<std::string, std::string, DelPositive, DelNegative>(
            EMessageType::ShowTip, this, [this](std::string, std::string text, DelPositive ok, DelNegative) {
                offers.push_back(text);
                offerOk = ok;
            });
        EventDispatcher::AddListener<std::string, std::string, DelPositive>(
            EMessageType::ShowDialog, this, [this](std::string, std::string text, DelPositive) { notices.push_back(text); });
    }
    void TearDown() override {
        // The entry's callbacks capture this fixture, so it has to leave the catalogue before the
        // fixture is destroyed.
        GameCatalogue::Get().Remove("fake");
        GameCatalogue::ResetRunForTests();
        engine::host::Install(nullptr);
        EngineTest::TearDown();
    }
    // The fake game: counts its revives; `change` adjusts its entry.
    void Register(std::function<void(ReviveEntry&)> change) {
        // Every call starts from a fresh entry, so options set by an earlier call do not carry
        // over. Adding it under the same key puts it in place of the previous one.
        GameEntry e;
        e.key = "fake";
        e.revive.revive = [this] { ++revives; };
        e.revive.tipUI = [this] { return tip.get(); };
        // Register({}) passes an empty function, which must not be called.
        if (change) change(e.revive);
        GameCatalogue::Get().Add(std::move(e));
    }
    template <class B>
    B* MakeButton(const char* name) {
        world().BeginBuild();  // as a scene builds it: references set before Awake
        auto* b = engine::ui::CreateButton(name, panel->transform(), "", {200, 80});
        auto* text = engine::ui::CreateText("Text", b->transform(), "", 24);
        auto* c = b->gameObject()->template AddComponent<B>();
        c->game = "fake";
        c->textContent = text;
        // The panel given here is the one a revive hides when the entry sets hidePanel.
        c->uiPlayAgainPanel = panel;
        world().EndBuild();
        return c;
    }
    // Click the coin button and say OK to the offer.
    void PayRevive(ReliveButton* b) {
        b->buttonRelive->onClick.Invoke();
        ASSERT_TRUE(offerOk);
        // The callback is moved out and the member cleared before the call. A later click that
        // raises no offer then fails the assertion above instead of paying through an old
        // callback.
        DelPositive ok = offerOk;
        offerOk = nullptr;
        ok();
    }
    // Writes the balance in memory only; the stored "Coin" value is left as it was.
    static void SetCoins(int coins) { CoinEntity::Instance().coin = coins; }
    static int Coins() { return CoinEntity::Instance().coin; }

    engine::ScriptedHost* host = nullptr;
    engine::Handle<engine::GameObject> tip, panel;
    std::vector<std::string> offers, notices;
    DelPositive offerOk;
    int revives = 0;
};

}  // namespace

// The balance goes 135 - 20 = 115, then 115 - 40 = 75, while the price goes 20, 40, 80. The video
// revive in between changes neither.
TEST_F(ReviveTest, CoinRevivesDoubleThePriceAcrossGamesAndAskWithPriceAndBalance) {
    SetCoins(135);
    auto* coin = MakeButton<ReliveButton>("ButtonRelive");
    Frames(1);
    EXPECT_EQ(coin->textContent->text(), LanguageDefine::Format(LanguageDefine::Get(LanguageKey::Revive), {"20"}));

    coin->buttonRelive->onClick.Invoke();
    EXPECT_TRUE(tip->activeSelf());  // the game's message box carries the offer
    ASSERT_EQ(offers.size(), 1u);
    // The offer puts the balance in brackets after the price, where the button's own label has the
    // price alone.
    EXPECT_EQ(offers[0], LanguageDefine::Format(LanguageDefine::Get(LanguageKey::Revive), {"20(135)"}));
    offerOk();
    EXPECT_EQ(Coins(), 115);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(ReviveCoinPrice(), 40);
    // The payment reaches the stored balance too, not just the one in memory.
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 115);

    // A video revive neither pays nor changes the price; the next coin revive costs 40, then 80.
    auto* video = MakeButton<FreeReviveButton>("ButtonFreeRevive");
    Frames(1);
    // Calls the revive directly, so no video is requested here; the way through the host is tested
    // further down.
    video->Relive();
    EXPECT_EQ(revives, 2);
    EXPECT_EQ(ReviveCoinPrice(), 40);
    PayRevive(coin);
    EXPECT_EQ(Coins(), 75);
    EXPECT_EQ(ReviveCoinPrice(), 80);
    // Cancelling the offer changes nothing; a balance equal to the price is enough and leaves 0.
    coin->buttonRelive->onClick.Invoke();
    // Dropping the callback uncalled is the cancel.
    offerOk = nullptr;
    SetCoins(80);
    PayRevive(coin);
    EXPECT_EQ(Coins(), 0);
    // Four revives: coins at 20, the video, coins at 40 and coins at 80. The cancelled offer is
    // not among them, and three paid doublings take the price from 20 to 160.
    EXPECT_EQ(revives, 4);
    EXPECT_EQ(ReviveCoinPrice(), 160);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ReviveTest, ShortBalanceGetsTheNoticeAndAGameThatCannotReviveKeepsTheMultiplier) {
    // One coin short of the first price of 20. The offer still appears, as PayRevive asserts, and
    // the balance is judged only after OK.
    SetCoins(19);
    auto* coin = MakeButton<ReliveButton>("ButtonRelive");
    Frames(1);
    PayRevive(coin);
    EXPECT_EQ(notices, std::vector<std::string>{LanguageDefine::Get(LanguageKey::LackCoin)});
    EXPECT_EQ(Coins(), 19);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(ReviveCoinPrice(), 20);
    EXPECT_TRUE(tip->activeSelf());  // the notice shows in the game's box

    // A game without its scene switch: the price is paid, nothing revives, the multiplier stays.
    Register([](ReviveEntry& r) { r.canRevive = [] { return false; }; });
    // The coin button was built before this entry was added and still obeys it, so the entry must
    // be looked up when the button is used.
    SetCoins(50);
    PayRevive(coin);
    // 50 - 20 = 30.
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(ReviveCoinPrice(), 20);
}

TEST_F(ReviveTest, TheGamesOptionsSetClickabilityInterstitialAndPanel) {
    struct Case {
        CoinClickable clickable;
        int coins;
        bool coinClickable;  // after the scene made it unclickable
    };
    // Untouched keeps the state the scene gave even with 100 coins, and Always overrides it even
    // with none. WhenAffordable turns at the price of 20: 19 coins are too few, 20 are enough.
    for (Case c : {Case{CoinClickable::Untouched, 100, false}, Case{CoinClickable::Always, 0, true},
                   Case{CoinClickable::WhenAffordable, 19, false}, Case{CoinClickable::WhenAffordable, 20, true}}) {
        SCOPED_TRACE(c.coins);
        Register([&](ReviveEntry& r) { r.coinClickable = c.clickable; });
        SetCoins(c.coins);
        panel->SetActive(false);
        auto* coin = MakeButton<ReliveButton>("ButtonRelive");
        // Sets the opposite of what two of the cases expect, so a true result can only come from
        // the option being applied as the panel shows.
        coin->GetComponent<engine::ui::Button>()->setInteractable(false);
        panel->SetActive(true);  // the lost-game panel shows
        EXPECT_EQ(coin->buttonRelive->interactable(), c.coinClickable);
        // Removes the button at once, so the next case has only its own under the panel.
        world().DestroyImmediate(coin->gameObject());
    }

    // The two options are set against each other: the first round asks for an interstitial and
    // leaves the video button open, the second asks for none and locks it.
    for (bool interstitial : {true, false}) {
        Register([&](ReviveEntry& r) {
            r.interstitialOnShow = interstitial;
            r.videoLockedOnShow = !interstitial;
            r.hidePanel = true;
        });
        // The host's count runs on through the whole test, so only the difference from here tells
        // what this showing asked for.
        int before = host->CountOf("showInterstitialAd");
        panel->SetActive(false);
        auto* video = MakeButton<FreeReviveButton>("ButtonFreeRevive");
        panel->SetActive(true);
        Frames(1);
        EXPECT_EQ(host->CountOf("showInterstitialAd") > before, interstitial);
        EXPECT_EQ(video->buttonFreeRevive->interactable(), interstitial);
        // The click asks for a rewarded video; the host's "watched" runs the revive, which hides the panel.
        int asked = host->CountOf("showRewardVideoAd");
        int revived = revives;
        // The second round has locked the button, so it is opened by hand to test the click in
        // both rounds.
        video->buttonFreeRevive->setInteractable(true);
        video->buttonFreeRevive->onClick.Invoke();
        EXPECT_EQ(host->CountOf("showRewardVideoAd"), asked + 1);
        // Asking for the video must not revive yet; that waits for the host's answer.
        EXPECT_EQ(revives, revived);
        Pellix::Ads::AdsManager::Instance()->callByAndroid("1");
        EXPECT_EQ(revives, revived + 1);
        EXPECT_FALSE(panel->activeSelf());
        // The revive has just hidden the panel, so it is shown again before the button goes.
        panel->SetActive(true);
        world().DestroyImmediate(video->gameObject());
    }
}

TEST_F(ReviveTest, TheSpinnerGivesUpAfterTheLimitWithNoVideo) {
    ReliveData::lanuageValue = 1;
    auto* video = MakeButton<FreeReviveButton>("ButtonFreeRevive");
    auto* spinner = engine::GameObject::Create("ImageLoading", video->transform());
    // The spinner is handed over before the first frame runs, so the button has it from the start
    // of its waiting time.
    video->imageLoading = spinner;
    Frames(1);
    ASSERT_TRUE(video->buttonFreeRevive->interactable());
    Frames(60);
    // At 3 degrees a frame, 60 frames turn it back by 180. The tolerance of 8 degrees allows for a
    // difference of two frames.
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 360 - 180, 8);  // half a turn a second
    int frames = FramesUntil([&] { return !spinner->activeSelf(); }, 700);
    // About 60 frames have already gone by, so 540 more put the limit near 600 frames, or ten
    // seconds. The 700 passed above is only the cap on the wait.
    EXPECT_NEAR(frames, 9 * 60, 2);
    EXPECT_EQ(video->textContent->text(), "No Video");
    EXPECT_FALSE(video->buttonFreeRevive->interactable());
    // The waiting time is back at zero once the spinner has given up.
    EXPECT_EQ(video->time, 0);
}

TEST_F(ReviveTest, ThePriceStopsAtTheLargestValueInsteadOfWrapping) {
    // Forty plain doublings would need 2^40, far beyond 32 bits, so the multiplier itself must
    // stop at the maximum.
    for (int i = 0; i < 40; ++i) ReliveData::DoubleReliveTime();
    EXPECT_EQ(ReliveData::reliveTime, INT32_MAX);
    EXPECT_EQ(ReviveCoinPrice(), INT32_MAX);
    ReliveData::reliveTime = 1 << 26;
    // 20 x 2^26 is 1,342,177,280, which still fits below 2,147,483,647, so this price must come
    // out exact.
    EXPECT_EQ(ReviveCoinPrice(), 20 << 26);
    ReliveData::DoubleReliveTime();
    EXPECT_EQ(ReviveCoinPrice(), INT32_MAX);  // 20 x 2^27 leaves 32 bits
}
