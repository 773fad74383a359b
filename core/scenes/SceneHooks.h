#pragma once
// What the games want done at the framework's turning points: on a scene switch (a game's
// windows disposed on the way back to the hall, a game's banner rule), when the framework builds
// a game's toolkit windows, and while a toolkit window pops in or out. The framework sits below
// the games and never names one: the hall's game catalogue fills these lists from each game's
// entry, and the framework only runs them.
#include <functional>
#include <vector>

#include "core/scenes/SceneType.h"
#include "core/windows/UIType.h"

class UIMgr;

class SceneHooks {
public:
    // Runs on every switch, right before the scene loads (after the fade when there is one).
    using Switch = std::function<void(E_SceneType)>;
    // Builds and registers a game's toolkit windows (UIMgr::PreLoadUI_Star).
    using Windows = std::function<void(UIMgr&)>;
    // A toolkit window starts popping in (true) or has popped out (false).
    using WindowPop = std::function<void(bool shown)>;

    // Each returns an id for Remove; an empty function is not added (id 0).
    static int AddSwitch(Switch hook);
    static int AddWindows(Windows hook);
    static int AddWindowPop(WindowPop hook);
    // The toolkit window types a game's windows hook builds, disposed by UIMgr::DisposeUI_Star;
    // an empty list is not added (id 0).
    static int AddWindowTypes(std::vector<E_UIType> types);
    static void Remove(int id);
    static void Clear();

    // In the order added. A hook may add or remove hooks; that takes effect from the next run.
    static void RunSwitch(E_SceneType sceneType);
    static void RunWindows(UIMgr& ui);
    static void RunWindowPop(bool shown);
    // Every added window type, in the order added.
    static std::vector<E_UIType> WindowTypes();
};
