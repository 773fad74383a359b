#pragma once
// A pressable object that comes to life some time after it is started: its collider is off until
// then, and its scale grows from the initial to the final one meanwhile.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace LudraGame {

class ActivateButtonAfterTime : public engine::Component {
public:
    engine::Vec3 initialScale{0, 0, 0}, finalScale{1, 1, 1};
    float timeToActivate = 1;
    float timer = 0;
    bool started = false;

    void StartTransition() { started = true; }

    void Start() override;
    void Update() override;

private:
    void SetColliders(bool on);
};

}  // namespace LudraGame
