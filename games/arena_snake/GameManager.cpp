/*
 * Fills the field with bots, steps every snake once a frame and carries the human from the main
 * menu through a match, a possible revive and back. Start must run before the first Frame, because
 * spawning draws on the pool, grid and names it sets up. StartGame and Resurgence both build the
 * human's snake through SpawnHuman. A snake flagged isDead is taken out by DeathPass: a bot is
 * replaced at once, while the human gets the revive question or StartGameOver. Timers then
 * finishes the delayed steps and returns the state to MainMenu. StateHash condenses the outcome
 * for comparing runs.
 */
#include "games/arena_snake/GameManager.h"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/EnemyControl.h"
#include "games/arena_snake/MoveJoystick.h"
#include "games/arena_snake/PlayerControl.h"

namespace Brevan::Kesmiro {

// The members set up here read the parameter config, because config_ is declared after them and
// does not yet hold its value. Without a random source the arena draws from a SeededRandom with
// seed 1.
GameManager::GameManager(ArenaConfig config, std::unique_ptr<RandomSource> random)
    : snakePages(LargeArena(config)),
      grid(*this, snakePages.large()),
      leaderboard(*this),
      skinSource(std::make_unique<SkinSource>()),
      xpSink(std::make_unique<XpSink>()),
      menusSink(std::make_unique<ArenaMenus>()),
      analyticsSink(std::make_unique<AnalyticsSink>()),
      adsSeam(std::make_unique<AdsSeam>()),
      config_(config),
      random_(random ? std::move(random) : std::make_unique<SeededRandom>(1)) {
    instance = this;
    gameState = GameState::MainMenu;
}

GameManager::~GameManager() {
    // Another manager may have taken over the pointer since; only the one it still names clears
    // it.
    if (instance == this) instance = nullptr;
}

bool GameManager::LargeArena(const ArenaConfig& c) {
    // A negative side counts as 0, since converting it to size_t would give a huge number. A field
    // of 100 gives 10,000 cells, whose total bytes are compared with one large page.
    const size_t side = static_cast<size_t>(std::max(c.field, 0));
    return side * side * sizeof(CollisionSystem::Cell) >= engine::platform::kLargePage;
}

void GameManager::Start() {
    enemyCount = config_.bots;
    pool.Start();
    grid.Start(config_.field, config_.eggs);
    names.Start();
    leaderboard.Start();
    allPlayers.reserve(static_cast<size_t>(config_.bots) + 2);
    spareBots_.reserve(static_cast<size_t>(config_.bots) + 2);
    labels.reserve(static_cast<size_t>(config_.bots) + 1);
    for (int i = 0; i < config_.bots; ++i) SpawnAI();
    cameraPos = {fieldSize() / 2, fieldSize() / 2, cameraPos.z};
}

int GameManager::MakeLabel(engine::Vec3 at) {
    labels.push_back({std::string(), at});
    return static_cast<int>(labels.size() - 1);
}

// Draws points at least 10 units from the border until one lies 6 units or more from each head;
// bodies are not considered. Distances stay squared, so 36 stands for 6: an offset of (4, 4) gives
// 32 and is refused, (5, 4) gives 41 and passes. A snake being spawned is not in allPlayers yet,
// so its own head is not measured.
engine::Vec3 GameManager::GetUniquePosition() {
    const float lo = 10, hi = fieldSize() - 10;
    for (int t = 0; t < 2500; ++t) {
        float x = random_->Range(lo, hi);
        float y = random_->Range(lo, hi);
        bool ok = true;
        for (const auto& p : allPlayers) {
            const engine::Vec3& h = p->head().Position();
            if ((h.x - x) * (h.x - x) + (h.y - y) * (h.y - y) < 36) {
                ok = false;
                break;
            }
        }
        if (ok) return {x, y, 0};
    }
    // After 2500 refused draws a crowded field gets a point without the distance test, so the
    // search ends.
    int x = random_->Range(10, config_.field - 10);
    int y = random_->Range(10, config_.field - 10);
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

std::unique_ptr<Player> GameManager::NewBot() {
    if (spareBots_.empty()) return std::make_unique<EnemyControl>(*this);
    // The dead bot's object is made a new bot (its constructor takes the next id, every field
    // starts afresh), keeping the room of its parts, cells, trail points and name.
    Player* old = spareBots_.back().release();
    spareBots_.pop_back();
    auto parts = std::move(old->bodyParts);
    auto cells = std::move(old->touchedCells);
    std::string name = std::move(old->name);
    auto points = old->currentPath.TakeStorage();
    // The destructor is called by hand to end the old bot without freeing its memory, in which the
    // next line builds the new one. Whatever is to be kept must have been moved out before this.
    old->~Player();
    auto* bot = new (old) EnemyControl(*this);
    parts.clear();
    cells.clear();
    name.clear();
    bot->bodyParts = std::move(parts);
    bot->touchedCells = std::move(cells);
    bot->name = std::move(name);
    bot->currentPath.GiveStorage(std::move(points));
    return std::unique_ptr<Player>(bot);
}

// A negative label asks for a new one; ReStartEnemy passes the dead bot's label, so respawns do
// not lengthen the list. Position, name and starting length are drawn from the same random source
// in this order, and changing the order changes every later draw of a replay.
void GameManager::SpawnAI(int label) {
    std::unique_ptr<Player> made = NewBot();
    auto* bot = static_cast<EnemyControl*>(made.get());
    // Room for a bot's usual parts and for its cells until they are compacted, so that it grows
    // without allocating (a dead bot's object brings its own).
    bot->bodyParts.reserve(64);
    if (config_.clearDeadEntries) bot->touchedCells.reserve(kTouchedCells);
    engine::Vec3 at = GetUniquePosition();
    bot->bodyParts.emplace_back(pool, pool.SpawnHead(at));
    bot->name.assign(names.randomBotName(*random_));
    if (label < 0) label = MakeLabel(at);
    bot->nameTxt = label;
    labels[static_cast<size_t>(label)].text = bot->name;
    bot->MyStart();
    bot->Player::MyStart(at, static_cast<float>(random_->Range(80, 250)));
    AddPlayer(std::move(made));
    ++bornBots;
}

void GameManager::SpawnHuman(bool isRewarded, int startLength) {
    auto human = std::make_unique<PlayerControl>(*this);
    engine::Vec3 at = GetUniquePosition();
    human->bodyParts.emplace_back(pool, pool.SpawnHead(at));
    human->score = human->maxScore = 0;
    names.setPlayerName();
    human->name = names.getPlayerName();
    // One label serves every snake of the human, so matches and revives leave none behind.
    if (humanLabel_ < 0) humanLabel_ = MakeLabel(at);
    labels[static_cast<size_t>(humanLabel_)].position = at;
    labels[static_cast<size_t>(humanLabel_)].text = human->name;
    human->nameTxt = humanLabel_;
    human->MyStart();
    engine::LogInfo(std::string("isRewarded") + (isRewarded ? "True" : "False"));
    human->Player::MyStart(at, static_cast<float>(startLength));
    // The panel shows the new snake's length and the kept best from the first frame.
    menus().scoreInGameTxt(static_cast<int>(human->length));
    menus().maxScoreInGameTxt(ShownBest(human->maxScore));
    // myPlayer moves to the new snake before deadHuman_ is reset below, so it does not point to a
    // destroyed one in between.
    myPlayer = human.get();
    gameState = GameState::InGame;
    AddPlayer(std::move(human));
    deadHuman_.reset();
    menus().SetStartGameUI();
    const engine::Vec3 d = myPlayer->direction();
    // The joystick's direction is static and outlives a snake, so it is set to the new snake's
    // heading.
    MoveJoystick::direction = Normalized(engine::Vec2{d.x, d.y});
    ++matches;
}

void GameManager::StartGame(bool isRewarded) {
    if (GetPlayerWithID(1)) {
        engine::LogWarning("a match is already running");
        return;
    }
    isCanResurgence = true;
    matchBest = 0;
    xp().ResetValuesForStart();
    cameraSize = 9;
    // The level is divided as an integer, so five levels add 10: level 12 starts at 20 + 80 = 100,
    // or at 180 when rewarded.
    const int length = 10 * (Items::currentXpLevel() / 5) + (isRewarded ? 160 : 80);
    SpawnHuman(isRewarded, length);
    analytics().ClassicModeStartCount();
    if (isRewarded) analytics().ClassicModeRewardedStartCount();
    engine::trace::Event("arena_match_start", {{"rewarded", isRewarded}, {"length", length}});
}

// Starts another life of the same match: unlike StartGame it leaves matchBest alone, so earlier
// lives still count. A rewarded revive resumes at finalLength, the highest score of the life that
// ended, and an unrewarded one at the ordinary starting length.
void GameManager::Resurgence(bool isRewarded) {
    if (GetPlayerWithID(1)) {
        engine::LogWarning("the human's snake is alive; nothing to revive");
        return;
    }
    if (humanLabel_ >= 0) labels[static_cast<size_t>(humanLabel_)].text.clear();
    xp().ResetValuesForStart();
    cameraSize = 9;
    resurgencePopUp = false;
    menus().ShowResurgencePopUp(false);
    const int length = isRewarded ? finalLength : 10 * (Items::currentXpLevel() / 5) + 80;
    SpawnHuman(isRewarded, length);
    menus().maxScoreInGameTxt(ShownBest(finalLength));
    analytics().ClassicModeStartCount();
    if (isRewarded) analytics().ClassicModeRewardedStartCount();
    engine::trace::Event("arena_revive", {{"rewarded", isRewarded}, {"length", length}});
}

int GameManager::ShownBest(int lifeBest) const { return std::max({lifeBest, matchBest, Items::bestScore()}); }

void GameManager::OnResurgenceDeal() { ads().SetRewardAdsVideo(7); }

void GameManager::OnNoResurgenceDeal() { StartGameOver(); }

void GameManager::ShowNoResurgenceBut() {
    noBut = true;
    menus().ShowNoBut(true);
}

Player* GameManager::GetPlayerWithID(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Player* GameManager::AddPlayer(std::unique_ptr<Player> p) {
    Player* raw = p.get();
    // Ids are unique among the snakes in the arena.
    if (spareEntry_) {
        // An extracted map node may have its key changed, so the entry of a removed snake is
        // relinked under the new id without an allocation.
        spareEntry_.key() = raw->playerID;
        spareEntry_.mapped() = raw;
        byId_.insert(std::move(spareEntry_));
    } else {
        byId_.emplace(raw->playerID, raw);
    }
    allPlayers.push_back(std::move(p));
    return raw;
}

// Hands the snake to the caller and closes the gap, so the others keep their acting order but move
// down one index. myPlayer is not touched; DeathPass keeps the human's object alive for it.
std::unique_ptr<Player> GameManager::RemovePlayerAt(size_t index) {
    std::unique_ptr<Player> p = std::move(allPlayers[index]);
    allPlayers.erase(allPlayers.begin() + static_cast<std::ptrdiff_t>(index));
    if (auto entry = byId_.extract(p->playerID); entry && !spareEntry_) spareEntry_ = std::move(entry);
    return p;
}

void GameManager::CameraUpdate() {
    if (!myPlayer) return;
    cameraPos = myPlayer->head().Position() + engine::Vec3{0, 0, -10};
}

// Deaths come after the steps and both collision passes, so a snake flagged dead in any of them is
// dealt with in the same frame, and the board is updated after the replacements are in.
void GameManager::Frame(float dt) {
    CutFirstKey();
    StepPlayers(dt);
    SetPlayers();
    CutPass();
    EatPass();
    DeathPass();
    BoardPass(dt);
    Timers(dt);
}

void GameManager::CutFirstKey() {
    if (keys.M && !allPlayers.empty()) allPlayers.front()->Loose(1, false);
}

void GameManager::StepPlayers(float dt) {
    // The head index serves NearestHead during this pass only and is cleared at its end.
    heads_.Place(allPlayers, fieldSize(), dt);
    // The human steps before all bots, wherever it stands in the list, and the loop below passes
    // over it.
    if (gameState == GameState::InGame && myPlayer && !myPlayer->isDead) {
        myPlayer->MyUpdate(dt);
        CameraUpdate();
    }
    const size_t n = allPlayers.size();
    for (size_t i = 0; i < n; ++i) {
        // A large arena's snakes lie far apart in memory: the next ones are fetched while this
        // one steps (its object, then its parts, then the grid cell at its head).
        if (i + 4 < n) __builtin_prefetch(allPlayers[i + 4].get());
        // The distances are staggered so that each fetch can use what an earlier one brought in:
        // at i = 10 these are the object of snake 14, the parts of 12 and the head cell of 11.
        if (i + 2 < n) __builtin_prefetch(allPlayers[i + 2]->bodyParts.data());
        if (i + 1 < n) grid.Prefetch(allPlayers[i + 1]->head().Position());
        Player* p = allPlayers[i].get();
        if (p == myPlayer || p->isDead) continue;
        p->MyUpdate(dt);
    }
    heads_.Clear();
}

void GameManager::SetPlayers() {
    for (const auto& p : allPlayers) {
        if (!p->bodyParts.empty()) p->bodyParts.front().ForwardAngle(p->ForwardAngle);
        if (p->nameTxt >= 0)
            labels[static_cast<size_t>(p->nameTxt)].position = p->head().Position() + engine::Vec3{0, 0.5f * p->bodySize + 0.5f, 0};
    }
}

void GameManager::NoteTouchedCell(Player& p, int cell) {
    if (!config_.clearDeadEntries) return;
    p.touchedCells.push_back(cell);
    // The list only needs the cells that still hold the snake's entries: compact it now and then.
    if (p.touchedCells.size() >= kTouchedCells && p.touchedCells.size() >= 2 * p.touchedPruned) {
        grid.PruneCells(p.playerID, p.touchedCells);
        p.touchedPruned = p.touchedCells.size();
    }
}

void GameManager::Leave(Player& p) {
    if (config_.clearDeadEntries) grid.ClearPlayerCells(p.playerID, p.touchedCells);
}

// The grid entries are cleared first, while the dead snake still has its id and cell list, which
// NewBot later takes away. The replacement joins the end of the acting order under the same label.
void GameManager::ReStartEnemy(size_t index) {
    Player& dead = *allPlayers[index];
    const int label = dead.nameTxt;
    if (label >= 0) labels[static_cast<size_t>(label)].text.clear();
    Leave(dead);
    std::unique_ptr<Player> removed = RemovePlayerAt(index);
    const Player& gone = *removed;
    // NewBot builds an EnemyControl in the kept memory, so only objects of exactly that type may
    // be kept; others are destroyed on return.
    if (typeid(gone) == typeid(EnemyControl)) spareBots_.push_back(std::move(removed));
    SpawnAI(label);
}

void GameManager::DeathPass() {
    for (size_t i = 0; i < allPlayers.size();) {
        Player* p = allPlayers[i].get();
        if (!p->isDead) {
            ++i;
            continue;
        }
        if (p != myPlayer) {
            // The index stays, because the next snake has moved into this place.
            ReStartEnemy(i);
            continue;
        }
        finalLength = p->maxScore;
        matchBest = std::max(matchBest, finalLength);
        engine::LogInfo("si wang hou" + std::to_string(finalLength));
        engine::trace::Event("arena_death", {{"maxScore", finalLength}});
        Leave(*p);
        // The dead snake is kept, not destroyed, because myPlayer still points to it and
        // StartGameOver reads its maxScore.
        deadHuman_ = RemovePlayerAt(i);
        if (!ads().isAds_GG0() && isCanResurgence) {
            resurgencePopUp = true;
            menus().ShowResurgencePopUp(true);
            ads().PreLoadVideo();
            noBut = false;
            menus().ShowNoBut(false);
            // The button that declines the revive appears only after 1.5 seconds, through Timers.
            // Until the question is settled gameState stays InGame, so the board keeps updating.
            noButTimer_ = 1.5f;
        } else {
            StartGameOver();
        }
    }
}

void GameManager::BoardPass(float dt) {
    if (gameState == GameState::InGame) leaderboard.MyUpdate(dt);
}

void GameManager::StartGameOver() {
    gameState = GameState::GameOver;
    if (humanLabel_ >= 0) labels[static_cast<size_t>(humanLabel_)].text.clear();
    // The match's score is the best of all its lives, as its panel showed it.
    const int score = std::max(matchBest, myPlayer ? myPlayer->maxScore : 0);
    menus().yourScore(score);
    analytics().ClassicScore(score);
    // Only a strictly higher score is stored and written as the new best; an equal one changes
    // nothing.
    if (score > Items::bestScore()) {
        menus().higheScoreEndGameTxt(score);
        Items::setBestScore(score);
    }
    menus().HideInGameMenuPanel();
    resurgencePopUp = false;
    menus().ShowResurgencePopUp(false);
    // Stops the pending button, which would otherwise appear after the revive question has closed.
    noButTimer_ = -1;
    gameOverTimer_ = 1;
    engine::trace::Event("arena_game_over", {{"score", score}, {"best", Items::bestScore()}});
}

void GameManager::Timers(float dt) {
    particles.Step(dt);
    if (noButTimer_ >= 0) {
        noButTimer_ -= dt;
        if (noButTimer_ <= 0) {
            noButTimer_ = -1;
            ShowNoResurgenceBut();
        }
    }
    if (gameOverTimer_ >= 0) {
        gameOverTimer_ -= dt;
        if (gameOverTimer_ <= 0) {
            gameOverTimer_ = -1;
            // XP is worked out before the end screen is set up.
            xp().CalculateXPtoAdd();
            menus().SetEndGameUI();
            gameState = GameState::MainMenu;
            ads().showAd();
            engine::trace::Event("arena_main_menu");
        }
    }
}

namespace {
// Mixes in each byte by xor and multiplication, as FNV-1a does, so the order of values matters.
// Floats enter by their bits, so even a tiny rounding difference changes the result, and V leaves
// out z.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void F(float v) { Bytes(&v, sizeof v); }
    void I(int64_t v) { Bytes(&v, sizeof v); }
    void V(const engine::Vec3& v) {
        F(v.x);
        F(v.y);
    }
};
}  // namespace

// Snakes are hashed in acting order, with list sizes ahead of their contents. The random source's
// state is included, so an extra draw shows before it has moved anything. Camera, labels and
// timers do not count.
uint64_t GameManager::StateHash() const {
    Hasher hs;
    hs.I(static_cast<int>(gameState));
    hs.I(static_cast<int64_t>(allPlayers.size()));
    for (const auto& p : allPlayers) {
        hs.I(p->playerID);
        hs.I(p->isDead);
        hs.I(p->score);
        hs.F(p->length);
        hs.F(p->bodySize);
        hs.F(p->speedScale);
        hs.F(p->ForwardAngle);
        hs.V(p->direction());
        hs.I(static_cast<int64_t>(p->bodyParts.size()));
        for (const GameObj& part : p->bodyParts) {
            hs.V(part.Position());
            hs.F(part.Scale());
        }
        hs.Bytes(p->name.data(), p->name.size());
    }
    hs.I(static_cast<int64_t>(grid.EntryCount()));
    hs.I(static_cast<int64_t>(pool.activeCount()));
    hs.I(grid.particlePlay);
    hs.I(static_cast<int64_t>(random_->StateHash()));
    hs.Bytes(leaderboard.leaderList.data(), leaderboard.leaderList.size());
    return hs.h;
}

}  // namespace Brevan::Kesmiro
