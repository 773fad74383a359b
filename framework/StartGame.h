#pragma once
// A start-scene script that builds the persistent root from its object template, for scenes that
// do not place the root themselves.
#include <cstdint>
#include <string>

#include "engine/runtime/Component.h"

class StartGame : public engine::Component {
public:
    int32_t interval = 5;
    float time = 0;
    bool isLoad = false;
    std::string GameManagerPrefab;  // template path of the root object; empty for none

    void Awake() override;
};
