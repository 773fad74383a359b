#pragma once
// The arena match: the snakes on the field, the whole arena frame in its fixed order (snake
// steps, cut pass, eating pass, deaths, board), bot respawn, the one revive a match offers and
// the game-over sequence. A plain object, stepped by the scene's root component (ArenaScene) or
// headless by tests and the benchmark; every random draw goes through its random source.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/LargePages.h"
#include "games/arena_snake/CollisionSystem.h"
#include "games/arena_snake/HeadIndex.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/LeaderboardManager.h"
#include "games/arena_snake/NameScript.h"
#include "games/arena_snake/Player.h"
#include "games/arena_snake/PoolManager.h"
#include "games/arena_snake/RandomSource.h"
#include "games/arena_snake/Seams.h"

namespace Brevan::Kesmiro {

enum class GameState { MainMenu = 0, InGame = 1, GameOver = 2 };

struct ArenaConfig {
    int field = 100;   // side of the square field, in units and in grid cells
    int bots = 20;
    int eggs = 300;
    // Clears a snake's grid entries when it leaves the arena; off leaves them for good.
    bool clearDeadEntries = true;
};

// A floating name label.
struct NameLabel {
    std::string text;
    engine::Vec3 position{0, 0, 0};
};

class GameManager {
public:
    GameManager(ArenaConfig config, std::unique_ptr<RandomSource> random);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    static inline GameManager* instance = nullptr;
    static inline int enemyCount = 20;

    // The scene start: pools, grid and eggs, names, board, the bots, the camera in the middle.
    void Start();
    // One arena frame.
    void Frame(float dt);
    // The frame's passes, in their order (the benchmark times them one by one).
    void CutFirstKey();
    void StepPlayers(float dt);
    void SetPlayers();
    void CutPass() { grid.CheckPlayerCollisions(allPlayers); }
    void EatPass() { grid.PlayersToStaticCollision(allPlayers); }
    void DeathPass();
    void BoardPass(float dt);
    void Timers(float dt);

    void StartGame(bool isRewarded);
    void Resurgence(bool isRewarded);
    void OnResurgenceDeal();
    void OnNoResurgenceDeal();
    void ShowNoResurgenceBut();

    Player* GetPlayerWithID(int id) const;
    // Of the snakes other than `self`, the one whose head lies nearest to `at`, strictly closer than
    // `range` (the first in list order of equal distances), or null (see HeadIndex).
    const Player* NearestHead(const Player& self, engine::Vec2 at, float range) const {
        return heads_.Nearest(allPlayers, self, at, range);
    }
    void SpawnAI(int label = -1);
    void ReStartEnemy(size_t index);
    engine::Vec3 GetUniquePosition();
    void CameraUpdate();

    // Everything a replay must reproduce, folded into one number.
    uint64_t StateHash() const;

    float fieldSize() const { return static_cast<float>(config_.field); }
    const ArenaConfig& config() const { return config_; }
    RandomSource& random() { return *random_; }
    SkinSource& skins() { return *skinSource; }
    XpSink& xp() { return *xpSink; }
    ArenaMenus& menus() { return *menusSink; }
    AnalyticsSink& analytics() { return *analyticsSink; }
    AdsSeam& ads() { return *adsSeam; }
    // The best the score panel shows: the highest of this life's best, the match's best over its
    // earlier lives and the kept best score.
    int ShownBest(int lifeBest) const;
    void NoteTouchedCell(Player& p, int cell);

    // Keys that went down this frame: H dash, Q kill the human, M cut the first snake.
    struct Keys {
        bool H = false, Q = false, M = false;
    } keys;

    GameState gameState = GameState::MainMenu;
    // The room of the snakes' parts, trails and cells, before the snakes so that it outlives them:
    // a large arena's thousands of small lists are carved from large pages, as the grid's entries
    // are, so that a pass over the snakes does not miss the processor's cache of page addresses at
    // each one. An arena is large when its grid's records take a large page or more.
    static bool LargeArena(const ArenaConfig& c);
    engine::platform::LargePageResource snakePages;
    std::pmr::unsynchronized_pool_resource snakeStore{&snakePages};
    // The snakes in acting order. Changed only through AddPlayer and RemovePlayerAt, which keep
    // the lookup by id in step.
    std::vector<std::unique_ptr<Player>> allPlayers;
    Player* AddPlayer(std::unique_ptr<Player> p);
    std::unique_ptr<Player> RemovePlayerAt(size_t index);
    Player* myPlayer = nullptr;
    int finalLength = 0;
    // The highest length of the match's lives that have ended (a revive starts another life).
    int matchBest = 0;
    bool isCanResurgence = false;
    bool resurgencePopUp = false, noBut = false;
    engine::Vec3 cameraPos{0, 0, -10};
    float cameraSize = 9;
    std::vector<NameLabel> labels;

    poolManager pool;
    ParticleManager particles;
    CollisionSystem grid;
    nameScript names;
    LeaderboardManager leaderboard;

    std::unique_ptr<SkinSource> skinSource;
    std::unique_ptr<XpSink> xpSink;
    std::unique_ptr<ArenaMenus> menusSink;
    std::unique_ptr<AnalyticsSink> analyticsSink;
    std::unique_ptr<AdsSeam> adsSeam;

    int matches = 0;   // matches started, revives included
    int bornBots = 0;  // bots made since the start

private:
    void SpawnHuman(bool isRewarded, int startLength);
    void StartGameOver();
    void Leave(Player& p);
    int MakeLabel(engine::Vec3 at);
    // A new bot, made in the object of one that died when there is one, with its lists' room.
    std::unique_ptr<Player> NewBot();

    ArenaConfig config_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Player> deadHuman_;
    std::unordered_map<int, Player*> byId_;  // the human's snake after its death, until replaced
    // Bots removed from the arena, and a lookup entry of one, kept for their storage: deaths and
    // births allocate nothing once the arena runs.
    std::vector<std::unique_ptr<Player>> spareBots_;
    std::unordered_map<int, Player*>::node_type spareEntry_;
    // A snake's list of touched cells is compacted when it reaches this length.
    static constexpr size_t kTouchedCells = 512;
    int humanLabel_ = -1;
    HeadIndex heads_;  // placed for the step pass; otherwise NearestHead walks the list
    float gameOverTimer_ = -1, noButTimer_ = -1;
};

}  // namespace Brevan::Kesmiro
