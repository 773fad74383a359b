// The knife home and its shop: the first start, paying with apples or coins, the random draw,
// choosing a knife, and the apple gift.
#include <gtest/gtest.h>

#include "KnifeFixture.h"
#include "core/language/LanguageDefine.h"
#include "core/windows/TipUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/knife/GeneralFunction.h"
#include "games/knife/KnifeShop.h"
#include "games/knife/MainMenu.h"
#include "hall/economy/CoinSystem.h"

namespace {

using namespace knife_test;
using engine::Prefs;

class KnifeHome : public KnifeTest {
protected:
    void Open() {
        ASSERT_TRUE(world().LoadScene("KnifeHome"));
        Frames(2);
        shop = world().FindObjectOfType<KnifeShop>(true);
        menu = MainMenu::intance();
        ASSERT_TRUE(shop && menu);
    }
    TipUI* Box() const { return GeneralFunction::intance()->tipUI->GetComponent<TipUI>(); }
    std::string Text() const { return Box()->textContent()->text(); }
    ShopItem* Cell(int i) const { return shop->shopItems[static_cast<size_t>(i)].get(); }
    int Unlocked() const {
        int n = 0;
        for (auto& c : shop->shopItems) n += c->KnifeUnlock();
        return n;
    }
    KnifeShop* shop = nullptr;
    MainMenu* menu = nullptr;
};

TEST_F(KnifeHome, AFreshStartHasTheFirstKnifeChosenAndTheGiftReady) {
    Open();
    EXPECT_EQ(shop->shopItems.size(), 8u);
    EXPECT_EQ(shop->unlockKnifeCounterLbl->text(), "1/8");
    EXPECT_TRUE(Cell(0)->selected());
    EXPECT_EQ(GameManager::selectedKnifePrefab, "Knife/Knife_0");
    EXPECT_TRUE(menu->giftButton->interactable());
    EXPECT_EQ(menu->giftLable->text(), engine::l10n::Translate("Kettrin/领取奖励"));
    // The shop opens on 7004.
    EXPECT_FALSE(shop->shopUIParent->activeSelf());
    menu->OpenShopUI();
    EXPECT_TRUE(shop->shopUIParent->activeSelf());
}

TEST_F(KnifeHome, PaymentTableApplesFirstThenCoins) {
    struct Case {
        int apples, coins;
        bool dialogOnly;  // the notice that both are short
        int applesAfter, coinsAfter;
    };
    const Case cases[] = {{249, 249, true, 249, 249}, {249, 250, false, 249, 0}, {250, 0, false, 0, 0}, {600, 40, false, 350, 40}};
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Open();
        GameManager::setApple(c.apples);
        CoinEntity::Instance().coin = c.coins;
        Cell(3)->OnClick();
        ASSERT_TRUE(Cell(3)->selected());
        shop->UnlockKnife();
        if (c.dialogOnly) {
            EXPECT_EQ(Text(), LanguageDefine::Get(LanguageKey::LackAppleOrCoin));
            // The random button says the same.
            shop->UnlockRandomKnife();
            EXPECT_EQ(Text(), LanguageDefine::Get(LanguageKey::LackAppleOrCoin));
            EXPECT_FALSE(shop->unlockingRandom);
        } else if (c.apples < 250) {
            EXPECT_NE(Text().find("250(" + std::to_string(c.coins) + ")"), std::string::npos) << Text();
            Box()->buttonPositive()->onClick.Invoke();
        }
        EXPECT_EQ(GameManager::Apple(), c.applesAfter) << c.apples << "/" << c.coins;
        EXPECT_EQ(CoinEntity::Instance().coin, c.coinsAfter) << c.apples << "/" << c.coins;
        EXPECT_EQ(Cell(3)->KnifeUnlock(), !c.dialogOnly);
        if (!c.dialogOnly) {
            EXPECT_EQ(Prefs::GetInt("KnifeUnlock_3"), 1);
            EXPECT_EQ(GameManager::SelectedKnifeIndex(), 3);
            EXPECT_EQ(GameManager::selectedKnifePrefab, "Knife/Knife_3");
            EXPECT_EQ(shop->unlockKnifeCounterLbl->text(), "2/8");
        }
        if (c.coins == 250) { EXPECT_EQ(Prefs::GetInt("Coin"), 0); }
        // Unlock-now on an unlocked knife only says so.
        Cell(0)->OnClick();
        shop->UnlockKnife();
        EXPECT_NE(Text().find(LanguageDefine::Get(LanguageKey::Knife)), std::string::npos);
    }
}

TEST_F(KnifeHome, TheRandomDrawFlashesTwicePerLockedKnifeAndUnlocksTheLastDrawn) {
    for (int i = 1; i <= 4; ++i) Prefs::SetInt(ShopItem::UnlockKey(i), 1);
    Open();
    ASSERT_EQ(Unlocked(), 5);
    GameManager::setApple(600);
    shop->UnlockRandomKnife();
    EXPECT_TRUE(shop->unlockingRandom);
    // A second tap while it runs pays nothing more and starts nothing.
    CoinEntity::Instance().coin = 1000;
    GameManager::setApple(100);
    shop->UnlockRandomKnife();
    shop->UnlockKnife();
    EXPECT_EQ(CoinEntity::Instance().coin, 1000);
    GameManager::setApple(600);
    // Three locked knives: six draws 0.2 s apart.
    const int frames = FramesUntil([this] { return !shop->unlockingRandom; }, 200);
    EXPECT_NEAR(frames, 72, 2);
    EXPECT_EQ(Unlocked(), 6);
    EXPECT_EQ(GameManager::Apple(), 350);
    ShopItem* chosen = Cell(GameManager::SelectedKnifeIndex());
    EXPECT_TRUE(chosen->KnifeUnlock());
    EXPECT_TRUE(chosen->selected());
    EXPECT_GE(chosen->index, 5);
}

TEST_F(KnifeHome, ADrawPaidWithCoinsTakesNoApplesAndTheLastKnifeClosesBothButtons) {
    for (int i = 1; i <= 6; ++i) Prefs::SetInt(ShopItem::UnlockKey(i), 1);
    Open();
    GameManager::setApple(10);
    CoinEntity::Instance().coin = 300;
    shop->UnlockRandomKnife();
    Box()->buttonPositive()->onClick.Invoke();
    EXPECT_EQ(CoinEntity::Instance().coin, 300) << "paid with the knife it buys, as the draw ends";
    ASSERT_TRUE(shop->unlockingRandom);
    GameManager::setApple(400);  // apples arriving during the draw stay
    ASSERT_GE(FramesUntil([this] { return !shop->unlockingRandom; }, 200), 0);
    EXPECT_EQ(CoinEntity::Instance().coin, 50);
    EXPECT_EQ(Prefs::GetInt("Coin"), 50);
    EXPECT_EQ(GameManager::Apple(), 400);
    EXPECT_EQ(Unlocked(), 8);
    EXPECT_FALSE(shop->unlockNowBtn->interactable());
    EXPECT_FALSE(shop->unlockRandomBtn->interactable());
    // Nothing is locked any more: a draw does nothing.
    shop->UnlockRandomKnife();
    EXPECT_FALSE(shop->unlockingRandom);
    EXPECT_EQ(GameManager::Apple(), 400);
}

// The coins were taken at the confirmation and the knife given when the draw ended, seconds
// later: leaving the shop (or a stop of the app) in between lost the coins.
TEST_F(KnifeHome, LeavingDuringADrawPaidWithCoinsCostsNothing) {
    Open();
    GameManager::setApple(10);
    CoinEntity::Instance().coin = 300;
    Prefs::SetInt("Coin", 300);
    shop->UnlockRandomKnife();
    Box()->buttonPositive()->onClick.Invoke();
    ASSERT_TRUE(shop->unlockingRandom);
    Frames(20);
    engine::Destroy(shop->gameObject());
    Frames(120);
    EXPECT_EQ(CoinEntity::Instance().coin, 300);
    EXPECT_EQ(Prefs::GetInt("Coin"), 300);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(Prefs::GetInt(ShopItem::UnlockKey(i), 0), 0) << i;
}

TEST_F(KnifeHome, TappingTheChosenKnifeClosesTheShopALockedOneIsOnlyPreviewed) {
    Open();
    shop->showShop();
    Cell(5)->OnClick();
    EXPECT_TRUE(Cell(5)->selected());
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
    EXPECT_TRUE(shop->selectedKnifeImageLock->gameObject()->activeSelf());
    EXPECT_FALSE(shop->selectedKnifeImageUnlock->gameObject()->activeSelf());
    EXPECT_TRUE(shop->shopUIParent->activeSelf());
    Cell(0)->OnClick();
    EXPECT_TRUE(shop->shopUIParent->activeSelf());
    Cell(0)->OnClick();
    EXPECT_FALSE(shop->shopUIParent->activeSelf());
}

TEST_F(KnifeHome, AStoredKnifeIndexOutsideTheShopChoosesTheFirst) {
    Prefs::SetInt("Knife_SelectedKnifeIdex", 42);
    Open();
    EXPECT_TRUE(Cell(0)->selected());
    EXPECT_EQ(GameManager::selectedKnifePrefab, "Knife/Knife_0");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "stored knife 42"));
}

// The stored choice used to be checked for its index only, so a locked knife was played for free.
TEST_F(KnifeHome, AStoredKnifeThatIsLockedReadsAsTheFirst) {
    Prefs::SetInt("Knife_SelectedKnifeIdex", 3);
    Open();
    EXPECT_TRUE(Cell(0)->selected());
    EXPECT_EQ(GameManager::selectedKnifePrefab, "Knife/Knife_0");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "stored knife 3 is locked"));
    // Once it is unlocked, the same choice holds.
    Prefs::SetInt(ShopItem::UnlockKey(3), 1);
    Prefs::SetInt("Knife_SelectedKnifeIdex", 3);
    shop->UpdateUI();
    EXPECT_EQ(GameManager::selectedKnifePrefab, "Knife/Knife_3");
}

// A gift of apples at the top of the range keeps the count there.
TEST_F(KnifeHome, AGiftOnTopOfTheMostApplesKeepsTheMost) {
    Prefs::SetInt("Knife_PlayerAppleCnt", INT32_MAX - 10);
    Open();
    menu->giftButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(GameManager::Apple(), INT32_MAX);
    EXPECT_EQ(GeneralFunction::intance()->appleLbl->text(), std::to_string(INT32_MAX));
}

TEST_F(KnifeHome, TheGiftGivesFortyToSixtyNineApplesThenCountsDownEightHours) {
    int64_t now = 132539328000000000;
    engine::datetime::SetClockForTests([&now] { return now; });
    Open();
    menu->giftButton->onClick.Invoke();
    Frames(1);  // the claim runs on the next frame
    const int apples = GameManager::Apple();
    EXPECT_GE(apples, 40);
    EXPECT_LE(apples, 69);
    EXPECT_EQ(GeneralFunction::intance()->appleLbl->text(), std::to_string(apples));
    EXPECT_FALSE(menu->giftButton->interactable());
    EXPECT_TRUE(menu->giftBlackScreen->activeSelf());
    now += engine::datetime::kTicksPerSecond / 2;
    Frames(60);
    EXPECT_EQ(menu->giftLable->text(), "07:59:59");
    Frames(61);
    EXPECT_FALSE(menu->giftBlackScreen->activeSelf());  // dark for 2 s after the claim
    // Tapping again claims nothing.
    menu->OnLoadAdFinished();
    Frames(1);
    EXPECT_EQ(GameManager::Apple(), apples);
    now += 8 * engine::datetime::kTicksPerHour;
    Frames(60);
    EXPECT_TRUE(menu->giftButton->interactable());
}

}  // namespace
