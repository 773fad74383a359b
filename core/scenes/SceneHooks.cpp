/*
 * Holds four lists of (id, entry) pairs in one function-local static object and runs or gathers
 * them in the order they were added. All lists draw ids from a single counter, so an id is unique
 * across them and Remove needs no hint about the kind. The Run methods call the hooks from a
 * snapshot, so a hook removed during a run is still called in that run.
 */
#include "core/scenes/SceneHooks.h"

#include <utility>
#include <vector>

namespace {
template <class F>
struct List {
    std::vector<std::pair<int, F>> hooks;
    // A copy, so a hook that changes the list does not pull it from under the loop.
    std::vector<F> Snapshot() const {
        std::vector<F> out;
        out.reserve(hooks.size());
        for (auto& [id, f] : hooks) out.push_back(f);
        return out;
    }
};

struct Hooks {
    int next = 0;
    List<SceneHooks::Switch> switches;
    List<SceneHooks::Windows> windows;
    List<SceneHooks::WindowPop> pops;
    List<std::vector<E_UIType>> windowTypes;
};

// Built on first use, so hooks can be added even from another file's static initialisers.
Hooks& H() {
    static Hooks h;
    return h;
}

template <class F>
int Add(List<F>& list, F f) {
    if (!f) return 0;
    int id = ++H().next;
    list.hooks.emplace_back(id, std::move(f));
    return id;
}

template <class F>
void Erase(List<F>& list, int id) {
    std::erase_if(list.hooks, [id](auto& p) { return p.first == id; });
}
}  // namespace

int SceneHooks::AddSwitch(Switch hook) { return Add(H().switches, std::move(hook)); }
int SceneHooks::AddWindows(Windows hook) { return Add(H().windows, std::move(hook)); }
int SceneHooks::AddWindowPop(WindowPop hook) { return Add(H().pops, std::move(hook)); }
// Does not go through Add, whose emptiness test `!f` works for a std::function but not for a
// vector.
int SceneHooks::AddWindowTypes(std::vector<E_UIType> types) {
    if (types.empty()) return 0;
    int id = ++H().next;
    H().windowTypes.hooks.emplace_back(id, std::move(types));
    return id;
}

void SceneHooks::Remove(int id) {
    if (id == 0) return;
    Erase(H().switches, id);
    Erase(H().windows, id);
    Erase(H().pops, id);
    Erase(H().windowTypes, id);
}

// The id counter is not reset, so an id handed out before the clear cannot later remove a newer
// hook.
void SceneHooks::Clear() {
    H().switches.hooks.clear();
    H().windows.hooks.clear();
    H().pops.hooks.clear();
    H().windowTypes.hooks.clear();
}

void SceneHooks::RunSwitch(E_SceneType sceneType) {
    for (auto& f : H().switches.Snapshot()) f(sceneType);
}

void SceneHooks::RunWindows(UIMgr& ui) {
    for (auto& f : H().windows.Snapshot()) f(ui);
}

void SceneHooks::RunWindowPop(bool shown) {
    for (auto& f : H().pops.Snapshot()) f(shown);
}

std::vector<E_UIType> SceneHooks::WindowTypes() {
    std::vector<E_UIType> out;
    // No snapshot is needed here, as no hook is called while the list is walked. A type added
    // twice appears twice.
    for (auto& [id, types] : H().windowTypes.hooks) out.insert(out.end(), types.begin(), types.end());
    return out;
}
