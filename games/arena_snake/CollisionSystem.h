#pragma once
// The arena's grid of one-unit cells and its two contact passes: the cut pass (a head that reaches
// another snake's part cuts it there) and the eating pass (a head eats the food around its mouth).
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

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
    // A cell's entries, oldest first. Their storage comes from the grid's own pool, and an empty
    // cell gives its storage back, so that entries coming and going allocate nothing once the pool
    // has grown to the arena's working size.
    using Cell = std::pmr::vector<ColInfo>;

    // A cell as tests and set-ups see it: its entries to read, and adding one the way the grid's
    // own changes do.
    class CellRef {
    public:
        template <class... A>
        const ColInfo& emplace_back(A&&... a) {
            g_.cells_[k_].emplace_back(std::forward<A>(a)...);
            g_.Resummarise(k_);
            return g_.cells_[k_].back();
        }
        size_t size() const { return c().size(); }
        bool empty() const { return c().empty(); }
        const ColInfo& operator[](size_t i) const { return c()[i]; }
        const ColInfo& back() const { return c().back(); }
        Cell::const_iterator begin() const { return c().begin(); }
        Cell::const_iterator end() const { return c().end(); }

    private:
        friend class CollisionSystem;
        CellRef(CollisionSystem& g, size_t k) : g_(g), k_(k) {}
        const Cell& c() const { return g_.cells_[k_]; }
        CollisionSystem& g_;
        size_t k_;
    };

    explicit CollisionSystem(GameManager& gm) : gm_(gm) {}

    // Builds the grid (`resolution` cells a side) and lays `eggs` eggs.
    void Start(int resolution, int eggs);

    // The cell of a position for storing: the whole parts toward zero, clamped to the grid.
    int CellOf(float x, float y) const;
    void AddBodyPart(int playerID, float size, int index, float x, float y);
    void RemoveBodyPart(int playerID, float x, float y);
    void AddDeadBody(const GameObj& part);
    // Removes every entry of one id from the whole grid, and from a list of cells.
    void ClearPlayer(int playerId);
    void ClearPlayerCells(int playerId, const std::vector<int>& cells);
    // Removes the cells of a list that no longer hold an entry of the id (and repeats).
    void PruneCells(int playerId, std::vector<int>& cells);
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
    // Removes the snake entries of an id from cell k.
    void RemoveEntriesOf(size_t k, int playerId);
    static bool Has(const std::vector<uint64_t>& bits, size_t k) { return (bits[k >> 6] >> (k & 63)) & 1; }

    GameManager& gm_;
    std::pmr::unsynchronized_pool_resource pool_;
    std::vector<Cell> cells_;
    // Per cell, kept with its entries: the id of its newest entry (what castCheck shows: -1 for
    // food or none) and its numbers of food and snake entries.
    struct Summary {
        int32_t top = -1;
        uint32_t food = 0, snakes = 0;
    };
    std::vector<Summary> sums_;
    // A bit a cell, small enough to stay in the caches of a large arena: whether its newest entry
    // is a snake's, whether it holds food, whether it holds snake entries. The ray, the eating pass
    // and the tail's clearing read a cell's summary or entries only where its bit says so.
    std::vector<uint64_t> topMarks_, foodMarks_, snakeMarks_;
    std::vector<uint32_t> stamp_;
    uint32_t stampGen_ = 0;

public:
    // The cells, to read (the grid's own changes keep its summaries and marks right).
    const std::vector<Cell>& map = cells_;
};

}  // namespace Brevan::Kesmiro
