#include "games/arena_snake/CollisionSystem.h"

#include <algorithm>
#include <cmath>

#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Player.h"

namespace Brevan::Kesmiro {

namespace {
int ClampCell(float v, int res) {
    if (!(v > 0)) return 0;  // negative and NaN
    if (v >= static_cast<float>(res)) return res - 1;
    return std::min(static_cast<int>(v), res - 1);
}

void Mark(std::vector<uint64_t>& bits, size_t k, bool on) {
    const uint64_t m = uint64_t(1) << (k & 63);
    if (on) bits[k >> 6] |= m;
    else bits[k >> 6] &= ~m;
}

bool IsSnakeEntryOf(const ColInfo& e, int playerId) { return !e.isStatic && e.playerID == playerId; }

// A large arena's snakes lie far apart in memory: a pass asks for the next ones' objects and heads
// while it handles this one.
void PrefetchSnakes(const std::vector<std::unique_ptr<Player>>& players, size_t k) {
    if (k + 2 < players.size()) __builtin_prefetch(players[k + 2].get());
    if (k + 1 < players.size()) __builtin_prefetch(players[k + 1]->bodyParts.data());
}
}  // namespace

void CollisionSystem::Start(int res, int eggs) {
    resolution = res;
    const size_t n = static_cast<size_t>(res) * static_cast<size_t>(res);
    cells_.clear();
    cells_.reserve(n);
    for (size_t k = 0; k < n; ++k) cells_.emplace_back(&pool_);
    sums_.assign(n, {});
    for (auto* marks : {&topMarks_, &foodMarks_, &snakeMarks_}) marks->assign((n + 63) / 64, 0);
    RandomSource& rnd = gm_.random();
    for (int k = 0; k < eggs; ++k) {
        int x = rnd.Range(1, res - 1);
        int y = rnd.Range(1, res - 1);
        Sprite s = rnd.Range(0, 4) == 0 ? Sprite::Egg1 : Sprite::Egg4;
        int obj = gm_.pool.MakeEgg({static_cast<float>(x), static_cast<float>(y), 0}, s);
        cell(x, y).emplace_back(0.5f, obj, false);
    }
}

void CollisionSystem::Marks(size_t k) {
    const Summary& m = sums_[k];
    Mark(topMarks_, k, m.top != -1);
    Mark(foodMarks_, k, m.food > 0);
    Mark(snakeMarks_, k, m.snakes > 0);
    Cell& c = cells_[k];
    if (c.empty() && c.capacity() > 0) Cell(&pool_).swap(c);  // its storage back to the pool
}

void CollisionSystem::Resummarise(size_t k) {
    const Cell& c = cells_[k];
    Summary& m = sums_[k];
    m.top = c.empty() ? -1 : c.back().playerID;
    m.food = static_cast<uint32_t>(std::count_if(c.begin(), c.end(), [](const ColInfo& e) { return e.isStatic; }));
    m.snakes = static_cast<uint32_t>(c.size()) - m.food;
    Marks(k);
}

void CollisionSystem::RemoveEntriesOf(size_t k, int playerId) {
    if (!Has(snakeMarks_, k)) return;  // most tails lie where no snake left an entry
    Cell& c = cells_[k];
    const size_t before = c.size();
    std::erase_if(c, [playerId](const ColInfo& e) { return IsSnakeEntryOf(e, playerId); });
    if (c.size() == before) return;
    Summary& m = sums_[k];
    m.snakes -= static_cast<uint32_t>(before - c.size());
    m.top = c.empty() ? -1 : c.back().playerID;
    Marks(k);
}

int CollisionSystem::CellOf(float x, float y) const { return ClampCell(x, resolution) + resolution * ClampCell(y, resolution); }

void CollisionSystem::Prefetch(engine::Vec3 at) const {
    const size_t k = static_cast<size_t>(CellOf(at.x, at.y));
    __builtin_prefetch(&cells_[k]);
    __builtin_prefetch(&sums_[k]);
}

void CollisionSystem::AddBodyPart(int playerID, float size, int index, float x, float y) {
    const size_t k = static_cast<size_t>(CellOf(x, y));
    cells_[k].emplace_back(playerID, size, index);
    Summary& m = sums_[k];
    m.top = playerID;
    ++m.snakes;
    Mark(topMarks_, k, playerID != -1);
    Mark(snakeMarks_, k, true);
}

void CollisionSystem::RemoveBodyPart(int playerID, float x, float y) { RemoveEntriesOf(static_cast<size_t>(CellOf(x, y)), playerID); }

void CollisionSystem::AddDeadBody(const GameObj& part) {
    if (part.Transform >= 0) {
        // The object takes the part's place, size and angle now that it lies as food.
        SceneObj& o = gm_.pool.obj(part.Transform);
        o.food = true;
        o.position = part.Position();
        o.scale = part.Scale();
        o.angle = part.ForwardAngle();
    }
    const size_t k = static_cast<size_t>(CellOf(part.Position().x, part.Position().y));
    cells_[k].emplace_back(part.Scale(), part.Transform, true);
    Summary& m = sums_[k];
    m.top = -1;
    ++m.food;
    Mark(topMarks_, k, false);
    Mark(foodMarks_, k, true);
}

void CollisionSystem::ClearPlayer(int playerId) {
    for (size_t k = 0; k < cells_.size(); ++k) RemoveEntriesOf(k, playerId);
}

void CollisionSystem::ClearPlayerCells(int playerId, const std::vector<int>& cells) {
    for (int i : cells) RemoveEntriesOf(static_cast<size_t>(i), playerId);
}

void CollisionSystem::PruneCells(int playerId, std::vector<int>& cells) {
    if (stamp_.size() != cells_.size()) stamp_.assign(cells_.size(), 0);
    if (++stampGen_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        stampGen_ = 1;
    }
    // Newest first, so that of a cell listed twice the newest listing stays; then back in order.
    size_t keep = cells.size();
    for (size_t k = cells.size(); k-- > 0;) {
        const int i = cells[k];
        uint32_t& st = stamp_[static_cast<size_t>(i)];
        if (st == stampGen_) continue;
        st = stampGen_;
        const auto& c = cells_[static_cast<size_t>(i)];
        if (std::any_of(c.begin(), c.end(), [playerId](const ColInfo& e) { return IsSnakeEntryOf(e, playerId); }))
            cells[--keep] = i;
    }
    cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(keep));
}

int CollisionSystem::castCheck(int i, int j, int id) const {
    if (i < 0 || j < 0 || i > resolution - 1 || j > resolution - 1) return 0;
    const size_t k = static_cast<size_t>(i + resolution * j);
    if (!Has(topMarks_, k)) return -1;  // empty, or food on top
    const int answer = sums_[k].top;
    return answer == id ? -1 : answer;
}

std::pair<int, float> CollisionSystem::Cast(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player,
                                            float stepLength) {
    Vec2 step = Normalized(XY(direction)) * stepLength;
    // A heading of zero (or NaN) never advances: nothing is hit.
    if (SqrLength(step) == 0 || !std::isfinite(start.x) || !std::isfinite(start.y)) return {-1, maxDistance};
    Vec2 s = XY(start), sample = s;
    int steps = 0;
    for (;;) {
        sample += step;
        // Nearest whole numbers, halves to the even one (the default rounding mode).
        double rx = std::nearbyint(static_cast<double>(sample.x)), ry = std::nearbyint(static_cast<double>(sample.y));
        int i = rx < -1 ? -1 : (rx > resolution ? resolution : static_cast<int>(rx));
        int j = ry < -1 ? -1 : (ry > resolution ? resolution : static_cast<int>(ry));
        int answer = castCheck(i, j, player.playerID);
        if (answer != -1) {
            player.PlayBoynuzAnimation();
            return {answer, static_cast<float>(steps)};
        }
        if (SqrLength(sample - s) > maxDistance * maxDistance) return {-1, maxDistance};
        ++steps;
    }
}

std::pair<int, float> CollisionSystem::RayCastForPlayers(engine::Vec3 start, engine::Vec3 direction, float maxDistance,
                                                         Player& player) {
    return Cast(start, direction, maxDistance, player, 0.5f);
}

std::pair<int, float> CollisionSystem::RayCast(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player) {
    return Cast(start, direction, maxDistance, player, 1.0f);
}

void CollisionSystem::CheckPlayerCollisions(const std::vector<std::unique_ptr<Player>>& players) {
    for (size_t k = 0; k < players.size(); ++k) {
        PrefetchSnakes(players, k);
        Player& S = *players[k];
        const GameObj& sh = S.head();
        auto [hit, steps] = RayCastForPlayers(sh.Position(), S.direction(), 4, S);
        (void)steps;
        Player* T = gm_.GetPlayerWithID(hit);
        if (!T || T->isUsingGhostBooster) continue;
        const Vec2 m = XY(sh.Position() + S.direction() / 5.0f);
        const float hs = sh.Scale();
        for (size_t i = 0; i < T->bodyParts.size(); ++i) {
            const GameObj& p = T->bodyParts[i];
            float reach = (p.Scale() + hs) / 2;
            if (p.Scale() <= hs && SqrLength(XY(p.Position()) - m) < reach * reach) {
                T->Loose(static_cast<int>(i), S.IsPlayer());
                break;
            }
        }
    }
}

void CollisionSystem::PlayersToStaticCollision(const std::vector<std::unique_ptr<Player>>& players) {
    const int last = resolution - 1;
    for (size_t k = 0; k < players.size(); ++k) {
        PrefetchSnakes(players, k);
        Player& S = *players[k];
        const GameObj& sh = S.head();
        const Vec2 m = XY(sh.Position()) + Normalized(XY(S.direction())) / 5.0f;
        const float hs = sh.Scale();
        int x0 = ClampCell(m.x - 1, last + 1), x1 = ClampCell(m.x + 1, last + 1);
        int y0 = ClampCell(m.y - 1, last + 1), y1 = ClampCell(m.y + 1, last + 1);
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                const size_t ci = static_cast<size_t>(x + resolution * y);
                if (!Has(foodMarks_, ci)) continue;
                Cell& c = cells_[ci];
                for (size_t e = 0; e < c.size();) {
                    const ColInfo info = c[e];
                    if (!info.isStatic || info.size > hs) {
                        ++e;
                        continue;
                    }
                    const SceneObj& food = gm_.pool.obj(info.go);
                    float reach = info.size / 2 + hs / 3;
                    if (SqrLength(XY(food.position) - m) >= reach * reach) {
                        ++e;
                        continue;
                    }
                    S.PlayBoynuzAnimation();
                    // A snake that died in this frame's cut pass clears the food but no longer
                    // grows: growing would hang new parts on a snake that is about to be dropped.
                    if (!S.isDead) S.Earn(info.isDeadbody ? 4 : 3);
                    if (S.IsPlayer()) {
                        if (!S.isDead) gm_.xp().AddEatableMass();
                        gm_.particles.PlayParticle(food.position);
                        gm_.menus().PlayEatAudio();
                    } else if (particlePlay) {
                        gm_.particles.PlayParticle(food.position);
                    }
                    particlePlay = !particlePlay;
                    gm_.pool.Hide(info.go);
                    c.erase(c.begin() + static_cast<std::ptrdiff_t>(e));
                    Summary& sum = sums_[ci];
                    --sum.food;
                    sum.top = c.empty() ? -1 : c.back().playerID;
                    Marks(ci);
                }
            }
        }
    }
}

size_t CollisionSystem::EntryCount() const {
    size_t n = 0;
    for (const auto& c : cells_) n += c.size();
    return n;
}

size_t CollisionSystem::SnakeEntryCount() const {
    size_t n = 0;
    for (const auto& c : cells_)
        for (const ColInfo& e : c) n += !e.isStatic;
    return n;
}

}  // namespace Brevan::Kesmiro
