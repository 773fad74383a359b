#pragma once
// A bot that plays the chain game's scene "Snake" with the pointer, as a person with a mouse
// would: it holds the pointer down and drags it sideways to bring the head to the lane that the
// lane player (LanePlayer.h) picks from what stands on the course, and lets go and presses again
// near the middle when the pointer nears the screen's edge. It writes what it did as an input
// script, so that the binary can play the same run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LanePlayer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallMovement.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/Block.h"
#include "games/snake_blocks/SpawnItems.h"
#include "games/snake_blocks/Spawner.h"

namespace snake_test {

class ChainBot {
public:
    LanePlayer player;
    float pointerY = 400;   // window pixels from the bottom
    std::string script;     // the pointer's moves, one script line each
    int column = 2;         // the lane it steers for

    // Before frame `frame` (counted from 1) runs.
    void Before(int frame) {
        using namespace MiniGames::Snake2;
        BallSnake* chain = BallSnake::Instance();
        const Spawner* spawner = Spawner::Instance();
        engine::render::Camera* cam = engine::render::Camera::main();
        Ball* head = chain ? chain->MainBall() : nullptr;
        if (!head || !spawner || !cam || chain->BallCount() == 0) return;
        if (upAt_ && frame < upAt_ + 2) return;  // a step without the pointer before pressing again
        if (upAt_ || !down_) {
            upAt_ = 0;
            Press(frame, 360);
            return;
        }
        const engine::Vec3 at = head->transform()->position();
        column = Decide(*spawner, at, chain->BallCount());
        const float target = spawner->ColumnX(column);
        // The pointer's move since the last physics step is still to come.
        const float pending = cam->ScreenToWorldPoint({x_, pointerY, 0}).x - BallMovement::mousePreviousPos.x;
        const float want = target - at.x - pending;
        if (std::fabs(want) < 0.03f) return;
        const float move = std::clamp(want, -0.25f, 0.25f);
        const float px = std::round(x_ + move * PixelsPerUnit(*cam));
        if (px < 60 || px > 660) {
            Line(frame, "up", x_);
            engine::input::InjectPointerUp(0, {x_, pointerY});
            down_ = false;
            upAt_ = frame;
            return;
        }
        x_ = px;
        Line(frame, "move", x_);
        engine::input::InjectPointerMove(0, {x_, pointerY});
    }

private:
    static float PixelsPerUnit(engine::render::Camera& cam) {
        const float a = cam.ScreenToWorldPoint({0, 0, 0}).x, b = cam.ScreenToWorldPoint({100, 0, 0}).x;
        return 100 / (b - a);
    }

    void Press(int frame, float px) {
        x_ = px;
        Line(frame, "down", x_);
        engine::input::InjectPointerMove(0, {x_, pointerY});
        engine::input::InjectPointerDown(0, {x_, pointerY});
        down_ = true;
    }

    void Line(int frame, const char* action, float px) {
        script += "{\"frame\":" + std::to_string(frame) + ",\"" + action + "\":[" + std::to_string(static_cast<int>(px)) +
                  "," + std::to_string(static_cast<int>(pointerY)) + "]}\n";
    }

    // The lane for the next line the head meets, from what stands on the course.
    int Decide(const MiniGames::Snake2::Spawner& s, const engine::Vec3& head, int balls) const {
        using namespace MiniGames::Snake2;
        const float h = s.cellSize.y, base = s.LineBottom(0);
        auto lineOf = [&](float y) { return static_cast<int>(std::floor((y - base) / h)); };
                // The next line the head meets: a block from its line's bottom on, a pickup from below its
        // line's middle (a head pressing on a block stays below both).
        const float top = head.y + 0.395f;
        int next = lineOf(top);
        while (s.LineBottom(next) + 0.55f <= top) ++next;
        while (s.LineBottom(next - 1) + 0.55f > top) --next;
        std::vector<LaneLine> ahead(static_cast<size_t>(std::max(player.horizon, player.sight)));
        auto slot = [&](int line) -> LaneLine* {
            const int k = line - next;
            return k >= 0 && k < static_cast<int>(ahead.size()) ? &ahead[static_cast<size_t>(k)] : nullptr;
        };
        auto columnOf = [&](float x) { return static_cast<int>(std::lround((x - s.ColumnX(0)) / s.cellSize.x)); };
        auto& world = engine::World::Get();
        for (Block* b : world.FindObjectsOfType<Block>(false)) {
            if (b->PoolInstanceIsDestroyed()) continue;
            const engine::Vec3 p = b->transform()->position();
            const int c = columnOf(p.x);
            if (LaneLine* l = slot(lineOf(p.y)); l && c >= 0 && c < 5)
                l->cells[static_cast<size_t>(c)] = {LaneCell::Block, b->Value(), b->IsNoLimitMode()};
        }
        for (BallItem* p : world.FindObjectsOfType<BallItem>(false)) {
            if (p->PoolInstanceIsDestroyed()) continue;
            const engine::Vec3 q = p->transform()->position();
            const int c = columnOf(q.x);
            if (LaneLine* l = slot(lineOf(q.y)); l && c >= 0 && c < 5)
                l->cells[static_cast<size_t>(c)] = {LaneCell::Pickup, p->Value(), false};
        }
        for (Bar* w : world.FindObjectsOfType<Bar>(false)) {
            if (w->PoolInstanceIsDestroyed()) continue;
            const engine::Vec3 q = w->transform()->position();
            const int border = static_cast<int>(std::floor((q.x - s.ColumnX(0)) / s.cellSize.x));
            if (border < 0 || border > 3) continue;
            for (int line = lineOf(q.y - w->Height() / 2 + 0.1f); line <= lineOf(q.y + w->Height() / 2 - 0.1f); ++line)
                if (LaneLine* l = slot(line)) l->wall[static_cast<size_t>(border)] = true;
        }
        // How far the head can still go sideways before it meets that line: about a lane for
        // each unit of climb left (it moves sideways up to three times as fast as it climbs).
        const float left = s.LineBottom(next) + 0.05f - top;
        const int reach = left > 1.9f ? 2 : left > 1.0f ? 1 : 0;
        // Too late to change lanes for that line: it keeps to the one it chose.
        if (reach == 0) return column;
        const int from = std::clamp(columnOf(head.x), 0, 4);
        return player.Plan(ahead, from, reach, balls).column;
    }

    float x_ = 360;
    bool down_ = false;
    int upAt_ = 0;
};

}  // namespace snake_test
