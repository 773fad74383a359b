#pragma once
// A player model for the chain game, on the course seen as five lanes: it looks two lines
// ahead, takes the pickups in reach, pays the cheapest way through the blocks it cannot go
// round, and steers for a trigger block it sees once the chain can pay for it with balls to
// spare. The
// course tests run it on generated courses; the bot (ChainBot.h) steers the real scene with it.
#include <algorithm>
#include <array>
#include <vector>

namespace snake_test {

struct LaneCell {
    enum Kind { Empty, Block, Pickup } kind = Empty;
    int value = 0;
    bool trigger = false;
};

struct LaneLine {
    std::array<LaneCell, 5> cells{};
    std::array<bool, 4> wall{};  // a wall on the border right of column j in this line
};

struct LanePlan {
    int column = 2;       // where to be when the head meets the first line
    bool trigger = false;  // the plan destroys a trigger block
    bool survives = true;
};

class LanePlayer {
public:
    int horizon = 2;   // lines looked at ahead
    int sight = 5;     // lines within which a trigger block the chain can pay for is steered for
    int spare = 2;     // balls kept beyond a trigger's value
    bool wantsTrigger = true;

    // `ahead[0]` is the next line the head meets; `from` is the head's column and `reach` how many
    // columns it can still move before it meets that line (one a line after it).
    LanePlan Plan(const std::vector<LaneLine>& ahead, int from, int reach, int balls) const {
        best_ = {};
        bestValue_ = -1;
        depth_ = horizon;
        for (int k = 0; wantsTrigger && k < sight && k < static_cast<int>(ahead.size()); ++k)
            for (const LaneCell& c : ahead[static_cast<size_t>(k)].cells)
                if (c.trigger && balls > c.value + spare) depth_ = std::max(depth_, k + 1);
        Walk(ahead, 0, from, reach, balls, -1);
        LanePlan p;
        if (bestValue_ < 0) {  // every way loses the chain: go where it loses least
            p.column = from;
            p.survives = false;
            return p;
        }
        p.column = best_;
        p.trigger = bestValue_ >= kTriggerBonus;
        return p;
    }

    // The chain after the head goes through `cell`; below 1 when it is lost there. `trigger` tells
    // that a trigger block was destroyed.
    static int Through(const LaneCell& cell, int balls, bool* trigger) {
        if (cell.kind == LaneCell::Pickup) return balls + cell.value;
        if (cell.kind == LaneCell::Block) {
            if (cell.trigger && trigger) *trigger = balls > cell.value;
            return balls - cell.value;
        }
        return balls;
    }

private:
    static constexpr int kTriggerBonus = 1 << 20;

    static bool Blocked(const std::vector<LaneLine>& ahead, size_t line, int a, int b) {
        const int lo = a < b ? a : b, hi = a < b ? b : a;
        for (int j = lo; j < hi; ++j) {
            if (ahead[line].wall[static_cast<size_t>(j)]) return true;
            if (line > 0 && ahead[line - 1].wall[static_cast<size_t>(j)]) return true;
        }
        return false;
    }

    void Walk(const std::vector<LaneLine>& ahead, size_t line, int column, int reach, int balls, int first) const {
        if (static_cast<int>(line) >= depth_ || line >= ahead.size()) {
            Offer(balls, first);
            return;
        }
        // Staying is tried first, so that among equal ways the fewest moves win.
        for (int d : {0, -1, 1, -2, 2}) {
            if (d < -reach || d > reach) continue;
            const int c = column + d;
            if (c < 0 || c > 4 || Blocked(ahead, line, column, c)) continue;
            const LaneCell& cell = ahead[line].cells[static_cast<size_t>(c)];
            bool trigger = false;
            const int after = Through(cell, balls, &trigger);
            if (after < 1) continue;
            const int start = first < 0 ? c : first;
            if (trigger && wantsTrigger && after > spare) {
                Offer(kTriggerBonus + after, start);
                continue;
            }
            Walk(ahead, line + 1, c, 1, after, start);
        }
    }

    void Offer(int value, int first) const {
        if (value > bestValue_) {
            bestValue_ = value;
            best_ = first;
        }
    }

    mutable int best_ = 2, bestValue_ = -1, depth_ = 2;
};

}  // namespace snake_test
