#pragma once
// The panels open over the current scene: panels and windows say when they open and close, and
// the root (GameMgr::WindowLists, above this room) keeps the list it installed a keeper for.
// Without a keeper nothing is kept.
#include <functional>

namespace engine {
class GameObject;
}

class OpenPanels {
public:
    using Keeper = std::function<void(engine::GameObject* panel, bool open)>;
    static void Add(engine::GameObject* panel);
    static void Remove(engine::GameObject* panel);
    // The root installs its list at its start and takes it away when it goes.
    static void SetKeeper(Keeper keeper);
};
