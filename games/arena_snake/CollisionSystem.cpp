/*
 * Keeps snake parts and food as entries in a square grid, and uses it to find which snake a head
 * is about to touch and which food it can eat. The grid only narrows the search: a cut or a meal
 * is settled by distance, from the positions of the parts and of the food's scene objects. A
 * change to a cell's entries must be followed by its summary and then its mark bits, because
 * readers skip a cell whose bit is clear. Start sizes the cells and the marks, so it has to run
 * before anything is stored or cast.
 */
#include "games/arena_snake/CollisionSystem.h"

#include <algorithm>
#include <cmath>

#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Player.h"

namespace Brevan::Kesmiro {

namespace {
// The limits are compared as floats before the cast, since casting a float beyond int's range is
// undefined. With res 100, -0.5 gives 0, 99.7 gives 99 and 250 gives 99.
int ClampCell(float v, int res) {
    if (!(v > 0)) return 0;  // negative and NaN
    if (v >= static_cast<float>(res)) return res - 1;
    return std::min(static_cast<int>(v), res - 1);
}

void Mark(uint64_t& word, uint64_t bit, bool on) {
    if (on) word |= bit;
    else word &= ~bit;
}

// A cell's first storage: room for the entries a head leaves while it crosses the cell (one a
// frame), or for a few pieces of food, so that a cell seldom grows while it is in use.
constexpr uint32_t kSnakeRoom = 16, kFoodRoom = 4;

// Food carries the id -1, so the isStatic test keeps it from matching even when -1 is asked for.
bool IsSnakeEntryOf(const ColInfo& e, int playerId) { return !e.isStatic && e.playerID == playerId; }

// A large arena's snakes lie far apart in memory: a pass asks for the next ones' objects and heads
// while it handles this one.
void PrefetchSnakes(const std::vector<std::unique_ptr<Player>>& players, size_t k) {
    // The object two places on is asked for now, because the next turn reads its bodyParts pointer
    // in order to ask for the parts.
    if (k + 2 < players.size()) __builtin_prefetch(players[k + 2].get());
    if (k + 1 < players.size()) __builtin_prefetch(players[k + 1]->bodyParts.data());
}
}  // namespace

void CollisionSystem::Start(int res, int eggs) {
    resolution = res;
    const size_t n = static_cast<size_t>(res) * static_cast<size_t>(res);
    for (Cell& c : cells_) {  // a grid started again gives its entries' storage back first
        // Release leaves a cell with entries alone, so the size is zeroed first.
        c.size_ = 0;
        Release(c);
    }
    // This overwrites the storage pointers, so the blocks must already be back in the pool.
    cells_.assign(n, Cell{});
    // Rounded up to whole words of 64 cells: 100 x 100 cells need 157 words.
    marks_.assign((n + 63) / 64, MarkWords{});
    RandomSource& rnd = gm_.random();
    for (int k = 0; k < eggs; ++k) {
        int x = rnd.Range(1, res - 1);
        int y = rnd.Range(1, res - 1);
        Sprite s = rnd.Range(0, 4) == 0 ? Sprite::Egg1 : Sprite::Egg4;
        int obj = gm_.pool.MakeEgg({static_cast<float>(x), static_cast<float>(y), 0}, s);
        // Adding through the CellRef also refreshes the summary and marks, without which the
        // eating pass would skip the egg. The false makes it a meal of 3 instead of a dead body's
        // 4.
        cell(x, y).emplace_back(0.5f, obj, false);
    }
}

// The pool must get back the same byte count it handed out, which is why capacity_ always holds
// the exact room of the block. Zeroing it makes the next Push choose a first room again.
void CollisionSystem::Release(Cell& c) {
    if (c.size_ > 0 || c.capacity_ == 0) return;
    pool_.deallocate(c.data_, c.capacity_ * sizeof(ColInfo), alignof(ColInfo));
    c.data_ = nullptr;
    c.capacity_ = 0;
}

// Leaves top_, food_ and the marks stale until the caller updates them. The entry must not lie in
// this same cell, as its block may be freed before the entry is read; callers pass a fresh one.
void CollisionSystem::Push(size_t k, const ColInfo& e) {
    Cell& c = cells_[k];
    if (c.size_ == c.capacity_) {
        // The first entry's kind picks the room, and a full cell doubles it: 4, 8, 16 for one
        // begun by food, 16, 32 for one begun by a snake.
        const uint32_t room = c.capacity_ > 0 ? 2 * c.capacity_ : e.isStatic ? kFoodRoom : kSnakeRoom;
        auto* data = static_cast<ColInfo*>(pool_.allocate(room * sizeof(ColInfo), alignof(ColInfo)));
        if (c.size_ > 0) std::copy(c.data_, c.data_ + c.size_, data);
        if (c.capacity_ > 0) pool_.deallocate(c.data_, c.capacity_ * sizeof(ColInfo), alignof(ColInfo));
        c.data_ = data;
        c.capacity_ = room;
    }
    c.data_[c.size_++] = e;
}

// Later entries slide down one place, so the order stays oldest first and back() is still the
// newest.
void CollisionSystem::Erase(size_t k, size_t e) {
    Cell& c = cells_[k];
    std::copy(c.data_ + e + 1, c.data_ + c.size_, c.data_ + e);
    --c.size_;
}

// Works from top_, food_ and size_, so those must be right beforehand. Cell 70 is bit 6 of word 1.
// Storage goes back last, and only if the cell is empty, so no pointer into the entries may be
// used after this.
void CollisionSystem::Marks(size_t k) {
    Cell& c = cells_[k];
    MarkWords& w = marks_[k >> 6];
    const uint64_t bit = Bit(k);
    Mark(w.top, bit, c.top_ != -1);
    Mark(w.food, bit, c.food_ > 0);
    Mark(w.snakes, bit, c.size_ > c.food_);
    Release(c);
}

// Recounts from the entries themselves, for a caller that does not know what kind of entry was
// added.
void CollisionSystem::Resummarise(size_t k) {
    Cell& c = cells_[k];
    c.top_ = c.empty() ? -1 : c.back().playerID;
    c.food_ = static_cast<uint32_t>(std::count_if(c.begin(), c.end(), [](const ColInfo& e) { return e.isStatic; }));
    Marks(k);
}

void CollisionSystem::RemoveEntriesOf(size_t k, int playerId) {
    if (!HasSnakes(k)) return;  // most tails lie where no snake left an entry
    Cell& c = cells_[k];
    // remove_if keeps the order of those that stay, so the last one is still the newest. The food
    // count needs no change, because only snake entries go.
    ColInfo* end = std::remove_if(c.data_, c.data_ + c.size_, [playerId](const ColInfo& e) { return IsSnakeEntryOf(e, playerId); });
    const uint32_t after = static_cast<uint32_t>(end - c.data_);
    if (after == c.size_) return;
    c.size_ = after;
    c.top_ = c.empty() ? -1 : c.back().playerID;
    Marks(k);
}

// Cells are numbered row by row: in a grid 100 wide, (3.7, 2.2) lies in cell 3 + 100 * 2 = 203.
int CollisionSystem::CellOf(float x, float y) const { return ClampCell(x, resolution) + resolution * ClampCell(y, resolution); }

// These are hints only: no state changes, and a wrong guess costs nothing but time.
void CollisionSystem::Prefetch(engine::Vec3 at) const {
    const size_t k = static_cast<size_t>(CellOf(at.x, at.y));
    __builtin_prefetch(&cells_[k]);
    __builtin_prefetch(&marks_[k >> 6]);
}

void CollisionSystem::AddBodyPart(int playerID, float size, int index, float x, float y) {
    const size_t k = static_cast<size_t>(CellOf(x, y));
    Push(k, ColInfo(playerID, size, index));
    // A snake entry was just added on top, so the summary and two bits are set directly with no
    // recount; the food count and its bit cannot have changed.
    cells_[k].top_ = playerID;
    MarkWords& w = marks_[k >> 6];
    Mark(w.top, Bit(k), playerID != -1);
    w.snakes |= Bit(k);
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
    Push(k, ColInfo(part.Scale(), part.Transform, true));
    Cell& c = cells_[k];
    // Food is now the newest entry, so castCheck sees nothing here even when older snake entries
    // lie beneath it.
    c.top_ = -1;
    ++c.food_;
    MarkWords& w = marks_[k >> 6];
    w.top &= ~Bit(k);
    w.food |= Bit(k);
}

void CollisionSystem::ClearPlayer(int playerId) {
    for (size_t k = 0; k < cells_.size(); ++k) RemoveEntriesOf(k, playerId);
}

// The numbers must come from CellOf on the same grid. A cell listed twice does no harm, as the
// second visit finds nothing left to remove.
void CollisionSystem::ClearPlayerCells(int playerId, const std::pmr::vector<int>& cells) {
    for (int i : cells) RemoveEntriesOf(static_cast<size_t>(i), playerId);
}

void CollisionSystem::PruneCells(int playerId, std::pmr::vector<int>& cells) {
    if (stamp_.size() != cells_.size()) stamp_.assign(cells_.size(), 0);
    // A cell counts as seen when its stamp equals this call's number, which saves clearing all
    // stamps each time. When the counter wraps to 0 they are cleared once, or very old stamps
    // could pass for new ones.
    if (++stampGen_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        stampGen_ = 1;
    }
    // Newest first, so that of a cell listed twice the newest listing stays; then back in order.
    size_t keep = cells.size();
    // The kept cells are packed at the back, never below k, so no unread number is overwritten.
    // With {5, 7, 5} and the id in both cells, the last 5 and the 7 stay, the first 5 is dropped,
    // and the erase leaves {7, 5}.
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

// Answers 0 off the grid, -1 where the ray may go on, and otherwise the id of the newest entry. A
// snake's own entry on top counts as free, whatever lies under it.
int CollisionSystem::castCheck(int i, int j, int id) const {
    if (i < 0 || j < 0 || i > resolution - 1 || j > resolution - 1) return 0;
    const size_t k = static_cast<size_t>(i + resolution * j);
    if (!HasTop(k)) return -1;  // empty, or food on top
    const int answer = cells_[k].top_;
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
        // The sample moves before it is looked up, so the starting point itself is never tested.
        sample += step;
        // Nearest whole numbers, halves to the even one (the default rounding mode).
        double rx = NearestWhole(sample.x), ry = NearestWhole(sample.y);
        // Far values are pulled to just outside the grid, which keeps the cast in int's range
        // while castCheck still sees them as off the grid.
        int i = rx < -1 ? -1 : (rx > resolution ? resolution : static_cast<int>(rx));
        int j = ry < -1 ? -1 : (ry > resolution ? resolution : static_cast<int>(ry));
        int answer = castCheck(i, j, player.playerID);
        if (answer != -1) {
            player.PlayBoynuzAnimation();
            return {answer, static_cast<float>(steps)};
        }
        // Tested after the lookup, so the first sample past maxDistance still counts: steps of 0.5
        // and a distance of 4 look as far as 4.5.
        if (SqrLength(sample - s) > maxDistance * maxDistance) return {-1, maxDistance};
        ++steps;
    }
}

std::pair<int, float> CollisionSystem::RayCastForPlayers(engine::Vec3 start, engine::Vec3 direction, float maxDistance,
                                                         Player& player) {
    // Half-unit steps look twice as often as RayCast's, so a cell crossed near its corner is less
    // easily jumped over.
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
        if (hit < 0) continue;  // nothing hit: no snake has a negative id
        Player* T = gm_.GetPlayerWithID(hit);
        // An id of 0, from a ray that left the grid, ends here too when no snake bears it.
        if (!T || T->isUsingGhostBooster) continue;
        const Vec2 m = XY(sh.Position() + S.direction() / 5.0f);
        const float hs = sh.Scale();
        // The ray only names the snake. Its parts are measured from the head backwards, and the
        // first one that is no bigger than this head and within half the two sizes is cut: sizes 1
        // and 1.4 touch below 1.2.
        for (size_t i = 0; i < T->bodyParts.size(); ++i) {
            const GameObj& p = T->bodyParts[i];
            float reach = (p.Scale() + hs) / 2;
            if (p.Scale() <= hs && SqrLength(XY(p.Position()) - m) < reach * reach) {
                T->Loose(static_cast<int>(i), S.IsPlayer());
                // Only one cut is made, and bodyParts is not indexed again after Loose.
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
        // One unit to each side of the mouth, clamped at the border: m.x = 10.4 covers columns 9
        // to 11.
        int x0 = ClampCell(m.x - 1, last + 1), x1 = ClampCell(m.x + 1, last + 1);
        int y0 = ClampCell(m.y - 1, last + 1), y1 = ClampCell(m.y + 1, last + 1);
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                const size_t ci = static_cast<size_t>(x + resolution * y);
                if (!HasFood(ci)) continue;
                Cell& c = cells_[ci];
                for (size_t e = 0; e < c.size();) {
                    // A copy, because Erase moves later entries into this slot.
                    const ColInfo info = c[e];
                    if (!info.isStatic || info.size > hs) {
                        ++e;
                        continue;
                    }
                    // The food's place is copied: growing the snake below may make scene objects
                    // and move the pool's table.
                    const engine::Vec3 foodAt = gm_.pool.obj(info.go).position;
                    // Food of 0.5 and a head of 1.2 give 0.25 + 0.4 = 0.65.
                    float reach = info.size / 2 + hs / 3;
                    if (SqrLength(XY(foodAt) - m) >= reach * reach) {
                        ++e;
                        continue;
                    }
                    S.PlayBoynuzAnimation();
                    // A snake that died in this frame's cut pass clears the food but no longer
                    // grows: growing would hang new parts on a snake that is about to be dropped.
                    if (!S.isDead) S.Earn(info.isDeadbody ? 4 : 3);
                    if (S.IsPlayer()) {
                        if (!S.isDead) gm_.xp().AddEatableMass();
                        gm_.particles.PlayParticle(foodAt);
                        gm_.menus().PlayEatAudio();
                    } else if (particlePlay) {
                        gm_.particles.PlayParticle(foodAt);
                    }
                    // Flips at every meal, the player's included, and decides whether the next
                    // computer snake's meal shows a particle.
                    particlePlay = !particlePlay;
                    gm_.pool.Hide(info.go);
                    // The next entry slides into place e, so e is not advanced. The count and the
                    // top must be set before Marks, which reads both.
                    Erase(ci, e);
                    --c.food_;
                    c.top_ = c.empty() ? -1 : c.back().playerID;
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
