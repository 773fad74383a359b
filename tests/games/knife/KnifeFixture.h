#pragma once
// The knife scenes, headless at 1/60 s a frame, on a fresh data folder and stored settings, with
// the framework's event hub the scenes talk through.
#include <string>

#include "GameFixture.h"
#include "core/data/ReliveData.h"
#include "core/messages/EventNode.h"
#include "engine/data/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "games/knife/Circle.h"
#include "games/knife/GameManager.h"
#include "games/knife/GamePlayManager.h"
#include "games/knife/Knife.h"
#include "games/knife/KnifeScene.h"
#include "games/knife/Register.h"

namespace knife_test {

using namespace Knife;
using KnifeObj = ::Knife::Knife;

class KnifeTest : public testing_support::GameTest {
protected:
    KnifeTest() : GameTest("knife") {}
    void SetUp() override {
        GameTest::SetUp();
        engine::Random::InitState(7);
        ::Knife::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        KnifeScene::Register(r);
        KnifeScene::ResetStatics();
        engine::GameObject::Create("EventMgr")->AddComponent<TolvaneFrameWork::EventMgr>();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::datetime::SetClockForTests({});
        KnifeScene::ResetStatics();
    }

    void OpenGame() {
        ASSERT_TRUE(world().LoadScene("KnifeGame"));
        gm = GamePlayManager::instance();
        ASSERT_NE(gm, nullptr);
        Frames(1);
    }
    Circle* Target() const { return gm->currentCircle.get(); }
    KnifeObj* Current() const { return gm->currentKnife.get(); }
    // Waits for the next knife to be in place, then throws it; the knife thrown.
    KnifeObj* Throw() {
        if (FramesUntil([this] { return Current() && !Current()->isFire; }, 600) < 0) return nullptr;
        Frames(7);  // its slide into place is over
        KnifeObj* k = Current();
        gm->Throw();
        return k;
    }
    // Throws and waits until the knife has stuck or struck.
    KnifeObj* ThrowAndLand() {
        KnifeObj* k = Throw();
        if (!k || FramesUntil([k] { return k->isHitted; }, 120) < 0) return nullptr;
        return k;
    }
    // The target stops turning, so knives thrown one after the other meet.
    void StopTarget() { engine::tween::Kill(Target()->transform()); }

    GamePlayManager* gm = nullptr;
};

}  // namespace knife_test
