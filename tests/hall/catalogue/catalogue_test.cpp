// The game catalogue: entries, their lookups, the hooks they install in the framework, and the
// app's own list of games as the hall reads it.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "app/Games.h"
#include "core/scenes/SceneHooks.h"
#include "hall/catalogue/GameCatalogue.h"

using MiniGamesHall::GameCatalogue;
using MiniGamesHall::GameEntry;

namespace {
// Checks the game catalogue with the app's real entries and with fake ones that record their hook
// calls. The catalogue is one shared object that outlives each test, so SetUp registers the app's
// games again, which replaces entries by key, and TearDown takes the fakes out. Adding or removing
// an entry also changes what SceneHooks runs and lists, and the tests follow that link through
// RunSwitch, RunWindowPop and WindowTypes.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterGames(catalogue); }
    void TearDown() override {
        for (const char* key : {"fake", "fake2"}) catalogue.Remove(key);
    }
    GameCatalogue& catalogue = GameCatalogue::Get();
};

// The hooks keep the raw pointers, so the vector and the key must live for as long as a hook can
// run. Each call adds a label such as "fake:Tower" or "fake:in", which shows both who ran and in
// what order.
GameEntry Fake(const char* key, std::vector<std::string>* seen) {
    GameEntry e;
    e.key = key;
    e.items = {{std::string(key) + "-item", "FakeScene"}};
    e.onSceneSwitch = [seen, key](E_SceneType t) { seen->push_back(std::string(key) + ":" + ToString(t)); };
    e.onWindowPop = [seen, key](bool on) { seen->push_back(std::string(key) + (on ? ":in" : ":out")); };
    return e;
}
}  // namespace

TEST_F(CatalogueTest, TheAppsItemsOpenTheirScenes) {
    struct Case { const char* item; const char* scene; EGameId id; };
    const Case cases[] = {
        {"jump", "JumpNew", EGameId::Jump},     {"knife", "KnifeHome", EGameId::Knife},
        {"moru", "BallMoru", EGameId::Moru},    {"quib", "BallQuib", EGameId::Quib},
        {"2048", "Game2048", EGameId::Game2048}, {"star", "Star", EGameId::Star},
        {"tower", "Tower", EGameId::Tower},     {"snake", "Snake", EGameId::Snake},
        {"puzzleBall", "PuzzleBall_SelectLevel", EGameId::PuzzleBall},
        {"mine", "MineMenu", EGameId::None},    {"SnakeMain", "SnakeMain", EGameId::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const MiniGamesHall::HallItem* item = nullptr;
        // Returns the entry and hands back the matching item through the second argument, since
        // the scene belongs to the item and the id to the entry.
        const GameEntry* e = catalogue.FindItem(c.item, &item);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(item->scene, c.scene);
        EXPECT_EQ(e->id, c.id);
        // Every item with a card has its name in the three hall languages.
        const GameEntry* card = catalogue.CardOf(c.item);
        ASSERT_EQ(card, e);
        EXPECT_FALSE(card->card.names.zh.empty() || card->card.names.en.empty() || card->card.names.vi.empty());
        EXPECT_TRUE(card->card.icon);
    }
    // Lookup is exact and minds case: "quib" and "puzzleBall" exist, but these spellings find
    // nothing, and neither does an empty name.
    for (const char* other : {"Quib", "puzzleball", "perish", ""}) EXPECT_EQ(catalogue.FindItem(other), nullptr) << other;

    std::vector<std::string> grid, list;
    for (auto* e : catalogue.Grid()) grid.push_back(e->card.gridButton);
    for (auto* e : catalogue.List()) list.push_back(e->card.listRow);
    EXPECT_EQ(grid, (std::vector<std::string>{"ButtonJump", "ButtonKnife", "ButtonMoru", "ButtonQuib", "Button2048",
                                              "ButtonStar", "ButtonTower", "ButtonSnake", "ButtonPuzzleBall"}));
    EXPECT_EQ(list, (std::vector<std::string>{"SnakeMain", "Mine"}));
    // This list follows the ids and not the grid's own order: Moru comes last here but third in
    // the grid.
    EXPECT_EQ(catalogue.GridById().front()->id, EGameId::Jump);
    EXPECT_EQ(catalogue.GridById().back()->id, EGameId::Moru);
    EXPECT_EQ(GameCatalogue::CardItem(*catalogue.AtSpot(MiniGamesHall::spot::kSingleVintrel)), "knife");
    EXPECT_EQ(GameCatalogue::CardItem(*catalogue.AtSpot(MiniGamesHall::spot::kPickGame2048)), "2048");
}

TEST_F(CatalogueTest, AddingAKeyAgainReplacesTheEntryInPlaceWithItsHooks) {
    std::vector<std::string> seen;
    catalogue.Add(Fake("fake", &seen));
    catalogue.Add(Fake("fake2", &seen));
    // Taken with both fakes in, so "fake" sits at count - 2 and "fake2" at count - 1.
    size_t count = catalogue.Entries().size();
    SceneHooks::RunSwitch(E_SceneType::Tower);
    SceneHooks::RunWindowPop(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"fake:Tower", "fake2:Tower", "fake:in", "fake2:in"}));

    // The replacement keeps the place; the old hooks go with the old entry.
    seen.clear();
    GameEntry again = Fake("fake", &seen);
    again.onWindowPop = nullptr;
    catalogue.Add(std::move(again));
    EXPECT_EQ(catalogue.Entries().size(), count);
    EXPECT_EQ(catalogue.Entries()[count - 2]->key, "fake");
    SceneHooks::RunSwitch(E_SceneType::Hall);
    SceneHooks::RunWindowPop(false);
    // The entry keeps its place but its hooks do not: the new switch hook is installed at the end
    // and runs after the one of "fake2". The replacement has no window hook, so only "fake2:out"
    // follows.
    EXPECT_EQ(seen, (std::vector<std::string>{"fake2:Hall", "fake:Hall", "fake2:out"}));

    seen.clear();
    catalogue.Remove("fake");
    catalogue.Remove("fake2");
    SceneHooks::RunSwitch(E_SceneType::Hall);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(catalogue.Find("fake"), nullptr);
}

TEST_F(CatalogueTest, ResetRunsEveryGamesReset) {
    int resets = 0;
    GameEntry e;
    e.key = "fake";
    // The hook refers to a local counter, so the entry must be gone before another reset runs;
    // TearDown removes it by its key.
    e.resetForTests = [&] { ++resets; };
    catalogue.Add(std::move(e));
    GameCatalogue::ResetRunForTests();
    EXPECT_EQ(resets, 1);
}

TEST_F(CatalogueTest, TheEntriesSayWhatTheHallAndTheFrameworkOnceListedThemselves) {
    // The games open at start, the sign-in's prize games by their day, and the scene members.
    std::vector<EGameId> open;
    // The loop follows the order of the ids, so the expected list does too: Tower stands before
    // Quib here, although the grid shows Quib first.
    for (EGameId id : AllGameIds())
        if (const GameEntry* e = catalogue.FindId(id); e && e->unlockedAtStart) open.push_back(id);
    EXPECT_EQ(open, (std::vector<EGameId>{EGameId::Jump, EGameId::Tower, EGameId::Quib}));
    struct Prize { int day; EGameId id; LanguageKey title; };
    for (Prize p : {Prize{3, EGameId::PuzzleBall, LanguageKey::Tessaly}, Prize{5, EGameId::Snake, LanguageKey::Snake},
                    Prize{0, EGameId::Moru, LanguageKey::Brumwick}}) {
        const GameEntry* e = catalogue.SignPrizeOn(p.day);
        ASSERT_NE(e, nullptr) << p.day;
        EXPECT_EQ(e->id, p.id);
        EXPECT_EQ(e->signPrize.title, p.title);
    }
    // Day 0 is a real prize day, as Moru shows, so only days without a prize, and the negative
    // one, find nothing.
    for (int day : {1, 2, 4, 6, -1}) EXPECT_EQ(catalogue.SignPrizeOn(day), nullptr) << day;
    // The mine and SnakeMain entries carry the id None, yet a search for None must not return
    // either of them.
    EXPECT_EQ(catalogue.FindId(EGameId::None), nullptr);

    const MiniGamesHall::HallItem* item = nullptr;
    catalogue.FindItem("knife", &item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, E_SceneType::KnifeHome);
    // The pointer still holds the knife item, so this also shows that a lookup overwrites it; a
    // stale item would have the type KnifeHome.
    catalogue.FindItem("SnakeMain", &item);
    EXPECT_EQ(item->type, std::nullopt) << "a scene outside the switch's list opens by name";

    // The star's windows, in the order they are built and disposed.
    EXPECT_EQ(SceneHooks::WindowTypes(),
              (std::vector<E_UIType>{E_UIType::Star_Main, E_UIType::Star_Game, E_UIType::Star_Setting,
                                     E_UIType::Star_Reward, E_UIType::Star_Fail, E_UIType::Star_JiaYou}));
    // Only the star brings windows, so the list is empty once it has gone. The next SetUp
    // registers it again.
    catalogue.Remove("star");
    EXPECT_TRUE(SceneHooks::WindowTypes().empty());
}
