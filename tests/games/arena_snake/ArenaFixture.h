#pragma once
// A headless arena: the match controller on its own (no scene), with a scripted or seeded random
// source and recording seams, on fresh stored settings.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "games/arena_snake/EnemyControl.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MoveJoystick.h"
#include "games/arena_snake/PlayerControl.h"

namespace arena_test {

using namespace Brevan::Kesmiro;
using engine::Vec2;
using engine::Vec3;

// Draws from queues; an empty queue gives the low end of the range.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> reals;
    int Range(int min, int max) override {
        if (ints.empty()) return min;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float min, float max) override {
        if (reals.empty()) return min;
        float v = reals.front();
        reals.pop_front();
        return v;
    }
};

struct Recorder : ArenaMenus, XpSink, AnalyticsSink {
    int score = -1, maxScore = -1, yourScore_ = -1, high = -1, kills = 0, masses = 0, starts = 0, endUi = 0;
    void scoreInGameTxt(int v) override { score = v; }
    void maxScoreInGameTxt(int v) override { maxScore = v; }
    void yourScore(int v) override { yourScore_ = v; }
    void higheScoreEndGameTxt(int v) override { high = v; }
    void SetEndGameUI() override { ++endUi; }
    void AddKill() override { ++kills; }
    void AddEatableMass() override { ++masses; }
    void ClassicModeStartCount() override { ++starts; }
};

// Forwards the seams to one recorder the test keeps.
struct MenusTo : ArenaMenus {
    Recorder* r;
    explicit MenusTo(Recorder* x) : r(x) {}
    void scoreInGameTxt(int v) override { r->scoreInGameTxt(v); }
    void maxScoreInGameTxt(int v) override { r->maxScoreInGameTxt(v); }
    void yourScore(int v) override { r->yourScore(v); }
    void higheScoreEndGameTxt(int v) override { r->higheScoreEndGameTxt(v); }
    void SetEndGameUI() override { r->SetEndGameUI(); }
};
struct XpTo : XpSink {
    Recorder* r;
    explicit XpTo(Recorder* x) : r(x) {}
    void AddKill() override { r->AddKill(); }
    void AddEatableMass() override { r->AddEatableMass(); }
};

class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::files::SetDataDir(dir.path);
        engine::Prefs::DeleteAll();
        Items::IDs = 1;
        MoveJoystick::direction = {0, 0};
    }
    void TearDown() override {
        gm.reset();
        engine::Prefs::DeleteAll();
        engine::files::SetDataDir({});
    }
    // An arena with no bots and no eggs unless asked, on the scripted random source.
    GameManager& Make(ArenaConfig c = {100, 0, 0, true}) {
        auto r = std::make_unique<ScriptedRandom>();
        rnd = r.get();
        gm = std::make_unique<GameManager>(c, std::move(r));
        gm->menusSink = std::make_unique<MenusTo>(&rec);
        gm->xpSink = std::make_unique<XpTo>(&rec);
        gm->Start();
        return *gm;
    }
    // A full arena on the seeded source.
    GameManager& MakeSeeded(uint64_t seed, ArenaConfig c = {}) {
        rnd = nullptr;
        gm = std::make_unique<GameManager>(c, std::make_unique<SeededRandom>(seed));
        gm->menusSink = std::make_unique<MenusTo>(&rec);
        gm->xpSink = std::make_unique<XpTo>(&rec);
        gm->Start();
        return *gm;
    }
    template <class T = EnemyControl>
    T* Add(Vec3 at, float length, Vec3 heading = {1, 0, 0}) {
        auto s = std::make_unique<T>(*gm);
        s->bodyParts.emplace_back(gm->pool, gm->pool.SpawnHead(at));
        s->MyStart();
        s->Player::MyStart(at, length);
        s->Face(heading);
        s->tempDirection = heading;
        T* raw = s.get();
        gm->AddPlayer(std::move(s));
        return raw;
    }
    PlayerControl* Human(Vec3 at, float length, Vec3 heading = {1, 0, 0}) {
        auto* h = Add<PlayerControl>(at, length, heading);
        gm->myPlayer = h;
        gm->gameState = GameState::InGame;
        return h;
    }
    // Lays a snake out along a straight trail: it runs `frames` steps heading `heading`.
    void Run(Player& p, int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) p.MyUpdate(dt);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) gm->Frame(dt);
    }

    testing_support::TempDir dir;
    std::unique_ptr<GameManager> gm;
    ScriptedRandom* rnd = nullptr;
    Recorder rec;
};

}  // namespace arena_test
