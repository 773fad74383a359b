#pragma once
// The arena's grid of one-unit cells and its two contact passes: the cut pass (a head that reaches
// another snake's part cuts it there) and the eating pass (a head eats the food around its mouth).
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/LargePages.h"

namespace Brevan::Kesmiro {

class GameManager;
class GameObj;
class Player;

struct ColInfo {
    int playerID = -1;
    float size = 0;
    int index = 0;
    bool isStatic = false;
    bool isDeadbody = false;
    int go = -1;  // the food's scene object
    ColInfo() = default;
    ColInfo(int id, float s, int i) : playerID(id), size(s), index(i) {}
    ColInfo(float s, int obj, bool deadBody) : playerID(-1), size(s), isStatic(true), isDeadbody(deadBody), go(obj) {}
};

class CollisionSystem {
public:
    // A cell: its entries, oldest first, and its summary (the id of its newest entry: what castCheck
    // shows, -1 for food or none; its number of food entries) in one record, so that a change or a
    // look at a cell reads one line of the grid. The entries' storage comes from the grid's pool, and
    // an empty cell gives it back, so that entries coming and going allocate nothing once the pool
    // has grown to the arena's working size.
    class alignas(32) Cell {
    public:
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const ColInfo& operator[](size_t i) const { return data_[i]; }
        const ColInfo& back() const { return data_[size_ - 1]; }
        const ColInfo* begin() const { return data_; }
        const ColInfo* end() const { return data_ + size_; }

    private:
        friend class CollisionSystem;
        ColInfo* data_ = nullptr;
        uint32_t size_ = 0, capacity_ = 0;
        int32_t top_ = -1;
        uint32_t food_ = 0;
    };

    // A cell as tests and set-ups see it: its entries to read, and adding one the way the grid's
    // own changes do.
    class CellRef {
    public:
        template <class... A>
        const ColInfo& emplace_back(A&&... a) {
            g_.Push(k_, ColInfo(std::forward<A>(a)...));
            g_.Resummarise(k_);
            return c().back();
        }
        size_t size() const { return c().size(); }
        bool empty() const { return c().empty(); }
        const ColInfo& operator[](size_t i) const { return c()[i]; }
        const ColInfo& back() const { return c().back(); }
        const ColInfo* begin() const { return c().begin(); }
        const ColInfo* end() const { return c().end(); }

    private:
        friend class CollisionSystem;
        CellRef(CollisionSystem& g, size_t k) : g_(g), k_(k) {}
        const Cell& c() const { return g_.cells_[k_]; }
        CollisionSystem& g_;
        size_t k_;
    };

    // With `largePages`, the entries' storage comes in large pages (a large arena's).
    CollisionSystem(GameManager& gm, bool largePages) : gm_(gm), pages_(largePages) {}

    // Builds the grid (`resolution` cells a side) and lays `eggs` eggs.
    void Start(int resolution, int eggs);

    // The cell of a position for storing: the whole parts toward zero, clamped to the grid.
    int CellOf(float x, float y) const;
    void AddBodyPart(int playerID, float size, int index, float x, float y);
    void RemoveBodyPart(int playerID, float x, float y);
    void AddDeadBody(const GameObj& part);
    // Removes every entry of one id from the whole grid, and from a list of cells.
    void ClearPlayer(int playerId);
    void ClearPlayerCells(int playerId, const std::pmr::vector<int>& cells);
    // Removes the cells of a list that no longer hold an entry of the id (and repeats).
    void PruneCells(int playerId, std::pmr::vector<int>& cells);
    // Asks the memory for the cell at a position ahead of a snake's step there (a large arena's
    // grid does not fit the caches).
    void Prefetch(engine::Vec3 at) const;

    void CheckPlayerCollisions(const std::vector<std::unique_ptr<Player>>& players);
    void PlayersToStaticCollision(const std::vector<std::unique_ptr<Player>>& players);
    // The cut ray: the id hit and the steps taken; (-1, maxDistance) when nothing is hit.
    std::pair<int, float> RayCastForPlayers(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player);
    std::pair<int, float> RayCast(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player);
    int castCheck(int i, int j, int id) const;
    bool BorderCheck(int i, int j) const { return i < 0 || j < 0 || i >= resolution || j >= resolution; }

    CellRef cell(int i, int j) { return {*this, static_cast<size_t>(i + resolution * j)}; }
    size_t EntryCount() const;
    size_t SnakeEntryCount() const;

    int resolution = 100;
    bool particlePlay = true;

private:
    std::pair<int, float> Cast(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player, float stepLength);
    // Cell k changed: its summary and marks again from its entries.
    void Resummarise(size_t k);
    void Marks(size_t k);
    // Appends an entry to cell k (its summary is the caller's), and takes entry e out of it.
    void Push(size_t k, const ColInfo& e);
    void Erase(size_t k, size_t e);
    // Gives an empty cell's storage back to the pool.
    void Release(Cell& c);
    // Removes the snake entries of an id from cell k.
    void RemoveEntriesOf(size_t k, int playerId);

    // A bit a cell, small enough to stay in the caches of a large arena: whether its newest entry
    // is a snake's, whether it holds food, whether it holds snake entries; the three words of 64
    // cells side by side, so that a change to a cell writes one line. The ray, the eating pass and
    // the tail's clearing read a cell's record only where its bit says so.
    struct MarkWords {
        uint64_t top = 0, food = 0, snakes = 0;
    };
    static uint64_t Bit(size_t k) { return uint64_t(1) << (k & 63); }
    bool HasTop(size_t k) const { return marks_[k >> 6].top & Bit(k); }
    bool HasFood(size_t k) const { return marks_[k >> 6].food & Bit(k); }
    bool HasSnakes(size_t k) const { return marks_[k >> 6].snakes & Bit(k); }

    GameManager& gm_;
    engine::platform::LargePageResource pages_;
    std::pmr::unsynchronized_pool_resource pool_{&pages_};
    // A large arena's records are tens of MB read at random, one or two a snake and pass: large
    // pages keep those reads from missing the address cache as well.
    using Cells = std::vector<Cell, engine::platform::LargePageAllocator<Cell>>;
    Cells cells_;
    std::vector<MarkWords> marks_;
    std::vector<uint32_t> stamp_;
    uint32_t stampGen_ = 0;

public:
    // The cells, to read (the grid's own changes keep its summaries and marks right).
    const Cells& map = cells_;
};

}  // namespace Brevan::Kesmiro
