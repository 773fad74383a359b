#pragma once
// The five pools of the chain game, one per kind, each with a single registered instance and a
// root under which the instances it hands out hang (at the root's origin until placed).
#include "engine/runtime/Object.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/Pool.h"
#include "games/snake_blocks/SingleInstance.h"
#include "games/snake_blocks/Block.h"
#include "games/snake_blocks/SpawnItems.h"

namespace MiniGames::Snake2 {

// A pool that registers itself as its kind's one factory and hands instances out under `root`.
template <class Kind, class Self>
class Factory : public Pool<Kind>, public SingleInstance<Self> {
public:
    void Awake() override {
        if (SingleInstance<Self>::ClaimInstance(static_cast<Self*>(this))) this->CreatePoolStep();
    }
    void OnDestroy() override { SingleInstance<Self>::ReleaseInstance(static_cast<Self*>(this)); }

protected:
    Kind* HandOut(engine::Transform* root) {
        Kind* k = this->CreatePoolInstance();
        if (k && root) k->transform()->SetParent(root, false);
        return k;
    }
};

class BallFactory : public Factory<Ball, BallFactory> {
public:
    engine::Handle<engine::Transform> ballsRoot;
    // Tinted for the game's current mode.
    Ball* CreateBall();
};

class BallFxFactory : public Factory<BallFx, BallFxFactory> {
public:
    engine::Handle<engine::Transform> blockFxsRoot;
    BallFx* CreateBallFx() { return HandOut(blockFxsRoot.get()); }
};

class BallItemFactory : public Factory<BallItem, BallItemFactory> {
public:
    engine::Handle<engine::Transform> ballItemsRoot;
    BallItem* CreateBallItem() { return HandOut(ballItemsRoot.get()); }
};

class BarFactory : public Factory<Bar, BarFactory> {
public:
    engine::Handle<engine::Transform> barsRoot;
    Bar* CreateBar() { return HandOut(barsRoot.get()); }
};

class BlockFactory : public Factory<Block, BlockFactory> {
public:
    engine::Handle<engine::Transform> blocksRoot;
    Block* CreateBlock() { return HandOut(blocksRoot.get()); }
};

}  // namespace MiniGames::Snake2
