#pragma once
// The hall's catalogue of games: one entry per game, added by the game's own Register
// (games/<name>/Register.cpp, called once from app/Games.cpp). The hall and the framework know a
// game only through its entry: its hall items and the scenes they open, its card, its
// before-launch step, its hooks on scene switches, its scenes and object templates, and a reset
// for tests. A game whose scenes are not built yet still lists its card; a tap on it shows the
// "Unopen" tip.
//
//     void MiniGames::Tower::Register(MiniGamesHall::GameCatalogue& catalogue) {
//         MiniGamesHall::GameEntry e;
//         e.key = "tower";
//         e.id = EGameId::Tower;
//         e.items = {{"tower", "Tower"}};
//         e.card.names = {"层层叠塔", "Layer Tower", "Tháp Từng Tầng"};
//         e.card.accent = engine::Color::Rgb(0x2FB874);
//         e.card.icon = DrawIcon;                  // void DrawIcon(const MiniGamesHall::Pen&)
//         e.card.gridButton = "ButtonTower";
//         e.unlockedAtStart = true;               // open before any "GameId" is stored
//         e.signPrize = {3, LanguageKey::Tessaly}; // opened by the first week's sign-in of day 3
//         e.registerScenes = [](engine::Registry& r) { r.Scene("Tower", BuildTowerScene); };
//         e.resetForTests = [] { GameManager::ResetStatics(); };
//         catalogue.Add(std::move(e));
//     }
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneType.h"
#include "core/windows/UIMgr.h"
#include "engine/math/Math.h"
#include "hall/economy/EGameId.h"
#include "hall/playagain/ReviveEntry.h"
#include "hall/screen/Pen.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace MiniGamesHall {

// An item name of the hall's lists and the scene it opens. A scene named after an E_SceneType
// member opens through the scene switch behind the fader; any other scene opens by name at once,
// and only from the hall's second list ("more games").
struct HallItem {
    HallItem(std::string itemName, std::string sceneName)
        : name(std::move(itemName)), scene(std::move(sceneName)), type(ParseSceneType(scene)) {}
    std::string name;
    std::string scene;
    // The member named as the scene, found once here; none for a scene the switch does not list.
    std::optional<E_SceneType> type;
};

struct GameNames {
    std::string zh, en, vi;
};

// The hall's edition groups a card can fill (HallCard::spots); each shows one game.
namespace spot {
inline constexpr const char* kSingleJumpHall = "JumpHall";  // one-game edition, "JumpHall/ButtonJump"
inline constexpr const char* kSingleVintrel = "Vintrel";    // one-game edition, "Vintrel/ButtonCutter"
inline constexpr const char* kWelcome = "FirstPanel";       // the welcome card's game, "FirstPanel/JumpBtn"
// Today's pick: the four buttons of "Vorrigan/MainUI", top left, top right, bottom left, bottom right.
inline constexpr const char* kPickJump = "MainUI/ButtonJump";
inline constexpr const char* kPickSnake = "MainUI/ButtonSnake";
inline constexpr const char* kPickGame2048 = "MainUI/ButtonGame2048";
inline constexpr const char* kPickTower = "MainUI/ButtonTower";
}  // namespace spot

// A game's card in the hall: its name in the three hall languages, its accent colour and a small
// drawing of the game.
struct HallCard {
    std::string item;  // the item the card opens; empty: the entry's first item
    GameNames names;   // no names: the game shows no card
    engine::Color accent = engine::Color::Rgb(0x3D7BFF);
    // Draws the game in the pen's unit square (-0.5..0.5 both ways).
    std::function<void(const Pen&)> icon;
    // Extra objects over the drawing, such as text on its tiles: the card, the drawing's centre
    // (offset from the card's centre) and the side of its unit square, in canvas units.
    std::function<void(engine::Transform* card, engine::Vec2 at, float unit)> decorate;
    std::string gridButton;          // its button's name in the hall's game grid; empty: not there
    std::string listRow;             // its row's name in the "more games" list; empty: not there
    std::vector<std::string> spots;  // edition groups it fills (spot::...)
};

// A game the first week's daily sign-in opens instead of coins: on the sign-in whose count mod 7
// is `day` (3, 5 or 0), with `title` in the opening notice. No day: not a sign-in prize.
struct SignPrizeDay {
    int day = -1;
    LanguageKey title = LanguageKey::Tips;
};

// The toolkit windows a game builds before its scene loads (UIMgr::PreLoadUI_Star) and that go
// on the way back to the hall (UIMgr::DisposeUI_Star): their packages, registered first, then
// each window of its type, in order. A game may instead give one function that builds and
// registers its windows itself (`entry.windows = [](UIMgr& ui) { ... };`); DisposeUI_Star then
// knows none of their types.
struct GameWindows {
    std::function<void()> packages;
    std::vector<std::pair<E_UIType, std::function<std::shared_ptr<UIBase>()>>> make;
    std::function<void(UIMgr&)> build;

    GameWindows() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, UIMgr&>>>
    GameWindows(F f) : build(std::move(f)) {}  // NOLINT(google-explicit-constructor)
    bool empty() const { return make.empty() && !build; }
};

struct GameEntry {
    std::string key;  // unique ("tower"); adding a key again replaces the entry
    EGameId id = EGameId::None;
    std::vector<HallItem> items;
    HallCard card;
    // The game's unlock flag before the stored "GameId" sets the flags (CoinSystem).
    bool unlockedAtStart = false;
    SignPrizeDay signPrize;
    // Runs right before the hall loads one of its items (after the checks, before the fade).
    std::function<void()> beforeLaunch;
    // Registers the game's scenes and object templates.
    std::function<void(engine::Registry&)> registerScenes;
    // Framework hooks (SceneHooks): every scene switch right before its load; the game's toolkit
    // windows; a toolkit window popping in (true) or out (false).
    std::function<void(E_SceneType)> onSceneSwitch;
    GameWindows windows;
    std::function<void(bool shown)> onWindowPop;
    // What the hall's revive buttons call (hall/playagain/ReviveButtons.h).
    ReviveEntry revive;
    // Puts the game's statics back to their start values (tests run many games in one process).
    std::function<void()> resetForTests;
};

class GameCatalogue {
public:
    static GameCatalogue& Get();
    ~GameCatalogue();

    // Adds an entry (an entry of the same key is replaced in its place) and installs its hooks.
    void Add(GameEntry entry);
    void Remove(const std::string& key);
    // Every entry and its hooks.
    void Clear();

    // In the order added; the hall shows its grid and its list in this order.
    std::vector<const GameEntry*> Entries() const;
    const GameEntry* Find(const std::string& key) const;
    // The first entry of a game id; null for None or an id no game registered.
    const GameEntry* FindId(EGameId id) const;
    // The game the first week's sign-in of this day (count mod 7) opens.
    const GameEntry* SignPrizeOn(int day) const;
    // The entry listing an item name (exact, case matters), and that item.
    const GameEntry* FindItem(const std::string& itemName, const HallItem** item = nullptr) const;
    // The entry whose card opens this item.
    const GameEntry* CardOf(const std::string& itemName) const;
    const GameEntry* AtSpot(const std::string& spotName) const;
    // The entries with a card in the grid, in the order added; the same sorted by id.
    std::vector<const GameEntry*> Grid() const;
    std::vector<const GameEntry*> GridById() const;
    std::vector<const GameEntry*> List() const;

    // Every entry's scenes and templates.
    void RegisterScenes(engine::Registry& r) const;
    // Every entry's reset for tests.
    void ResetGames() const;
    // The item an entry's card opens.
    static std::string CardItem(const GameEntry& entry);

    // Puts the run-wide values of the hall (coins, dates, revive values, the hall's statics, the
    // message bus) and of every game back to how the app starts. Tests only.
    static void ResetRunForTests();

private:
    struct Slot;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace MiniGamesHall
