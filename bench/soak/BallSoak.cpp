/*
 * Plays the four ball games headless and tallies what goes wrong. Soak sets up an Env and an
 * Aimer, then hands both work and tally to one driver, which loads its scene, hangs a check on the
 * physics contacts phase and steps frames until the tally's volley count reaches the number asked
 * for. The driver and its check talk through the driver's locals, held by reference: the driver
 * says when a volley is out, the check counts steps and balls, and the step count in turn tells
 * the driver when a turn has run past its bound.
 */
#include "BallSoak.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include <fmt/format.h>

#include "core/sound/SoundMgr.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Ui.h"
#include "tests/support/FreshRun.h"
#include "games/ball_shapes/Ball.h"
#include "games/ball_shapes/BallScene.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/QuibEarlier.h"
#include "games/ball_shapes/Register.h"
#include "games/ball_shapes/Shape.h"
#include "games/ball_shapes/SpwanManager.h"
#include "games/ball_shapes/States.h"
#include "games/template_ball/Register.h"
#include "games/template_ball/vorta/Ball.h"
#include "games/template_ball/vorta/GameManager.h"
#include "games/template_ball/vorta/Player.h"
#include "games/template_ball/Scenes.h"
#include "games/template_ball/zephin/Ball.h"
#include "games/template_ball/zephin/Constants.h"
#include "games/template_ball/zephin/GameManager.h"
#include "games/template_ball/zephin/Player.h"
#include "hall/catalogue/GameCatalogue.h"

namespace ballsoak {

namespace {

using engine::Vec2;
using engine::Vec3;
// Turn bounds are counted in physics steps, not in these frames. By the header's figures 30000
// steps are 600 s, so a step is 0.02 s and a frame is a little shorter than that.
constexpr float kFrame = 1.0f / 60.0f;
// Holds for one run's notes and again for a merged tally, since Add stops at the same number.
constexpr size_t kMaxNotes = 12;
constexpr int64_t kEarlierSitting = 100;  // volleys of the earlier version between two openings

// ---------------------------------------------------------------- the engine, as a test has it
class Env {
public:
    // The world is emptied before the generator is seeded and before a scene loads, so a scene's
    // random draws start from the same point for the same seed.
    explicit Env(uint64_t seed) {
        engine::World::Reset();
        engine::Random::InitState(seed);
        // mkdtemp writes the final name over the XXXXXX in this very string, so dir_ is taken only
        // after it succeeds.
        std::string t = (std::filesystem::temp_directory_path() / "gamebox-soak-XXXXXX").string();
        if (mkdtemp(t.data())) dir_ = t;
        testing_support::FreshRun(dir_, "English");
        // The games' entries, as the app registers them (their panels' revive buttons look them up).
        Brevan::Zephin::Register(MiniGamesHall::GameCatalogue::Get());
        MiniGamesBall::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        Brevan::Zephin::MoruScene::Register(r);
        Brevan::Vorta::VelkScene::Register(r);
        MiniGamesBall::BallScene::Register(r);
        Quib::RegisterScene(r);
        // Statics outlive a world, so a second run in the same process would otherwise begin with
        // what the last one left.
        Brevan::Zephin::MoruScene::ResetStatics();
        Brevan::Vorta::VelkScene::ResetStatics();
    }
    // The checker goes first, because it refers to a driver's locals that no longer exist by now.
    // The catalogue is a process-wide object too, so the entries added by the constructor are
    // taken out again.
    ~Env() {
        Checker() = nullptr;
        engine::World::Reset();
        for (const char* key : {"moru", "velk", "quib"}) MiniGamesHall::GameCatalogue::Get().Remove(key);
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        engine::files::SetDataDir({});
        // With an error code remove_all reports a failure instead of throwing, and a throw from a
        // destructor would end the program.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // Runs after every physics step's contacts, once the scene's colliders exist.
    static std::function<void()>& Checker() {
        static std::function<void()> f;
        return f;
    }
    // The service looks the checker up at each call, so a driver may set it after installing, and
    // an empty one simply does nothing.
    static void Install() {
        engine::World::Get().AddService("ballsoak.check", engine::Phase::Contacts, [] {
            if (Checker()) Checker()();
        });
    }

private:
    std::filesystem::path dir_;
};

void Frame() { engine::World::Get().Step(kFrame); }

// ---------------------------------------------------------------- aims
class Aimer {
public:
    // The engine's generator gets the plain seed and this one a scrambled value, so the two do not
    // start alike. The unsigned product wraps harmlessly, and the 7 keeps seed 0 from giving 0.
    Aimer(Aim aim, uint64_t seed) : aim_(aim), rng_(seed * 0x9E3779B97F4A7C15ull + 7) {}
    // Degrees from the axis, to either side; `widest` is how far the game lets the player aim.
    float Next(float widest) {
        std::uniform_real_distribution<float> u(0, 1);
        // Drawn even for the styles that do not use it. Moving or skipping this draw would change
        // the sequence of angles a seed gives.
        const float side = u(rng_) < 0.5f ? -1.0f : 1.0f;
        switch (aim_) {
            // A draw of 0.75 with a widest of 80 gives (1.5 - 1) * 80 = 40 degrees. This is the
            // one style that heeds `widest`.
            case Aim::Random: return (u(rng_) * 2 - 1) * widest;
            case Aim::Shallow: return side * (72 + 8 * u(rng_));
            case Aim::Corners: {
                static constexpr float kSet[] = {79, 75, 70, 60, 45, 30};
                // Both ends of the integer range are included, so 0 to 5 covers the six angles; a
                // longer set needs a new upper end.
                return side * kSet[std::uniform_int_distribution<int>(0, 5)(rng_)];
            }
            case Aim::Steep: return (u(rng_) * 2 - 1) * 3;
        }
        return 0;
    }

private:
    Aim aim_;
    std::mt19937_64 rng_;
};

// Sine goes to x because the angle is measured from the y axis: 30 degrees gives (0.5, 0.866),
// leaning to positive x. The length is 1, so callers scale it, or flip y to aim down.
Vec2 FromUp(float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    return {std::sin(a), std::cos(a)};
}

// ---------------------------------------------------------------- checks shared by the games
struct Box {
    float xMin, xMax, yMin, yMax;
    // The comparisons are strict, so a point on an edge is outside, and so is one with a NaN
    // coordinate, since NaN fails each comparison.
    bool Holds(Vec2 p) const { return p.x > xMin && p.x < xMax && p.y > yMin && p.y < yMax; }
};

// Tells whether a collider can still stop a ball. A brick already switched off or being destroyed
// must not count, or a ball passing through its old place would be a fault.
bool Solid(const engine::Collider2D* c) {
    return c && c->enabled() && c->inSimulation() && c->gameObject()->activeInHierarchy() &&
           !c->gameObject()->IsDestroying();
}

// Where a ball's centre is: 0 sound, 1 beyond the walls, 2 inside one of `solids` (named in
// `where`).
int StateOf(Vec2 p, const Box& box, const std::vector<engine::Collider2D*>& solids, std::string& where) {
    // The walls are tried first, so a ball beyond them is 1 whatever it overlaps there, and
    // `where` stays as it was. Otherwise the first solid that holds the centre gives the name.
    if (!box.Holds(p)) return 1;
    for (engine::Collider2D* c : solids)
        if (Solid(c) && c->OverlapPoint(p)) {
            where = " in " + c->gameObject()->name;
            return 2;
        }
    return 0;
}

// Adds the colliders of `go` when it stands within `reach` of `p`.
void AddNear(std::vector<engine::Collider2D*>& out, engine::GameObject* go, Vec2 p, float reach) {
    // The distance is from centre to centre, so `reach` must cover half the object's own size or a
    // ball inside it goes unseen. It spares the costlier overlap test for far objects.
    if (!go || go->IsDestroying() || glm::length(Vec2(go->transform()->position()) - p) > reach) return;
    for (engine::Collider2D* c : go->GetComponents<engine::Collider2D>()) out.push_back(c);
}

// The shapes of a version's rows near `p`.
template <class Slots>
void AddShapesNear(std::vector<engine::Collider2D*>& out, const Slots& slots, Vec2 p) {
    // A template because the two versions of the shapes game keep their rows in types of their
    // own. Empty slots, inactive rows and missing shapes are passed over.
    for (auto& sp : slots) {
        if (!sp || !sp->gameObject()->activeInHierarchy()) continue;
        for (auto& s : sp->Shapes)
            if (s) AddNear(out, s->gameObject(), p, 0.8f);
    }
}

// Counts each fault once per ball: a ball that stays outside for many steps is one fault.
class FaultBook {
public:
    // Keeps a reference to the tally, which must outlive the book.
    explicit FaultBook(Tally& t) : t_(t) {}
    // The first few of each kind of fault are told.
    void Note(const std::string& what, int kind = 0) {
        // The counter rises even when nothing is written, so a fourth note of a kind is dropped
        // for good. The drivers use kinds 1 to 4, and three of each just fill the 12 places.
        if (told_[kind]++ < 3 && t_.notes.size() < kMaxNotes) t_.notes.push_back(what);
    }
    // `state`: 0 sound, 1 outside, 2 inside.
    void Ball(const void* ball, int state, Vec2 p, const std::string& where) {
        // A ball not seen before starts as 0, sound. Only a change to a bad state counts: the
        // states 0, 1, 1, 2, 0, 1 make two faults outside and one inside.
        int& last = last_[ball];
        if (state != 0 && state != last) {
            (state == 1 ? t_.outside : t_.inside) += 1;
            Note(fmt::format("volley {}: a ball {} at ({:.3f}, {:.3f}){}", t_.volleys, state == 1 ? "outside the walls" : "inside",
                             p.x, p.y, where),
                 state);
        }
        last = state;
    }
    // Called for a new volley, so a ball that is bad again counts again. The told counts stay, so
    // the notes do not start over.
    void Forget() { last_.clear(); }

private:
    Tally& t_;
    std::map<const void*, int> last_;
    std::map<int, int> told_;
};

// ---------------------------------------------------------------- the ball-and-bricks game
void SoakMoru(Tally& t, Aimer& aimer, int volleys) {
    using namespace Brevan::Zephin;
    engine::World& world = engine::World::Get();
    // Here and in the other drivers a scene that cannot be loaded leaves the tally at zero
    // volleys, which is how the caller can tell.
    if (!world.LoadScene("BallMoru")) return;
    Frame();
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->player) return;
    Player* player = gm->player.get();
    FaultBook book(t);
    int turnsEnded = 0;
    // The game's own handler is kept and called at the end of the new one, so the balls are
    // counted before the game reacts to the end of the turn.
    auto inner = player->TurnEnded;
    bool inVolley = false;
    player->TurnEnded = [&, inner] {
        ++turnsEnded;
        if (!inVolley) {
            ++t.miscounted;
            book.Note(fmt::format("volley {}: a turn ended a second time", t.volleys), 4);
        }
        // Every ball of the volley back, each once.
        int back = 0;
        // A ball is back when its object is inactive. A missing ball is not counted here but still
        // is in the list's size, so it shows as a miscount: with 10 listed and 9 found back, the
        // turn is reported even if the game itself says 10.
        for (auto& b : player->balls)
            if (b && !b->gameObject()->activeSelf()) ++back;
        if (player->stopedBallsCount != static_cast<int32_t>(player->balls.size()) || back != player->stopedBallsCount) {
            ++t.miscounted;
            book.Note(fmt::format("volley {}: the turn ended with {} of {} balls back", t.volleys, back, player->balls.size()), 4);
        }
        if (inner) inner();
    };
    Env::Install();
    // Worked out anew at each step from the walls' positions, so it follows walls that move. The
    // floor's edge lies 0.05 lower than its object.
    auto bounds = [gm] {
        const Vec3 l = gm->leftWall->transform()->position(), r = gm->rightWall->transform()->position();
        const Vec3 top = gm->topWall->transform()->position(), floor = gm->bottomWall->transform()->position();
        return Box{l.x, r.x, floor.y - 0.05f, top.y};
    };
    // Steps are counted only while a volley is out, which makes the difference from steps0 the
    // length of the turn and leaves the waiting between turns unchecked.
    Env::Checker() = [&] {
        if (!inVolley) return;
        ++t.steps;
        const Box box = bounds();
        std::vector<engine::Collider2D*> solids;
        for (auto& h : player->balls) {
            Ball* b = h.get();
            if (!b || !b->gameObject()->activeInHierarchy()) continue;
            ++t.ballSteps;
            const Vec3 p3 = b->transform()->position();
            const Vec2 p{p3.x, p3.y};
            // Assigning drops the bricks gathered for the previous ball, so the list holds the
            // four walls and this ball's neighbours only.
            solids = {gm->leftWall.get(), gm->rightWall.get(), gm->topWall.get(), gm->bottomWall.get()};
            for (auto& c : gm->cells)
                if (Alive(c) && c->gameObject()->CompareTag(Constants::Hitable)) AddNear(solids, c->gameObject(), p, gm->stepX);
            std::string where;
            const int state = StateOf(p, box, solids, where);
            book.Ball(b, state, p, where);
        }
    };
    t.games = 1;
    while (t.volleys < volleys) {
        // Until the player may aim, or the game is lost.
        int waited = 0;
        // 600 frames of 1/60 s are 10 s of game time; a game that lets no one aim by then is
        // replayed like a lost one.
        while (!player->aiming() && !gm->isGameOver() && waited < 600) {
            Frame();
            ++waited;
        }
        if (gm->isGameOver() || waited >= 600) {
            ++t.games;
            gm->OnReplayButtonClicked();
            continue;
        }
        float angle = aimer.Next(80);
        Vec2 pull = FromUp(angle);
        // The same pull is tried to the other side: (0.64, 0.77), refused, becomes (-0.64, 0.77).
        if (!player->Fires({pull.x, pull.y, 0})) pull.x = -pull.x;  // at the wall it stands by
        // If that is refused too, no volley is counted and the next pass draws a fresh angle.
        if (!player->Fire({pull.x, pull.y, 0})) continue;
        ++t.volleys;
        book.Forget();
        // The loop below ends when the handler has raised turnsEnded past this value.
        const int endedBefore = turnsEnded;
        inVolley = true;
        int64_t steps0 = t.steps;
        bool over = false;
        while (turnsEnded == endedBefore && !gm->isGameOver()) {
            Frame();
            if (t.steps - steps0 > kTurnBoundSteps) {
                ++t.unended;
                book.Note(fmt::format("volley {}: the turn did not end in {} steps", t.volleys, kTurnBoundSteps), 3);
                over = true;
                break;
            }
        }
        t.longestTurnSteps = std::max(t.longestTurnSteps, t.steps - steps0);
        inVolley = false;
        // Only an abandoned turn is replayed here. A lost game is left to the check at the top of
        // the loop, so it adds one game and not two.
        if (over) {
            ++t.games;
            gm->OnReplayButtonClicked();
        }
    }
}

// ---------------------------------------------------------------- the turret game
void SoakVelk(Tally& t, Aimer& aimer, int volleys) {
    using namespace Brevan::Vorta;
    engine::World& world = engine::World::Get();
    if (!world.LoadScene("BallVelk")) return;
    Frame();
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->player) return;
    Player* turret = gm->player.get();
    FaultBook book(t);
    struct Flight {
        bool flying = false;
        int64_t since = 0;
    };
    std::map<const Ball*, Flight> flights;
    // Balls whose handler is already chained. Chaining twice would run the check twice for one
    // return, and the second run would find no flight and report a miscount.
    std::set<const Ball*> wrapped;
    std::vector<engine::Handle<Ball>> balls;
    auto wrap = [&] {
        for (Ball* b : world.FindObjectsOfType<Ball>(true)) {
            if (!wrapped.insert(b).second) continue;
            balls.emplace_back(b);
            auto inner = b->OnFinishedUse;
            b->OnFinishedUse = [&, inner](Ball* ball) {
                Flight& f = flights[ball];
                // A flight first seen at step 100 and ended at step 340 lasted 240.
                if (f.flying) t.longestTurnSteps = std::max(t.longestTurnSteps, t.steps - f.since);
                if (!f.flying) {
                    ++t.miscounted;
                    book.Note(fmt::format("shot {}: a ball went back to the queue without a flight", t.volleys), 4);
                }
                f.flying = false;
                if (inner) inner(ball);
            };
        }
    };
    wrap();
    Env::Install();
    // Read once, so the bounds are those of the screen at the start of the run.
    const auto rect = gm->screenRect;
    const Box box{rect.xMin(), rect.xMax(), rect.yMin(), rect.yMax()};
    Env::Checker() = [&] {
        ++t.steps;
        for (auto& h : balls) {
            Ball* b = h.get();
            if (!b || !b->gameObject()->activeInHierarchy() || !b->checkCollision) continue;
            Flight& f = flights[b];
            // The driver never fires here, so a shot is counted when a step first finds the ball
            // flying. That also makes this check what moves the driver's loop on.
            if (!f.flying) {
                f.flying = true;
                f.since = t.steps;
                ++t.volleys;
            } else if (t.steps - f.since > kTurnBoundSteps) {
                ++t.unended;
                book.Note(fmt::format("shot {}: a ball still flies after {} steps", t.volleys, kTurnBoundSteps), 3);
                // Starting the clock again makes this one fault per bound and not one per step: a
                // ball flying since step 100 is reported at 30101 and next at 60102.
                f.since = t.steps;
            }
            ++t.ballSteps;
            const Vec3 p3 = b->transform()->position();
            const Vec2 p{p3.x, p3.y};
            std::vector<engine::Collider2D*> solids;
            for (auto& c : gm->cells)
                if (c) AddNear(solids, c->gameObject(), p, gm->stepX);
            std::string where;
            const int state = StateOf(p, box, solids, where);
            book.Ball(b, state, p, where);
        }
    };
    t.games = 1;
    engine::render::Camera* cam = engine::render::Camera::main();
    // No volley count is -1, so the first pass already aims; after that a new angle is drawn only
    // when a shot has been counted.
    int64_t aimedAt = -1;
    while (t.volleys < volleys) {
        if (gm->isGameOver()) {
            ++t.games;
            gm->OnReplayButtonClicked();
            wrap();
        }
        if (t.volleys != aimedAt && cam) {
            aimedAt = t.volleys;
            // A point 3 units from the world's origin, turned into screen coordinates because this
            // game is aimed through the pointer.
            const Vec2 d = FromUp(aimer.Next(180)) * 3.0f;
            const Vec3 s = cam->WorldToScreenPoint({d.x, d.y, 0});
            engine::input::InjectPointerMove(0, {s.x, s.y});
        }
        Frame();
        // Balls made during the frame have no chained handler yet, and the check does not look at
        // them until they are wrapped.
        if (turret->madeBalls() > static_cast<int>(wrapped.size())) wrap();
    }
}

// ---------------------------------------------------------------- the ball-and-shapes game
void SoakQuib(Tally& t, Aimer& aimer, int volleys) {
    using namespace MiniGamesBall;
    engine::World& world = engine::World::Get();
    if (!world.LoadScene("BallQuib")) return;
    Frame();
    GameMgrBall* gm = GameMgrBall::Instance();
    if (!gm) return;
    engine::GameObject* states = gm->transform()->Find("States")->gameObject();
    auto* guide = states->GetComponent<GuideState>();
    auto* input = states->GetComponent<InputState>();
    auto* over = states->GetComponent<GameOverState>();
    // Gives the guide up to half a second to come on before it is switched off, so that it does
    // not come on later over the input state.
    for (int i = 0; i < 30 && !guide->enabled(); ++i) Frame();
    guide->setEnabled(false);
    input->setEnabled(true);
    FaultBook book(t);
    // The field's fixed colliders: walls, floor, ceiling and bumpers (not the channels' triggers).
    std::vector<engine::Collider2D*> fixed;
    // Gathered once per scene. Shapes and balls are left out because they come and go; the shapes
    // near a ball are added at each step.
    for (engine::Collider2D* c : world.FindObjectsOfType<engine::Collider2D>(false))
        if (!c->isTrigger() && !c->GetComponent<Shape>() && !c->GetComponent<Ball>()) fixed.push_back(c);
    const Box box{-3.5f, 3.5f, look::kFloorTop - 0.3f, look::kCeiling + 1.2f};
    bool inVolley = false;
    Env::Install();
    Env::Checker() = [&] {
        if (!inVolley) return;
        ++t.steps;
        // Each ball counted once: those still to come and those in flight are the ones awaited.
        const int32_t awaited = gm->needCreateBalls + static_cast<int32_t>(gm->_listBallUsing.size());
        if (gm->needReleaseBalls != awaited) {
            ++t.miscounted;
            book.Note(fmt::format("volley {}: {} balls awaited, {} to come and {} in flight", t.volleys, gm->needReleaseBalls,
                                  gm->needCreateBalls, gm->_listBallUsing.size()), 4);
            // Puts the game's own count right, so one slip is one fault and the turn can still
            // end. With 5 awaited but 1 to come and 3 in flight, it becomes 4.
            gm->needReleaseBalls = awaited;
        }
        for (auto& h : gm->_listBallUsing) {
            engine::GameObject* go = h.get();
            if (!go || !go->activeInHierarchy()) continue;
            ++t.ballSteps;
            const Vec3 p3 = go->transform()->position();
            const Vec2 p{p3.x, p3.y};
            std::vector<engine::Collider2D*> solids = fixed;
            AddShapesNear(solids, gm->SpwanManager->Spwans, p);
            std::string where;
            const int state = StateOf(p, box, solids, where);
            book.Ball(go, state, p, where);
        }
    };
    t.games = 1;
    while (t.volleys < volleys) {
        int waited = 0;
        while (!(input->enabled() && !input->isOnShoot) && !over->enabled() && waited < 600) {
            Frame();
            ++waited;
        }
        if (over->enabled() || waited >= 600) {
            ++t.games;
            // Both ways back into play get used in turn: the first loss makes `games` 2 and
            // replays, the second makes it 3 and revives.
            if (t.games % 2) gm->Relive();
            else gm->OnReplayBtnClick();
            Frame();
            continue;
        }
        const Vec2 d = FromUp(aimer.Next(90));
        const Vec3 from = input->launch->transform()->position();
        // The launcher shoots down, so y is flipped: 30 degrees aims at a point 1.5 to the side
        // and 2.6 below it. The aim has to be set before Fire.
        input->Aim(from + Vec3(d.x, -d.y, 0) * 3.0f);
        input->Fire();
        ++t.volleys;
        book.Forget();
        inVolley = true;
        const int64_t steps0 = t.steps;
        bool stuck = false;
        while (!(input->enabled() && !input->isOnShoot) && !over->enabled()) {
            Frame();
            if (t.steps - steps0 > kTurnBoundSteps) {
                ++t.unended;
                book.Note(fmt::format("volley {}: the turn did not end in {} steps", t.volleys, kTurnBoundSteps), 3);
                stuck = true;
                break;
            }
        }
        t.longestTurnSteps = std::max(t.longestTurnSteps, t.steps - steps0);
        inVolley = false;
        if (stuck) {
            ++t.games;
            gm->OnReplayBtnClick();
            // The turn was cut off with balls still moving, so the states are switched by hand to
            // let the next pass aim.
            states->GetComponent<BallMoveState>()->setEnabled(false);
            input->setEnabled(true);
        }
    }
}

// ---------------------------------------------------------------- the earlier version
// Plays the earlier version until `volleys` volleys in all have been fired, in one opening of its
// scene.
void EarlierSession(Tally& t, Aimer& aimer, int volleys) {
    using namespace Quib;
    engine::World& world = engine::World::Get();
    if (!world.LoadScene("BallQuibEarlier")) return;
    Frame();
    QuibGameManager* gm = QuibGameManager::Instance();
    if (!gm) return;
    engine::GameObject* states = gm->transform()->Find("States")->gameObject();
    auto* guide = states->GetComponent<GuideState>();
    auto* input = states->GetComponent<InputState>();
    for (int i = 0; i < 30 && !guide->enabled(); ++i) Frame();
    guide->setEnabled(false);
    input->setEnabled(true);
    FaultBook book(t);
    std::vector<engine::Collider2D*> fixed;
    for (engine::Collider2D* c : world.FindObjectsOfType<engine::Collider2D>(false))
        if (!c->isTrigger() && !c->GetComponent<Shape>() && !c->GetComponent<Ball_Quib>()) fixed.push_back(c);
    SpwanManager* rows = gm->GetSpwanManager();
    const Box box{-3.5f, 3.5f, MiniGamesBall::look::kFloorTop - 0.3f, MiniGamesBall::look::kCeiling + 1.2f};
    bool inVolley = false;
    Env::Install();
    Env::Checker() = [&] {
        if (!inVolley) return;
        ++t.steps;
        int32_t flying = 0;
        // This version's balls are found by searching the scene at each step, and one not yet
        // released counts as flying.
        for (Ball_Quib* b : world.FindObjectsOfType<Ball_Quib>(false)) {
            if (b->released()) continue;
            ++flying;
            ++t.ballSteps;
            const Vec3 p3 = b->transform()->position();
            const Vec2 p{p3.x, p3.y};
            std::vector<engine::Collider2D*> solids = fixed;
            AddShapesNear(solids, rows->Spwans, p);
            std::string where;
            const int state = StateOf(p, box, solids, where);
            book.Ball(b, state, p, where);
        }
        if (gm->needReleaseBalls != gm->CreateBalls() + flying) {
            ++t.miscounted;
            book.Note(fmt::format("volley {}: {} balls awaited, {} to come and {} in flight", t.volleys, gm->needReleaseBalls,
                                  gm->CreateBalls(), flying), 4);
            gm->needReleaseBalls = gm->CreateBalls() + flying;
        }
    };
    // Added to, not set to 1, because one tally runs through several openings of the scene.
    ++t.games;
    while (t.volleys < volleys) {
        int waited = 0;
        while (!(input->enabled() && !input->isOnShoot) && waited < 600) {
            Frame();
            ++waited;
        }
        // There is no game-over state to fall back on here, so a wait that runs out is a fault and
        // closes the session.
        if (waited >= 600) {
            book.Note(fmt::format("volley {}: the rows did not let the player aim again", t.volleys), 3);
            ++t.unended;
            break;
        }
        const Vec2 d = FromUp(aimer.Next(90));
        const Vec3 from = input->launch->transform()->position();
        input->Aim(from + Vec3(d.x, -d.y, 0) * 3.0f);
        input->Fire();
        ++t.volleys;
        book.Forget();
        inVolley = true;
        const int64_t steps0 = t.steps;
        bool stuck = false;
        while (!(input->enabled() && !input->isOnShoot)) {
            Frame();
            if (t.steps - steps0 > kTurnBoundSteps) {
                ++t.unended;
                book.Note(fmt::format("volley {}: the turn did not end in {} steps", t.volleys, kTurnBoundSteps), 3);
                stuck = true;
                break;
            }
        }
        t.longestTurnSteps = std::max(t.longestTurnSteps, t.steps - steps0);
        inVolley = false;
        if (stuck) break;  // no game over to start again from: the session ends here
    }
}

// The earlier version never ends a game and its numbers grow with every step, so the run opens
// its scene again every 100 volleys, as a player's sitting would.
void SoakQuibEarlier(Tally& t, Aimer& aimer, int volleys) {
    // The session takes a running total, not a number of its own: 250 volleys are played up to
    // 100, then 200, then 250.
    while (t.volleys < volleys) {
        const int64_t before = t.volleys;
        EarlierSession(t, aimer, static_cast<int>(std::min<int64_t>(volleys, t.volleys + kEarlierSitting)));
        // A session that fired nothing would do so again, and the loop would never end.
        if (t.volleys == before) break;
    }
}

}  // namespace

// These are the names the drivers load their scenes by, except that the earlier version is matched
// here too by GameNamed.
const char* NameOf(Game g) {
    switch (g) {
        case Game::Moru: return "BallMoru";
        case Game::Velk: return "BallVelk";
        case Game::Quib: return "BallQuib";
        case Game::QuibEarlier: return "BallQuibEarlier";
    }
    return "?";
}

const char* NameOf(Aim a) {
    switch (a) {
        case Aim::Random: return "random";
        case Aim::Shallow: return "shallow";
        case Aim::Corners: return "corners";
        case Aim::Steep: return "steep";
    }
    return "?";
}

// The match is exact, case included, and `out` is left alone when nothing matches.
bool GameNamed(const std::string& name, Game& out) {
    for (Game g : kGames)
        if (name == NameOf(g)) {
            out = g;
            return true;
        }
    return false;
}

void Tally::Add(const Tally& o) {
    volleys += o.volleys;
    games += o.games;
    steps += o.steps;
    ballSteps += o.ballSteps;
    outside += o.outside;
    inside += o.inside;
    unended += o.unended;
    miscounted += o.miscounted;
    // The longest turn is a maximum over the runs, not a sum like the counts above.
    longestTurnSteps = std::max(longestTurnSteps, o.longestTurnSteps);
    for (const auto& n : o.notes)
        if (notes.size() < kMaxNotes) notes.push_back(n);
}

Tally Soak(Game game, Aim aim, uint64_t seed, int volleys) {
    Tally t;
    // Made before a driver runs, as loading a scene needs its registrations, and torn down when
    // Soak returns.
    Env env(seed);
    Aimer aimer(aim, seed);
    switch (game) {
        case Game::Moru: SoakMoru(t, aimer, volleys); break;
        case Game::Velk: SoakVelk(t, aimer, volleys); break;
        case Game::Quib: SoakQuib(t, aimer, volleys); break;
        case Game::QuibEarlier: SoakQuibEarlier(t, aimer, volleys); break;
    }
    // The checker refers to locals of the driver that has just returned, so it must not run again.
    Env::Checker() = nullptr;
    return t;
}

}  // namespace ballsoak
