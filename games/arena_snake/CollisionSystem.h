#pragma once
// The arena's grid of one-unit cells and its two contact passes: the cut pass (a head that reaches
// another snake's part cuts it there) and the eating pass (a head eats the food around its mouth).
#include <cstdint>
#include <memory>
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

    void CheckPlayerCollisions(const std::vector<std::unique_ptr<Player>>& players);
    void PlayersToStaticCollision(const std::vector<std::unique_ptr<Player>>& players);
    // The cut ray: the id hit and the steps taken; (-1, maxDistance) when nothing is hit.
    std::pair<int, float> RayCastForPlayers(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player);
    std::pair<int, float> RayCast(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player);
    int castCheck(int i, int j, int id) const;
    bool BorderCheck(int i, int j) const { return i < 0 || j < 0 || i >= resolution || j >= resolution; }

    std::vector<ColInfo>& cell(int i, int j) { return map[static_cast<size_t>(i + resolution * j)]; }
    size_t EntryCount() const;
    size_t SnakeEntryCount() const;

    int resolution = 100;
    std::vector<std::vector<ColInfo>> map;
    bool particlePlay = true;

private:
    std::pair<int, float> Cast(engine::Vec3 start, engine::Vec3 direction, float maxDistance, Player& player, float stepLength);
    GameManager& gm_;
    std::vector<uint32_t> stamp_;
    uint32_t stampGen_ = 0;
};

}  // namespace Brevan::Kesmiro
