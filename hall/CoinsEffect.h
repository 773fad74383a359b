#pragma once
// Won coins burst out of the pressed button, pause, fly to the hall's coin icon, and the icon
// group pulses; the caller's action runs when the last coin lands.
#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

class CoinsEffect : public engine::Component {
public:
    static inline engine::Handle<CoinsEffect> instance;
    void Play(engine::GameObject* start, engine::GameObject* end, std::function<void()> callBack);
};
