/*
 * Turns the generator's abstract lines into pooled objects in the world. Start fixes the course's
 * origin and resets it; after that each unpaused Update lets FillWindow ask the course for lines
 * until the next one lies above the window, and Place maps their columns and line numbers to
 * positions.
 */
#include "games/snake_blocks/Spawner.h"

#include "core/helpers/DebugUtil.h"
#include "engine/log/Trace.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/Factories.h"
#include "games/snake_blocks/GameController.h"

namespace MiniGames::Snake2 {

const SpawnTuning& Spawner::Tuning() const {
    static const SpawnTuning defaults;
    const SpawnManager* m = SpawnManager::Instance();
    return m ? static_cast<const SpawnTuning&>(*m) : defaults;
}

float Spawner::Bottom() const { return transform()->position().y + windowBottomOffset; }

void Spawner::OnLoadGame() {
    // Every line height is measured from this offset, so it must be set before the first line is
    // placed. From then on lines keep their places while the generator moves.
    startOffset = transform()->position().y;
    course_.column = column;
    course_.Reset(Tuning(), *random);
}

void Spawner::Update() {
    if (GameController::IsPauseGame) return;
    FillWindow();
}

void Spawner::FillWindow() {
    if (!(cellSize.y > 0)) return;  // lines of no height would never reach the top
    const float top = transform()->position().y + windowTopOffset;
    while (LineBottom(course_.currentLine) <= top) {
        CourseMoment now;
        if (BallSnake* chain = BallSnake::Instance()) now.ballCount = chain->BallCount();
        if (GameController* gc = GameController::Instance()) {
            now.noLimitModeScore = gc->NoLimitModeScore();
            now.noLimitMode = gc->IsNoLimitMode();
        }
        Place(course_.FillLine(Tuning(), *random, now));
    }
}

void Spawner::Place(const CourseLine& line) {
    const float centre = LineBottom(line.line) + cellSize.y / 2;
    for (const CourseItem& item : line.items) {
        const float x = ColumnX(item.column);
        switch (item.kind) {
            case CourseItemKind::Block: {
                BlockFactory* f = BlockFactory::Instance();
                Block* block = f ? f->CreateBlock() : nullptr;
                // An item its factory can't supply is left out; the rest of the line is still
                // placed.
                if (!block) break;
                block->setValue(item.value);
                block->setIsNoLimitMode(item.trigger);
                block->transform()->setPosition({x, centre, 0});
                if (item.trigger) engine::trace::Event("snake_trigger_block", {{"line", line.line}, {"value", item.value}});
                break;
            }
            case CourseItemKind::Pickup: {
                BallItemFactory* f = BallItemFactory::Instance();
                BallItem* pickup = f ? f->CreateBallItem() : nullptr;
                if (!pickup) break;
                pickup->setValue(item.value);
                pickup->transform()->setPosition({x, centre, 0});
                break;
            }
            case CourseItemKind::Wall: {
                BarFactory* f = BarFactory::Instance();
                Bar* bar = f ? f->CreateBar() : nullptr;
                if (!bar) break;
                // The height comes first because the position below is worked out from it.
                bar->setHeight(cellSize.y * static_cast<float>(item.wallLines));
                // The wall's left edge lies on the right border of its column and its foot on the
                // line's top. With 2-unit cells, width 0.16 and two wall lines, column 2 of 5 on a
                // line centred at 10.6 gives x 1.08 and y 13.6, so the wall spans 11.6 to 15.6.
                bar->transform()->setPosition(
                    {x + (cellSize.x + bar->Width()) / 2, centre + (cellSize.y + bar->Height()) / 2, 0});
                engine::trace::Event("snake_wall", {{"line", line.line}, {"column", item.column}});
                break;
            }
        }
    }
}

}  // namespace MiniGames::Snake2
